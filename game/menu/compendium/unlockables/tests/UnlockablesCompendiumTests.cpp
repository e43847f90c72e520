/*
 * Builds the three tabs' tables from entries made in memory and checks their columns, rows, cells
 * and registration. A test adds entries, then calls Show, which generates the table, puts it in a
 * panel and updates the panel so that the rows are bound; Cells then picks the cells out of a row.
 * The order matters because the unlocked state is read only at binding: entries unlocked after
 * Show need RefreshItems before the mark appears. The manager's state and the resources are shared
 * between tests, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/di/ProjectContext.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/PanelSettings.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "engine/core/TypeRegistry.h"
#include "game/menu/compendium/unlockables/UnlockablesCompendiums.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace UnlockablesCompendiumTests {

namespace UI = Engine::UIElements;
using namespace Verrin::Menu::Compendium;
using Verrin::Unlockables::Unlockable;
using Verrin::Unlockables::UnlockablesManager;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

namespace {

// The tests run as if on a Quest 2, and the platform masks used below are chosen against that
// answer.
class FixedPlatform final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return Platform::Quest2; }
    bool IsSteamDeck() const override { return false; }
};

class UnlockablesCompendiumTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        // The state is static and would carry unlocked entries over from another test, so it is
        // cleared before as well as after.
        UnlockablesManager::ResetState();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<Verrin::Unlockables::UnlockableSaveData>().AsSingle();
        // Bound before any table is built, because GenerateElement asks for the current platform
        // each time it filters.
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedPlatform>());
        auto settings = std::make_shared<UI::PanelSettings>();
        settings->SetReferenceResolution({800, 600});
        settings->SetScreenSize({800, 600});
        panel = UI::Panel::Create(settings);
    }
    void TearDown() override {
        // The panel goes first, so that no view is left to bind rows once the entries and the
        // manager's state are reset; the container goes last, just before the base fixture.
        panel.reset();
        UnlockablesManager::ResetState();
        Engine::Resources::Reset();
        project.reset();
        EngineTesting::EngineFixture::TearDown();
    }

    // The defaults make an entry that is listed: active, with a mask that shuts out no platform.
    // Name and description are derived from the id, so a test can tell which text a cell shows:
    // "size" gives "name of size" and "description of size".
    static Unlockable* Entry(const std::string& folder, const std::string& id, bool active = true, PlatformMask mask = {}) {
        auto* asset = new Unlockable(id);
        asset->_id = id;
        asset->_name = "name of " + id;
        asset->_description = "description of " + id;
        asset->_isActive = active;
        asset->_platform = mask;
        Engine::Resources::Add(folder, asset);
        return asset;
    }

    // The tab's table shown in the panel, laid out so that its rows are bound.
    UI::MultiColumnListView& Show(const std::shared_ptr<BaseCompendium>& tab) {
        // Null will do for the back button, as BaseCompendium ignores it.
        auto element = tab->GenerateElement(nullptr);
        auto* view = dynamic_cast<UI::MultiColumnListView*>(element.get());
        EXPECT_NE(view, nullptr);
        // A list binds only rows that fit its viewport, so it is given a height; four rows of 40,
        // the most a test uses, take 160 of it.
        element->style().height = 500.0f;
        // The tree now shares ownership of the table, which keeps the returned reference valid
        // after the local pointer is gone.
        panel->visualTree().Add(element);
        // The rows are made inside this method, while the caller's tab is still alive. Tests that
        // pass a temporary tab rely on this, since cells made later would be plain elements.
        view->Rebuild();
        panel->Update();
        return *view;
    }
    static std::vector<UI::VisualElement*> Cells(UI::MultiColumnListView& view, int row) {
        std::vector<UI::VisualElement*> cells;
        // Null for a row that is not bound. The empty result lets a test fail on the size instead
        // of crashing on an index.
        UI::VisualElement* element = view.GetRootElementForIndex(row);
        if (element == nullptr) return cells;
        // Each column's holder keeps the made cell last.
        for (int i = 0; i < element->childCount(); ++i) {
            UI::VisualElement* holder = element->ElementAt(i);
            cells.push_back(holder->ElementAt(holder->childCount() - 1));
        }
        return cells;
    }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    std::shared_ptr<UI::Panel> panel;
};

// The four flags come in the order stretchable, optional, resizable, sortable, so {"IsUnlocked",
// 60, false, true, true, true} is a column that is everything but stretchable.
struct ColumnCase {
    std::string name;
    float width;
    bool stretchable, optional, resizable, sortable;
};

// The tab is given as a function, so that it is made only when its case is reached.
struct TabCase {
    const char* label;
    std::function<std::shared_ptr<BaseCompendium>()> make;
    std::string folder, title;
    std::vector<ColumnCase> columns;
};

TEST_F(UnlockablesCompendiumTest, EachTabListsItsFolderUnderItsHeaderWithItsColumns) {
    const std::vector<TabCase> cases = {
        {"Bonewick", [] { return std::make_shared<BonewickCompendium>(); }, "Unlockables/Bonewick", "Bonewick Phrases",
         {{"Icon", 60, false, false, false, false}, {"Name", 320, true, false, false, false}}},
        {"Voice", [] { return std::make_shared<VoiceCompendium>(); }, "Unlockables/Voice", "Voice Magic",
         {{"Icon", 60, false, false, false, false}, {"Name", 106, false, false, false, false},
          {"Examples", 320, true, false, false, false}}},
        {"Tasks", [] { return std::make_shared<StickersCompendium>(); }, "Unlockables/Stickers", "Tasks",
         {{"IsUnlocked", 60, false, true, true, true}, {"Icon", 60, false, false, false, false},
          {"Name", 320, true, false, false, false}}},
    };
    // Nine entries in all, three to a folder, so a count of 3 shows that a tab lists its own
    // folder and nothing from the other two.
    for (const char* folder : {"Unlockables/Bonewick", "Unlockables/Voice", "Unlockables/Stickers"})
        for (int i = 0; i < 3; ++i) Entry(folder, std::string(folder) + "/" + std::to_string(i));
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto tab = c.make();
        EXPECT_EQ(tab->UnlockablesPath(), c.folder);
        EXPECT_EQ(tab->RowHeight(), 40.0f);
        UI::MultiColumnListView& view = Show(tab);
        EXPECT_EQ(view.itemCount(), 3);
        EXPECT_EQ(view.fixedItemHeight(), 40.0f);
        EXPECT_EQ(view.selectionType(), UI::SelectionType::None);
        EXPECT_EQ(view.showAlternatingRowBackgrounds(), UI::AlternatingRowBackground::ContentOnly);
        EXPECT_FALSE(view.columns().reorderable);
        EXPECT_FALSE(view.columns().resizable);
        // Stops the test on a differing count, as the loop below indexes the expected columns by
        // the view's own.
        ASSERT_EQ(view.columns().count(), static_cast<int>(c.columns.size()));
        for (int i = 0; i < view.columns().count(); ++i) {
            const UI::Column& column = view.columns()[i];
            const ColumnCase& expected = c.columns[static_cast<std::size_t>(i)];
            EXPECT_EQ(column.name, expected.name);
            // Holds for the hand-built "IsUnlocked" column as well as for those from FixedColumn.
            EXPECT_EQ(column.title, "");
            EXPECT_EQ(column.width, expected.width) << expected.name;
            EXPECT_EQ(column.stretchable, expected.stretchable) << expected.name;
            EXPECT_EQ(column.optional, expected.optional) << expected.name;
            EXPECT_EQ(column.resizable, expected.resizable) << expected.name;
            EXPECT_EQ(column.sortable, expected.sortable) << expected.name;
        }
        // The header's parts are looked up by class because they are given no name.
        auto* title = view.Q<UI::Label>({}, BaseCompendium::HeaderTitleClassName);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.title);
        auto* text = view.Q<UI::Label>({}, BaseCompendium::HeaderTextClassName);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), tab->HeaderDescription());
        EXPECT_TRUE(text->enableRichText());
        EXPECT_TRUE(text->parseEscapeSequences());
        EXPECT_NE(view.Q({}, BaseCompendium::HeaderClassName), nullptr);
        EXPECT_NE(view.Q<UI::Image>({}, BaseCompendium::HeaderIconClassName), nullptr);
        // Removes this case's table so that the next one is alone in the panel; the view reference
        // must not be used after this.
        panel->visualTree().Clear();
    }
}

TEST_F(UnlockablesCompendiumTest, InactiveAndOtherPlatformEntriesAreLeftOutInLoadOrder) {
    using IncludeExclude = PlatformMask::IncludeExclude;
    // An entry with the default mask, listed on any platform.
    Entry("Unlockables/Bonewick", "first");
    Entry("Unlockables/Bonewick", "inactive", false);
    // Left out, as the mask includes only ScreenMode and the current platform is Quest 2.
    Entry("Unlockables/Bonewick", "flat screen only", true, {IncludeExclude::Include, Platform::ScreenMode});
    // Kept: including Quest covers Quest 2 as well.
    Entry("Unlockables/Bonewick", "quest only", true, {IncludeExclude::Include, Platform::Quest});
    // Left out by the opposite form of mask, which names the platforms to shut out.
    Entry("Unlockables/Bonewick", "not on quest 2", true, {IncludeExclude::Exclude, Platform::Quest2});
    Entry("Unlockables/Voice", "another folder");
    // Kept, because loading a folder also takes in the folders below it.
    Entry("Unlockables/Bonewick/Deeper", "below");
    const auto tab = std::make_shared<BonewickCompendium>();
    UI::MultiColumnListView& view = Show(tab);
    std::vector<std::string> kept;
    // Read from the tab rather than the view, so this checks the filter and its order; the two
    // counts after it check that the view got the same number.
    for (const auto& entry : tab->entries()) kept.push_back(entry->ID());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "quest only", "below"}));
    EXPECT_EQ(view.itemCount(), 3);
    EXPECT_EQ(view.boundRowCount(), 3);
}

TEST_F(UnlockablesCompendiumTest, AFolderWithNothingToShowGivesAnEmptyTableWithItsHeader) {
    // The folder does hold an entry, but an inactive one, so the empty table comes from the filter
    // and not from a missing folder.
    Entry("Unlockables/Voice", "inactive", false);
    UI::MultiColumnListView& view = Show(std::make_shared<VoiceCompendium>());
    EXPECT_EQ(view.itemCount(), 0);
    // The header is made by its own delegate and does not depend on there being rows.
    ASSERT_NE(view.Q<UI::Label>({}, BaseCompendium::HeaderTitleClassName), nullptr);
}

TEST_F(UnlockablesCompendiumTest, BonewickRowsDifferOnlyByTheUnlockedClass) {
    Unlockable* locked = Entry("Unlockables/Bonewick", "locked");
    Unlockable* unlocked = Entry("Unlockables/Bonewick", "unlocked");
    // Unlocked before Show, so that the first binding already sees it.
    UnlockablesManager::Unlock(unlocked);
    UI::MultiColumnListView& view = Show(std::make_shared<BonewickCompendium>());
    // Rows follow the order of adding: 0 is the locked entry, 1 the unlocked one.
    const auto lockedCells = Cells(view, 0), unlockedCells = Cells(view, 1);
    ASSERT_EQ(lockedCells.size(), 2u);
    ASSERT_EQ(unlockedCells.size(), 2u);
    for (std::size_t i = 0; i < lockedCells.size(); ++i) {
        EXPECT_FALSE(lockedCells[i]->ClassListContains(BaseCompendium::UnlockedClassName));
        EXPECT_TRUE(unlockedCells[i]->ClassListContains(BaseCompendium::UnlockedClassName));
        std::vector<std::string> lockedClasses = lockedCells[i]->GetClasses();
        std::vector<std::string> unlockedClasses = unlockedCells[i]->GetClasses();
        // Once the mark is taken out, the two class lists have to be equal, which shows that
        // nothing else sets the rows apart.
        std::erase(unlockedClasses, std::string(BaseCompendium::UnlockedClassName));
        EXPECT_EQ(lockedClasses, unlockedClasses);
        EXPECT_EQ(lockedCells[i]->typeName(), std::string(unlockedCells[i]->typeName()));
    }
    EXPECT_EQ(view.GetRootElementForIndex(0)->Q<UI::Toggle>(), nullptr) << "no unlock column";
    // A locked entry shows its name like any other.
    EXPECT_EQ(lockedCells[1]->Q<UI::Label>()->text(), locked->Name());
    EXPECT_EQ(unlockedCells[1]->Q<UI::Label>()->text(), unlocked->Name());
    auto* icon = lockedCells[0]->Q<UI::Image>();
    ASSERT_NE(icon, nullptr);
    // The tab's own icon size, not the 40 that the base cell would take from the row height.
    EXPECT_EQ(icon->style().width, 6.0f);
    EXPECT_EQ(icon->scaleMode(), UI::ScaleMode::ScaleToFit);
    EXPECT_EQ(icon->tintColor(), CompendiumTextColor);
    // The name cell is the base class's text cell, which sets this.
    EXPECT_EQ(lockedCells[1]->style().whiteSpace, UI::WhiteSpace::PreWrap);
}

TEST_F(UnlockablesCompendiumTest, TheVoiceTabShowsTheNameBoldInItsColourAndTheExamplesBeside) {
    Entry("Unlockables/Voice", "size");
    UI::MultiColumnListView& view = Show(std::make_shared<VoiceCompendium>());
    const auto cells = Cells(view, 0);
    // Icon, name and examples; with no unlock column the icon is cell 0.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->Q<UI::Image>()->style().width, 40.0f);
    auto* name = cells[1]->Q<UI::Label>();
    EXPECT_EQ(name->text(), "name of size");
    EXPECT_TRUE(name->parseEscapeSequences());
    EXPECT_EQ(name->style().fontStyle, UI::FontStyle::Bold);
    // The colour is optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(name->style().color.has_value());
    EXPECT_EQ(*name->style().color, CompendiumTextColor);
    EXPECT_EQ(cells[2]->Q<UI::Label>()->text(), "description of size");
}

TEST_F(UnlockablesCompendiumTest, TheTasksTabShowsTheDescriptionInItsWideColumnAndTheBaseIcon) {
    Entry("Unlockables/Stickers", "ring");
    UI::MultiColumnListView& view = Show(std::make_shared<StickersCompendium>());
    const auto cells = Cells(view, 0);
    // Check, icon and description, so the icon is cell 1 here and not cell 0 as in the other tabs.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2]->Q<UI::Label>()->text(), "description of ring");
    // The whole panel's dump is searched, so the name would be found in whichever cell it turned
    // up.
    EXPECT_EQ(panel->Dump().find("name of ring"), std::string::npos) << "the name is shown nowhere";
    EXPECT_EQ(cells[1]->Q<UI::Image>()->style().width, 40.0f) << "the base icon is as tall as the row";
}

TEST_F(UnlockablesCompendiumTest, TheTasksCheckChangesOnlyWhenItsRowIsBoundAgain) {
    Unlockable* task = Entry("Unlockables/Stickers", "task");
    UI::MultiColumnListView& view = Show(std::make_shared<StickersCompendium>());
    auto* check = view.GetRootElementForIndex(0)->Q<UI::Toggle>();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->value());
    // Lays the panel out so that the check has bounds; the click below is aimed at their centre.
    panel->Layout();

    // The centre may lie on one of the toggle's inner parts, which is why those have to ignore the
    // pointer too.
    panel->ClickAtPanel(check->worldBound().center());
    panel->Update();
    EXPECT_FALSE(check->value()) << "a click";
    check->Focus();
    EXPECT_FALSE(check->HasFocus()) << "a focus request";
    EXPECT_FALSE(check->canGrabFocus());
    // Checked after each of four moves, so that the check is not merely missed on the first step.
    for (int i = 0; i < 4; ++i) {
        panel->NavigateMove(UI::NavigationDirection::Next);
        EXPECT_NE(panel->focusController().focusedElement(), check) << "the tab key";
    }
    // Submit goes to whatever has the focus by now; the check must not answer to it.
    panel->NavigateSubmit();
    EXPECT_FALSE(check->value());
    // Follows the first child downwards until there is none. The check's own behaviour was tested
    // above; this covers the inner elements that the cell maker has to make inert one by one.
    for (UI::VisualElement* inner = check; inner->childCount() > 0;) {
        inner = inner->ElementAt(0);
        EXPECT_EQ(inner->pickingMode(), UI::PickingMode::Ignore);
        EXPECT_FALSE(inner->focusable());
        EXPECT_EQ(inner->tabIndex(), -1);
    }

    UnlockablesManager::Unlock(task);
    // Unlocking does not touch the bound row, so the old value stays until RefreshItems binds it
    // again.
    EXPECT_FALSE(check->value()) << "read only when bound";
    view.RefreshItems();
    // Looked up again, as a refresh need not keep the same element in the row.
    check = view.GetRootElementForIndex(0)->Q<UI::Toggle>();
    EXPECT_TRUE(check->value());
    EXPECT_TRUE(check->ClassListContains(BaseCompendium::UnlockedClassName));
}

TEST_F(UnlockablesCompendiumTest, AfterUnlockingAllEveryBoundRowOfEveryTabIsMarked) {
    for (const char* folder : {"Unlockables/Bonewick", "Unlockables/Voice", "Unlockables/Stickers"})
        for (int i = 0; i < 4; ++i) Entry(folder, std::string(folder) + "/" + std::to_string(i));
    std::vector<UI::MultiColumnListView*> views;
    // The tabs are kept in a vector so that they outlive the refresh; any cell made then still
    // comes from the tab's own maker.
    const std::vector<std::shared_ptr<BaseCompendium>> tabs = {
        std::make_shared<BonewickCompendium>(), std::make_shared<VoiceCompendium>(), std::make_shared<StickersCompendium>()};
    for (const auto& tab : tabs) views.push_back(&Show(tab));
    // Called after the rows were bound as locked, so the marks found below can only come from the
    // refresh.
    UnlockablesManager::UnlockAll();
    for (UI::MultiColumnListView* view : views) {
        view->RefreshItems();
        // Without this an unbound row would give no cells and the loop would pass without checking
        // anything. In full it checks four rows of 2, 3 and 3 cells, 32 in all.
        ASSERT_EQ(view->boundRowCount(), 4);
        for (int row = 0; row < 4; ++row)
            for (UI::VisualElement* cell : Cells(*view, row))
                EXPECT_TRUE(cell->ClassListContains(BaseCompendium::UnlockedClassName)) << view->columns()[0].name << " row " << row;
    }
}

TEST_F(UnlockablesCompendiumTest, TheTabsAreRegisteredForTheirMenusInOrder) {
    RegisterUnlockablesCompendiumTabs();
    // The second call finds the types in the registry and must leave them as they are.
    RegisterUnlockablesCompendiumTabs();
    // One registered type with the annotations expected on it. The type is null when registration
    // did not take place, hence the assertion before it is used.
    struct Case {
        const Engine::TypeInfo* type;
        const char* menu;
        int32_t order;
        const char* label;
    };
    using Verrin::Menu::Settings::TabLabel;
    using Verrin::Menu::Settings::TabOrder;
    using Verrin::Menu::Settings::TabParentMenu;
    // The orders are those given at registration, not positions in a menu: in "Compendium" Voice
    // with 2 comes before Bonewick with 3, and Tasks has 4 in a menu of its own.
    for (const Case& c : {Case{Engine::TypeRegistry::Get<BonewickCompendium>(), "Compendium", 3, "Bonewick"},
                          Case{Engine::TypeRegistry::Get<VoiceCompendium>(), "Compendium", 2, "Voice"},
                          Case{Engine::TypeRegistry::Get<StickersCompendium>(), "Tasks", 4, "Tasks"}}) {
        ASSERT_NE(c.type, nullptr);
        SCOPED_TRACE(c.label);
        // Follows from the Factory() step of the registration, which lets a tab be created from
        // its type alone.
        EXPECT_TRUE(c.type->CanCreate());
        EXPECT_EQ(c.type->annotations().Find<TabParentMenu>()->ParentMenu, c.menu);
        EXPECT_EQ(c.type->annotations().Find<TabOrder>()->Order, c.order);
        EXPECT_EQ(c.type->annotations().Find<TabLabel>()->Label, c.label);
    }
}

} // namespace

} // namespace UnlockablesCompendiumTests
