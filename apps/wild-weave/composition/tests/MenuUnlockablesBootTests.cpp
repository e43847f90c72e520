// The unlockables' tables in the game as the runner composes it: the shipped entries fill the
// compendium's and the tasks' tabs, and a player opens the tasks from the pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "MenuPadBoot.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/core/Resources.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/compendium/unlockables/BaseCompendium.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace MenuUnlockablesBootTests {

using namespace GameTest;
namespace UI = Engine::UIElements;
using Verrin::Menu::Compendium::BaseCompendium;
using Verrin::Unlockables::UnlockablesManager;

namespace {

// The helpers work out what a table should hold from the resource folders, independently of the
// built view, so the tests can compare the two.
class MenuUnlockablesBootTest : public MenuPadBoot {
protected:
    static std::vector<std::string> Labels(UI::TabView& tabs) {
        std::vector<std::string> labels;
        for (UI::Tab* tab : tabs.QueryAll<UI::Tab>()) labels.push_back(tab->label());
        return labels;
    }
    // The table of the tab with that label.
    static UI::MultiColumnListView* Table(UI::TabView& tabs, const std::string& label) {
        // The first tab with a matching label wins. Null can mean either that no tab has the label
        // or that the tab holds no such table, so callers assert on the result.
        for (UI::Tab* tab : tabs.QueryAll<UI::Tab>())
            if (tab->label() == label) return tab->Q<UI::MultiColumnListView>();
        return nullptr;
    }
    // The ids of the shipped entries the tab should list: active and meant for this platform.
    static std::vector<std::string> Expected(const std::string& folder) {
        std::vector<std::string> ids;
        // An entry needs both conditions to count. The ids keep the load order, which the tasks
        // test relies on when it takes the front one as row 0.
        for (const auto& entry : Engine::Resources::LoadAll<Verrin::Unlockables::Unlockable>(folder))
            if (entry->IsActive() && entry->Platform().Includes(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform()))
                ids.push_back(entry->ID());
        return ids;
    }
};

} // namespace

TEST_F(MenuUnlockablesBootTest, APlayerOpensTheTasksFromThePadAndSeesEveryTaskWithItsDescription) {
    BootWithPad();
    Say("submit"); // the terms
    // One step down from the landing page's starting focus reaches the settings, three reach the
    // tasks. Each Say waits until the menu has settled, so the next press acts on the moved focus.
    for (int i = 0; i < 3; ++i) Say("down");
    Say("submit");
    UI::TabView& tasks = Tabs("Tasks");
    EXPECT_EQ(Labels(tasks), (std::vector<std::string>{"Tasks"})) << "the tasks' own tab only";
    UI::MultiColumnListView* table = Table(tasks, "Tasks");
    ASSERT_NE(table, nullptr);
    // Tabs finds the view on a hidden page too, so this is the check that the pad presses really
    // led to the tasks.
    EXPECT_TRUE(table->IsDisplayedInHierarchy());
    const std::vector<std::string> expected = Expected("Unlockables/Stickers");
    ASSERT_GE(expected.size(), 4u);
    // If the filter removed nothing, the count check below would also pass for a table that
    // ignores the platform and the active flag.
    EXPECT_LT(expected.size(), Engine::Resources::LoadAll<Verrin::Unlockables::Unlockable>("Unlockables/Stickers").size())
        << "the shipped tasks include one for another platform";
    ASSERT_EQ(table->itemCount(), static_cast<int>(expected.size()));
    ASSERT_GT(table->boundRowCount(), 0) << "the shown tab's rows are bound";
    const auto& entries = Engine::Resources::LoadAll<Verrin::Unlockables::Unlockable>("Unlockables/Stickers");
    UI::VisualElement* row = table->GetRootElementForIndex(0);
    ASSERT_NE(row, nullptr);
    const Verrin::Unlockables::Unlockable* first = nullptr;
    // Row 0 belongs to the first entry that passes the filter, which need not be the first one
    // loaded, so it is looked up by id.
    for (const auto& entry : entries)
        if (entry->ID() == expected.front()) first = entry.Get();
    ASSERT_NE(first, nullptr);
    std::vector<std::string> texts;
    for (UI::Label* label : row->QueryAll<UI::Label>()) texts.push_back(label->text());
    // Comparing the whole list also proves that the row has no label besides the description.
    EXPECT_EQ(texts, (std::vector<std::string>{first->Description()}));
    auto* check = row->Q<UI::Toggle>();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->value()) << "a new player has done no task";
    EXPECT_FALSE(check->ClassListContains(BaseCompendium::UnlockedClassName));
}

TEST_F(MenuUnlockablesBootTest, TheCompendiumListsTheSkullsPhrasesAndTheVoiceMagicAfterTheMap) {
    BootWithPad();
    // The compendium is never opened here: its tables have their items while the page is hidden,
    // so only item counts are checked, not bound rows.
    UI::TabView& compendium = Tabs("Compendium");
    const std::vector<std::string> labels = Labels(compendium);
    // The document's own tabs come first; the built ones follow in their order.
    const auto voice = std::find(labels.begin(), labels.end(), "Voice");
    // Both asserts must come before the dereference, in this order: stepping past the end iterator
    // is undefined.
    ASSERT_NE(voice, labels.end());
    ASSERT_NE(voice + 1, labels.end());
    EXPECT_EQ(*(voice + 1), "Bonewick");
    for (const auto& [label, folder] : {std::pair<std::string, std::string>{"Voice", "Unlockables/Voice"},
                                        {"Bonewick", "Unlockables/Bonewick"}}) {
        SCOPED_TRACE(label);
        UI::MultiColumnListView* table = Table(compendium, label);
        ASSERT_NE(table, nullptr);
        // Without a minimum, an empty folder and an empty table would agree at 0 and pass.
        EXPECT_GE(table->itemCount(), 4);
        EXPECT_EQ(table->itemCount(), static_cast<int>(Expected(folder).size()));
    }
    std::set<std::string> ids;
    // The insert reports false for an id already in the set, so a duplicate fails with its id
    // printed.
    for (const auto& entry : UnlockablesManager::Unlockables()) EXPECT_TRUE(ids.insert(entry->ID()).second) << entry->ID();
    EXPECT_TRUE(ids.contains("lock-ward-hall")) << "the lock ward's record is still an unlockable";
}

} // namespace MenuUnlockablesBootTests
