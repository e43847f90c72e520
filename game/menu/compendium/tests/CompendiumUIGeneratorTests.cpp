/*
 * Registers six small tab types under three menu names and checks which of them the generator
 * builds into a menu's TabView, in what order, and when it disposes them. The types are registered
 * once for the whole run, while the scene object, the document and the generator are made anew for
 * each test. The object stays inactive until the generator has its document and menu name, so that
 * a test's own SetActive(true) starts the building. Disposals go to one counter that all LabelTab
 * types share and that SetUp sets back to zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeBuilder.h"
#include "engine/di/IDisposable.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "game/menu/compendium/CompendiumUIGenerator.h"
#include "game/menu/compendium/ICompendium.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "game/menu/settings/SettingsDataSource.h"

namespace CompendiumUIGeneratorTests {

namespace UI = Engine::UIElements;
using namespace Verrin::Menu::Compendium;
using namespace Verrin::Menu::Settings;

namespace {

// A function-local static gives all instantiations of LabelTab the same counter; it is returned by
// reference so that SetUp can reset it.
int& Disposed() {
    static int count = 0;
    return count;
}

// Each tab's content is a label with its caption and the name of the back button it was given.
template <int N>
struct LabelTab : ICompendium, Engine::DI::IDisposable {
    // The text tells which type made the content and whether a button came with it: LabelTab<2>
    // gives "content 2 Back-Button" in the Journal menu and plain "content 2" when back is null.
    std::shared_ptr<UI::VisualElement> GenerateElement(const std::shared_ptr<UI::VisualElement>& back) override {
        return std::make_shared<UI::Label>("content " + std::to_string(N) + (back ? " " + back->name() : ""));
    }
    void Dispose() override { ++Disposed(); }
};
// Not disposable, so it leaves the counter alone. It is registered with a parent menu but no
// TabLabel, which is the case the last test needs.
struct Unlabelled : ICompendium {
    std::shared_ptr<UI::VisualElement> GenerateElement(const std::shared_ptr<UI::VisualElement>&) override { return nullptr; }
};

// The annotations are a pack so that a registration can leave one out: "Last" has no order,
// "Nowhere" no parent menu.
template <class T>
void Tab(const std::string& name, auto... annotations) {
    Engine::TypeBuilder<T>("Verrin.Tests.Compendium." + name, "Tests")
        .template Implements<ICompendium>()
        .Factory()
        .Annotate(annotations...)
        .Register();
}

// The static's initialiser runs on the first call only, so the types are entered once although
// SetUp calls this before each test.
void RegisterOnce() {
    static const bool done = [] {
        RegisterCompendiumFieldTables();
        Tab<LabelTab<1>>("Voice", TabParentMenu{"Journal"}, TabOrder{2}, TabLabel{"Voice"});
        Tab<LabelTab<2>>("Map", TabParentMenu{"Journal"}, TabOrder{1}, TabLabel{"Map"});
        Tab<LabelTab<3>>("Last", TabParentMenu{"Journal"}, TabLabel{"Last One"});
        // This type and the next have order 0, so they would come before Map if the choice by
        // parent menu let them through.
        Tab<LabelTab<4>>("Elsewhere", TabParentMenu{"Chores"}, TabOrder{0}, TabLabel{"Chores"});
        Tab<LabelTab<5>>("Nowhere", TabOrder{0}, TabLabel{"Nowhere"});
        Tab<Unlabelled>("Unlabelled", TabParentMenu{"Broken"});
        return true;
    }();
    (void)done;
}

class CompendiumUIGeneratorTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        RegisterOnce();
        // The counter outlives a test, so what an earlier test disposed has to be cleared before
        // the new object exists.
        Disposed() = 0;
        object = Engine::SceneObject::Create("Menu");
        document = object->AddComponent<UI::UIDocument>();
        document->SetVisualTreeAsset(UI::VisualTreeAsset::FromJson("Menu", R"({"elements": [
            {"type": "VisualElement", "name": "Journal", "children": [
              {"type": "TabView", "name": "Tab-View"}, {"type": "Button", "name": "Back-Button"}]},
            {"type": "VisualElement", "name": "Broken", "children": [{"type": "TabView", "name": "Tab-View"}]}]})"));
        // Must come before AddComponent: on an active object the generator could start before it
        // has its document and menu name.
        object->SetActive(false);
        generator = object->AddComponent<CompendiumUIGenerator>();
        generator->SetUIDocument(document);
        generator->SetMenuName("Journal");
    }
    // Both lookups are dereferenced unchecked, so the name has to be one of the two menus in the
    // document above.
    UI::TabView& View(const char* menu = "Journal") { return *document->rootVisualElement()->Q(menu)->Q<UI::TabView>("Tab-View"); }

    Engine::SceneObject* object = nullptr;
    UI::UIDocument* document = nullptr;
    CompendiumUIGenerator* generator = nullptr;
};

} // namespace

// Only the named menu's tabs, by TabOrder (absent last), each with its classes and its own content,
// which got the menu's back button.
TEST_F(CompendiumUIGeneratorTest, TheMenusTabsAreBuiltInOrderOnActivation) {
    object->SetActive(true);
    UI::TabView& view = View();
    ASSERT_EQ(view.tabCount(), 3);
    // Voice has order 2, Map 1 and "Last One" none, which gives Map, Voice, Last One; the contents
    // follow as 2, 1, 3.
    const std::vector<std::string> labels = {"Map", "Voice", "Last One"};
    const std::vector<std::string> contents = {"content 2 Back-Button", "content 1 Back-Button", "content 3 Back-Button"};
    for (int i = 0; i < 3; ++i) {
        UI::Tab* tab = view.GetTab(i);
        EXPECT_EQ(tab->label(), labels[i]);
        EXPECT_TRUE(tab->ClassListContains("compendium-tab"));
        auto* content = tab->Q<UI::Label>();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->text(), contents[i]);
        auto* source = dynamic_cast<SettingsDataSource*>(tab->dataSource().get());
        ASSERT_NE(source, nullptr) << "the tab object is the tab's data source";
        // Compared by address: the data source has to wrap the very object the generator keeps,
        // not a copy.
        EXPECT_EQ(source->instance(), static_cast<void*>(generator->tabs()[static_cast<std::size_t>(i)].get()));
    }
    EXPECT_TRUE(view.GetTab(0)->ClassListContains("compendium-tab-map"));
    // The class suffix is the label in lower case with its space kept, so "Last One" ends up in a
    // single class name containing a space.
    EXPECT_TRUE(view.GetTab(2)->ClassListContains("compendium-tab-last one"));
}

// A rebuild (the next activation) and the generator's end dispose the tab objects they discard.
TEST_F(CompendiumUIGeneratorTest, DiscardedTabsAreDisposed) {
    object->SetActive(true);
    EXPECT_EQ(Disposed(), 0);
    object->SetActive(false);
    object->SetActive(true);
    // The second activation drops the first three tab objects and makes three new ones; destroying
    // the object then drops those too, which brings the count to 6.
    EXPECT_EQ(Disposed(), 3);
    EXPECT_EQ(generator->tabs().size(), 3u);
    Engine::SceneObject::DestroyImmediate(object);
    EXPECT_EQ(Disposed(), 6);
}

TEST_F(CompendiumUIGeneratorTest, ATabWithoutLabelStopsTheBuilding) {
    object->SetActive(true);
    generator->SetMenuName("Broken");
    // Called directly, with the Journal menu already built, so that the exception reaches the
    // assertion. The Broken menu has no back button, hence the null.
    EXPECT_THROW(generator->DiscoverAndInstantiateCompendiumTabs(View("Broken"), nullptr), Engine::InvalidOperationException);
}

} // namespace CompendiumUIGeneratorTests
