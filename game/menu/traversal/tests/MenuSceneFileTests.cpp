/*
 * Loads a menu scene from JSON text and checks that the transition table in it becomes working
 * rows, or that a bad table makes the load fail. The fixture registers the field tables, a
 * sub-menu class name and an in-memory visual tree. A test then puts its own rows into the shared
 * scene text, registers it under a scene name and loads that scene. Engine log entries serve as
 * evidence in both directions: the good scene must produce none, the bad ones must name their
 * fault.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/UITemplateAsset.h"
#include "engine/uitk/UIToolkitFieldTables.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/traversal/FieldTables.h"
#include "game/menu/traversal/MenuFlowManager.h"
#include "game/menu/traversal/MenuHandler.h"
#include "game/menu/traversal/SubMenuTypes.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace MenuSceneFileTests {

using Engine::UIElements::DisplayStyle;
using Engine::UIElements::UIDocument;
using Engine::UIElements::VisualElement;
using namespace Verrin::Menu;

namespace {

// Adds no behaviour, since the file tests need just a concrete class that can be made from a root
// element and registered by name.
class PlainSubMenu : public SubMenu {
public:
    using SubMenu::SubMenu;
};

// The element names Landing and Eula are what the rows refer to through MenuVisualElementName, so
// the two texts must be changed together.
constexpr const char* Document = R"({"type": "UITemplate", "name": "Test Menu", "elements": [
    {"type": "VisualElement", "name": "Main-Menu", "children": [
        {"type": "VisualElement", "name": "Landing"}, {"type": "VisualElement", "name": "Eula"}]}]})";

// The rows argument is pasted in unquoted as the value of _submenuTransition, so it must be a
// complete JSON array. The references _uiDocument and _menuFlowManager hold the object id "menu",
// not its name "Menu".
std::string MenuScene(const std::string& rows) {
    return R"({"format": 1, "scene": "Menu", "objects": [{"name": "Menu", "id": "menu", "components": [
        {"type": "Engine.UIDocument", "enabled": false, "fields": {"sourceAsset": "Test Menu"}},
        {"type": "Verrin.Menu.MenuActivate"},
        {"type": "Verrin.Menu.MenuFlowManager", "fields": {"_uiDocument": "menu", "_submenuTransition": )" +
           rows + R"(}},
        {"type": "Verrin.Menu.MenuHandler", "fields": {"_menuFlowManager": "menu", "_menuClosedFadeTime": 0.5}}]}]})";
}

class MenuSceneFileTest : public EngineTesting::EngineFixture {
protected:
    // Registration comes before a test reads scene text. It is repeated for each test, and for the
    // sub-menu name a repeat keeps the first entry.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUIToolkitFieldTables();
        RegisterMenuTraversalFieldTables();
        SubMenuTypes::Register<PlainSubMenu>("Test.PlainSubMenu");
        asset = new Engine::UIElements::UITemplateAsset("Test Menu");
        from_json(nlohmann::json::parse(Document), *asset);
        // The lambda captures the fixture, so the options must not be used after the test ends.
        // Names other than "Test Menu" resolve to null.
        options.findAsset = [this](std::string_view id) -> Engine::Object* { return id == "Test Menu" ? asset : nullptr; };
    }

    Engine::UIElements::UITemplateAsset* asset = nullptr;
    Engine::SceneReadOptions options;
};

} // namespace

TEST_F(MenuSceneFileTest, TheMenuObjectReadsItsTableAndWiresItsParts) {
    Engine::SceneReader::RegisterSceneText("Menu", MenuScene(R"([
        {"MenuVisualElementName": "Landing", "SubMenu": "Test.PlainSubMenu",
         "EntityEventForSubMenu": "Verrin.Menu.OpenLandingMenuEvent"},
        {"MenuVisualElementName": "Eula", "SubMenu": "Test.PlainSubMenu",
         "EntityEventToTriggerOnReturn": "Verrin.Menu.OpenLandingMenuEvent"}])"),
                                           "menu.json", options);
    // Capturing starts after the text is registered, so these entries come from the load; they are
    // reported before the assertion on loaded, which would otherwise end the test without showing
    // the reason.
    Engine::LogCapture log;
    const bool loaded = Engine::SceneManager::LoadScene("Menu");
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_TRUE(loaded);
    Engine::SceneObject* menu = Engine::SceneObject::Find("Menu");
    ASSERT_NE(menu, nullptr);
    auto* document = menu->GetComponent<UIDocument>();
    ASSERT_TRUE(document->enabled()) << "the activator enables the document the file leaves off";
    ASSERT_NE(document->rootVisualElement(), nullptr);
    EXPECT_EQ(document->rootVisualElement()->display(), DisplayStyle::None) << "hidden before the first opening";
    auto* handler = menu->GetComponent<MenuHandler>();
    EXPECT_FLOAT_EQ(handler->_menuClosedFadeTime, 0.5f);
    auto* flow = menu->GetComponent<MenuFlowManager>();
    const auto container = Engine::DI::DiContainer::Create();
    // The flow makes its sub-menus through the container, so it has to be set before the opening
    // below.
    flow->SetContainer(container);
    Engine::LogCapture opening;
    flow->OnMenuOpened();
    for (const Engine::LogEntry& entry : opening.Entries()) ADD_FAILURE() << entry.message;
    // Row 1 is the Eula row. Its sub-menu must hold the very element found in the document, hence
    // the comparison of pointers and not of names.
    ASSERT_NE(flow->SubMenuOf(1), nullptr);
    EXPECT_EQ(flow->SubMenuOf(1)->RootElement.lock().get(), document->rootVisualElement()->Q("Eula"));
    Verrin::Entities::Events::EntityEvents::Invoke(OpenLandingMenuEvent{});
    EXPECT_EQ(flow->CurrentRow(), std::optional<std::size_t>(0)) << "the row's open event was read";
    flow->OnMenuClosed();
}

// Both rows are valid JSON with an existing element; what fails is the lookup of the class name or
// of the event type. The second case names MenuHandler, a type that exists but is a component and
// no event.
TEST_F(MenuSceneFileTest, AFileNamingAnUnknownClassOrEventIsRefused) {
    struct Case {
        const char* rows;
        const char* error;
    };
    const Case cases[] = {
        {R"([{"MenuVisualElementName": "Landing", "SubMenu": "Test.Missing"}])",
         "no sub-menu class is registered as 'Test.Missing'"},
        {R"([{"MenuVisualElementName": "Landing", "SubMenu": "Test.PlainSubMenu", "EntityEventForSubMenu": "Verrin.Menu.MenuHandler"}])",
         "is not a"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the first case's messages from satisfying the second.
        // Both cases share the scene name "Broken", so the second relies on its registration
        // replacing the first.
        Engine::LogCapture log;
        Engine::SceneReader::RegisterSceneText("Broken", MenuScene(c.rows), "broken.json", options);
        EXPECT_FALSE(Engine::SceneManager::LoadScene("Broken")) << c.rows;
        bool named = false;
        // One entry containing the expected fragment is enough; further entries and surrounding
        // text are accepted.
        for (const Engine::LogEntry& entry : log.Entries()) named |= entry.message.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << c.error;
    }
}

} // namespace MenuSceneFileTests
