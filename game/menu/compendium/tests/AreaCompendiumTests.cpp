/*
 * Checks the compendium's area map from the unlocked-progress record through to the scene event a
 * row raises. A test puts bindings in a container, unlocks flags and calls Build, which injects
 * the map, lays it out on a panel and keeps its tree view for the row helpers. Presses go through
 * the panel as clicks or navigation, and the events they raise are caught by Record and gathered
 * in one list shared by the whole program. Bindings must be in place before Build, and that list
 * must be cleared before each press that is to be counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/PanelSettings.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "game/flow/events/LoadHighestDungeonLevelInstaller.h"
#include "game/flow/events/SceneEventTypes.h"
#include "game/flow/events/SceneEvents.h"
#include "game/menu/compendium/AreaCompendium.h"
#include "game/menu/compendium/CompendiumUIGenerator.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "game/save/SceneProgressionSaveData.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace AreaCompendiumTests {

namespace UI = Engine::UIElements;
using namespace Verrin::Menu::Compendium;
using namespace Verrin::WildWeave;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventsNonGeneric;
using Save::SceneProgression;

namespace {

// Until Use is called both queries answer false, which models a session where no device has been
// touched yet.
class FakeDevice final : public LastUsedInputDevice {
public:
    bool IsGamepad() const override { return used && !keyboardOrMouse; }
    bool IsMouseOrKeyboard() const override { return used && keyboardOrMouse; }
    void Use(bool onKeyboardOrMouse) {
        used = true;
        keyboardOrMouse = onKeyboardOrMouse;
        // Invoked after the fields are set, so a listener that asks the device gets the new
        // answer. It fires even when the kind of device has not changed.
        LastUsedKeyboardOrMouseChanged.Invoke(onKeyboardOrMouse);
    }
    bool used = false;
    bool keyboardOrMouse = false;
};

// Reports the platform given at construction, which decides whether the sandbox row is listed.
class FixedPlatform final : public Verrin::Scene::IPlatformProvider {
public:
    explicit FixedPlatform(Platform platform) : _platform(platform) {}
    Platform CurrentPlatform() const override { return _platform; }
    bool IsSteamDeck() const override { return false; }

private:
    Platform _platform;
};

// One raised scene event as the dispatch saw it.
struct Raised {
    Engine::TypeId type;
    TeleportEffectType effect;
    // Stays -1 for events that carry no level, so a real level can be told from none.
    int32_t level = -1;
};

// A function's static outlives each test, so entries from one test would be counted in the next if
// Fresh did not clear them.
std::vector<Raised>& RaisedEvents() {
    static std::vector<Raised> raised;
    return raised;
}

// Runs before an event's ordinary handling. The type table turns the box into its scene event so
// that the effect can be read without knowing the type; only the two dungeon events also give a
// level. Types missing from the table are ignored.
void Record(BoxedValue& box, Entity, Entity) {
    const SceneEventTypes::Entry* entry = SceneEventTypes::Find(box.Type());
    if (entry == nullptr) return;
    Raised r{box.Type(), entry->AsSceneEvent(box).TeleportEffect()};
    if (const auto* dungeon = box.TryGet<LoadDungeonSceneEvent>()) r.level = dungeon->Level;
    if (const auto* endless = box.TryGet<LoadRandomDungeonSceneEvent>()) r.level = endless->Level;
    RaisedEvents().push_back(r);
}

template <class T>
void Watch(const char* name) {
    SceneEventTypes::Register<T>(name);
    // SetUp runs this for every test. Removing Record before adding it keeps it attached once; a
    // second subscription would list each press twice and break the checks for exactly one event.
    EntityEventsNonGeneric::UnsubscribeFromPre(Engine::TypeId::Of<T>(), Engine::Delegate<void(BoxedValue&, Entity, Entity)>::From(&Record));
    EntityEventsNonGeneric::SubscribeToPre(Engine::TypeId::Of<T>(), Engine::Delegate<void(BoxedValue&, Entity, Entity)>::From(&Record));
}

// A scene event missing here is not recorded, so a check that nothing was raised would pass even
// if it had been. Add new travel events to this list.
void WatchSceneEvents() {
    Watch<LoadTowerSceneEvent>("LoadTowerSceneEvent");
    Watch<LoadCourtyardSceneEvent>("LoadCourtyardSceneEvent");
    Watch<LoadTrainStopSceneEvent>("LoadTrainStopSceneEvent");
    Watch<LoadCourtyardZoneSceneEvent>("LoadCourtyardZoneSceneEvent");
    Watch<LoadCourtyardMuralSceneEvent>("LoadCourtyardMuralSceneEvent");
    Watch<LoadDungeonSceneEvent>("LoadDungeonSceneEvent");
    Watch<LoadRandomDungeonSceneEvent>("LoadRandomDungeonSceneEvent");
    Watch<LoadElevatedSceneEvent>("LoadElevatedSceneEvent");
    Watch<LoadHallwaySceneEvent>("LoadHallwaySceneEvent");
    Watch<LoadRuzuDivavuzSceneEvent>("LoadRuzuDivavuzSceneEvent");
    Watch<LoadRuinsSceneEvent>("LoadRuinsSceneEvent");
    Watch<LoadTheCellSceneEvent>("LoadTheCellSceneEvent");
    Watch<LoadPassthroughSceneEvent>("LoadPassthroughSceneEvent");
}

// A 6-level mural, optionally capped.
MuralSO* MakeMural(int32_t id, Verrin::Common::OverrideProperty<int32_t> cap = {}) {
    auto* mural = new MuralSO("Mural");
    std::vector<MuralSO::PieceToLevel> pieceToLevel;
    std::vector<int32_t> levelToPiece;
    for (int i = 0; i < 6; ++i) {
        // Pieces count from 0 and levels from 1: piece 0 holds level 1 and piece 5 holds level 6.
        // The second list is the way back, with level 1 at index 0.
        pieceToLevel.push_back({i + 1});
        levelToPiece.push_back(i);
    }
    mural->SetData(id, {3, 2}, cap, std::vector<Engine::Vector2>(6, Engine::Vector2(0, 0)), pieceToLevel, levelToPiece);
    // Nothing here owns the mural, so the caller has to destroy it.
    return mural;
}

// Each test goes through the same stages: Fresh makes empty state, the test adds bindings and
// unlocks, and Build creates the map. The device and the platform are left unbound unless asked
// for, which lets tests cover the map without them.
class AreaCompendiumTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        WatchSceneEvents();
        Fresh();
    }
    // A new record, device, panel and container, for the next case of a table.
    void Fresh() {
        // The old map goes before the device and container it was built with are replaced. The
        // view is a raw pointer into that map's elements, so it is cleared along with it.
        compendium.reset();
        view = nullptr;
        RaisedEvents().clear();
        areas = std::make_shared<Save::SceneProgressionSaveData>();
        device = std::make_shared<FakeDevice>();
        auto settings = std::make_shared<UI::PanelSettings>();
        settings->SetReferenceResolution({800, 1400});
        settings->SetScreenSize({800, 1400});
        panel = UI::Panel::Create(settings);
        container = Engine::DI::DiContainer::Create();
        // The container shares this record with the fixture, so flags unlocked through areas are
        // what the map reads.
        container->Bind<Save::SceneProgressionSaveData>().FromInstance(areas);
    }
    void TearDown() override {
        compendium.reset();
        panel.reset();
        EngineTesting::EngineFixture::TearDown();
    }

    // Has to run before Build, because that is when the container fills in the map's services.
    void WithDevice() { container->Bind<LastUsedInputDevice>().FromInstance(std::static_pointer_cast<LastUsedInputDevice>(device)); }
    void OnPlatform(Platform platform) {
        container->Bind<Verrin::Scene::IPlatformProvider>().FromInstance(
            std::static_pointer_cast<Verrin::Scene::IPlatformProvider>(std::make_shared<FixedPlatform>(platform)));
    }

    // The map in a panel tall enough to show every row, with a back button below it.
    void Build() {
        compendium = std::make_shared<AreaCompendium>();
        // Services are injected before the element is generated, since the rows depend on them.
        container->Inject(*compendium);
        back = std::make_shared<UI::Button>("Back");
        back->SetName("Back-Button");
        content = compendium->GenerateElement(back);
        ASSERT_NE(content, nullptr);
        // Up to 16 rows at 54 each take 864, which fits well inside 1300 and leaves 100 of the
        // panel for the back button.
        content->style().height = 1300.0f;
        compendium->multiColumnTreeView()->style().flexGrow = 1.0f;
        panel->visualTree().Add(content);
        panel->visualTree().Add(back);
        // Lets the list create its row elements; the helpers below look rows up by index and find
        // none before that.
        panel->Update();
        view = compendium->multiColumnTreeView();
        ASSERT_NE(view, nullptr);
    }

    int RowOf(const std::string& name) const {
        for (int i = 0; i < view->itemCount(); ++i)
            if (Area(i).Name == name) return i;
        return -1;
    }
    const AreaCompendium::Area& Area(int index) const {
        // The cast needs the exact stored type and throws if the rows ever carry anything else.
        return *std::any_cast<std::shared_ptr<AreaCompendium::Area>>(view->GetItemDataForIndex(index));
    }
    std::string ShownName(int index) const {
        UI::VisualElement* row = view->GetRootElementForIndex(index);
        return row == nullptr ? "(not shown)" : row->Q<UI::Label>({}, {})->text();
    }
    UI::Button* TravelButton(int index) const {
        UI::VisualElement* row = view->GetRootElementForIndex(index);
        return row == nullptr ? nullptr : row->Q<UI::Button>({}, "compendium-list-area-travelbutton");
    }
    // "go" (shown, enabled), "off" (shown, disabled) or "-" (hidden).
    std::string ButtonState(int index) const {
        // A row that is not shown and a row without a button both give "(none)", which matches
        // none of the expected states and so fails the comparison.
        UI::Button* button = TravelButton(index);
        if (button == nullptr) return "(none)";
        // Visibility is tested first, because a hidden button may still count as enabled.
        if (!button->IsDisplayedInHierarchy()) return "-";
        return button->enabledInHierarchy() ? "go" : "off";
    }

    std::shared_ptr<Save::SceneProgressionSaveData> areas = std::make_shared<Save::SceneProgressionSaveData>();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<UI::Panel> panel;
    std::shared_ptr<AreaCompendium> compendium;
    std::shared_ptr<UI::Button> back;
    std::shared_ptr<UI::VisualElement> content;
    UI::MultiColumnTreeView* view = nullptr;
};

} // namespace

// What each row shows for what the player has opened: names of discovered areas (a group by any of
// its flags, a place by all), "???" otherwise, and a "GO" on places only, enabled once unlocked.
TEST_F(AreaCompendiumTest, RowsShowTheDiscoveredAreasAndTheirTravelButtons) {
    // Rows in display order with both groups expanded. The sandbox comes last, so leaving it out
    // on other platforms shifts no other index.
    const std::vector<std::string> order = {"Tower", "Tower Desk", "Courtyard", "Train stop", "Courtyard Center",
                                            "Portal Circle", "Divizida Dadizuvu", "Last Checkpoint", "Infinity",
                                            "Bonewick's Memories", "Elevated", "Hallway", "Ruzu Divavuz", "Ruins",
                                            "The Cell", "Mixed Reality Sandbox"};
    // These two are headings with no destination, so their button is expected hidden whether or
    // not they are named.
    const std::set<std::string> groups = {"Divizida Dadizuvu", "Bonewick's Memories"};
    // Each case expects the tower's two rows by name, even where a different flag is the only one
    // unlocked, so a new record must already have the tower open.
    const struct {
        const char* name;
        SceneProgression unlocked;
        Platform platform;
        std::set<std::string> named; // rows showing their names; the places among them have "GO" enabled
    } cases[] = {
        {"only the tower", SceneProgression::Tower, Platform::Quest2, {"Tower", "Tower Desk"}},
        {"the train stop names the courtyard", SceneProgression::TrainStop, Platform::Quest2,
         {"Tower", "Tower Desk", "Courtyard", "Train stop"}},
        {"one fortress flag names its group", SceneProgression::InfinityFortress, Platform::Quest2,
         {"Tower", "Tower Desk", "Divizida Dadizuvu", "Infinity"}},
        {"the sandbox's flag names the memories where the sandbox is not listed", SceneProgression::Passthrough,
         Platform::Quest2, {"Tower", "Tower Desk", "Bonewick's Memories"}},
        {"the sandbox on the pro headset", SceneProgression::Passthrough, Platform::QuestPro,
         {"Tower", "Tower Desk", "Bonewick's Memories", "Mixed Reality Sandbox"}},
        {"the courtyard's centre alone", SceneProgression::Courtyard, Platform::Quest2, {"Tower", "Tower Desk", "Courtyard Center"}},
        {"everything", SceneProgression::All, Platform::QuestPro, {order.begin(), order.end()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, or the flags unlocked by earlier cases would still be set.
        Fresh();
        OnPlatform(c.platform);
        areas->Unlock(c.unlocked);
        Build();
        // The pro headset lists all 16 rows; the others lack the sandbox and have 15.
        const int rows = c.platform == Platform::QuestPro ? 16 : 15;
        ASSERT_EQ(view->itemCount(), rows);
        for (int i = 0; i < rows; ++i) {
            SCOPED_TRACE(order[static_cast<std::size_t>(i)]);
            // Stops at the first row out of order, since the checks after it would be about the
            // wrong area.
            ASSERT_EQ(Area(i).Name, order[static_cast<std::size_t>(i)]);
            const bool named = c.named.count(Area(i).Name) != 0;
            EXPECT_EQ(ShownName(i), named ? Area(i).Name : "???");
            const bool group = groups.count(Area(i).Name) != 0;
            // With only the train stop unlocked, row 3 gives "go", row 4 (Courtyard Center) gives
            // "off" and row 6, a group, gives "-".
            EXPECT_EQ(ButtonState(i), group ? "-" : named ? "go" : "off");
        }
    }
}

// Nothing is unlocked and neither platform nor device is bound, so the icons, classes and button
// text must not depend on them. A group's button is included: it is hidden but still exists with
// its class and text.
TEST_F(AreaCompendiumTest, RowsCarryTheirIconAndButtonClasses) {
    Build();
    const struct {
        const char* area;
        const char* icon;
        const char* buttonClass;
    } cases[] = {
        {"Tower", "tower", "main-area-button"},
        {"Tower Desk", "tower-desk", "sub-area-button"},
        {"Bonewick's Memories", "bonewicks-memories", "main-area-button"},
        {"Ruzu Divavuz", "ruzu-divavuz", "sub-area-button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        const int row = RowOf(c.area);
        ASSERT_GE(row, 0);
        auto* image = view->GetRootElementForIndex(row)->Q<UI::Image>();
        ASSERT_NE(image, nullptr);
        // The icon's class has to be added beside the image's standard class, not in place of it.
        EXPECT_TRUE(image->ClassListContains(UI::Image::ussClassName));
        EXPECT_TRUE(image->ClassListContains(c.icon));
        EXPECT_TRUE(TravelButton(row)->ClassListContains(c.buttonClass));
        EXPECT_EQ(TravelButton(row)->text(), "GO");
    }
    EXPECT_EQ(content->name(), "Area-Travel-Compendium-List");
    EXPECT_NE(content->Q({}, "compendium-list-header-title"), nullptr);
    EXPECT_EQ(view->fixedItemHeight(), 54.0f);
}

// A row's button travels with its own event after the rows were rebound elsewhere (scrolling reuses
// them), once per press.
TEST_F(AreaCompendiumTest, GoRaisesTheAreasSceneEventWithTheArrivalEffect) {
    // Without this platform the sandbox has no row and the last case could not find it.
    OnPlatform(Platform::QuestPro);
    areas->Unlock(SceneProgression::All);
    Build();
    // Binds every row a second time. A binding that added another click handler would make one
    // press raise two events, which the size check below catches.
    view->RefreshItems();
    // Groups are absent because they have no visible button, and Last Checkpoint because it needs
    // the mural bindings that its own test sets up.
    const struct {
        const char* area;
        Engine::TypeId type;
    } cases[] = {
        {"Tower", Engine::TypeId::Of<LoadTowerSceneEvent>()},
        {"Tower Desk", Engine::TypeId::Of<LoadTowerSceneEvent>()},
        {"Courtyard", Engine::TypeId::Of<LoadCourtyardSceneEvent>()},
        {"Train stop", Engine::TypeId::Of<LoadTrainStopSceneEvent>()},
        {"Courtyard Center", Engine::TypeId::Of<LoadCourtyardZoneSceneEvent>()},
        {"Portal Circle", Engine::TypeId::Of<LoadCourtyardMuralSceneEvent>()},
        {"Infinity", Engine::TypeId::Of<LoadRandomDungeonSceneEvent>()},
        {"Elevated", Engine::TypeId::Of<LoadElevatedSceneEvent>()},
        {"Hallway", Engine::TypeId::Of<LoadHallwaySceneEvent>()},
        {"Ruzu Divavuz", Engine::TypeId::Of<LoadRuzuDivavuzSceneEvent>()},
        {"Ruins", Engine::TypeId::Of<LoadRuinsSceneEvent>()},
        {"The Cell", Engine::TypeId::Of<LoadTheCellSceneEvent>()},
        {"Mixed Reality Sandbox", Engine::TypeId::Of<LoadPassthroughSceneEvent>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        RaisedEvents().clear();
        const int row = RowOf(c.area);
        ASSERT_GE(row, 0);
        // Forces a layout so that the button's bounds are current before its centre is used as the
        // click point.
        panel->Layout(true);
        panel->ClickAtPanel(TravelButton(row)->worldBound().center());
        ASSERT_EQ(RaisedEvents().size(), 1u);
        EXPECT_TRUE(RaisedEvents()[0].type == c.type);
        EXPECT_EQ(RaisedEvents()[0].effect, TeleportEffectType::In);
        // The recorded level starts at -1, so this also fails if the event reached Record without
        // its level.
        if (c.type == Engine::TypeId::Of<LoadRandomDungeonSceneEvent>())
            EXPECT_GE(RaisedEvents()[0].level, 0) << "the endless dungeon's seed is not negative";
    }
}

// Covers the ways to choose a row other than its button: submit from the pad and a double click.
// Both must respect the same lock as the button does.
TEST_F(AreaCompendiumTest, ChoosingARowTravelsOnlyToUnlockedPlaces) {
    WithDevice();
    // The pad has to be the last device used, because rows can be selected only then.
    device->Use(false);
    areas->Unlock(SceneProgression::TrainStop);
    Build();
    ASSERT_EQ(view->selectionType(), UI::SelectionType::Single);
    // Courtyard travels although only the train stop's flag is set. The three that stay put are a
    // locked place and the two groups.
    const struct {
        const char* area;
        bool travels;
    } cases[] = {{"Courtyard", true}, {"Train stop", true}, {"Courtyard Center", false},
                 {"Divizida Dadizuvu", false}, {"Bonewick's Memories", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        RaisedEvents().clear();
        view->SetSelection(RowOf(c.area));
        // Submit goes to the focused element, so selecting the row alone would not be enough.
        view->Focus();
        panel->NavigateSubmit();
        EXPECT_EQ(RaisedEvents().size(), c.travels ? 1u : 0u);
        if (c.travels) EXPECT_EQ(RaisedEvents()[0].effect, TeleportEffectType::In);
    }
    // A double click on a row's name chooses it too.
    RaisedEvents().clear();
    panel->Layout(true);
    // The point is taken once and used for both clicks, so that they land on the same spot and
    // count as a double click. Exactly one event is expected, which means the first click must not
    // travel by itself.
    const Engine::Vector2 name = view->GetRootElementForIndex(RowOf("Train stop"))->Q<UI::Label>()->worldBound().center();
    panel->ClickAtPanel(name);
    panel->ClickAtPanel(name);
    ASSERT_EQ(RaisedEvents().size(), 1u);
    EXPECT_TRUE(RaisedEvents()[0].type == Engine::TypeId::Of<LoadTrainStopSceneEvent>());
    // A disabled button does not travel either.
    RaisedEvents().clear();
    panel->Layout(true);
    // Ruins is still locked here, so its button is shown but disabled.
    panel->ClickAtPanel(TravelButton(RowOf("Ruins"))->worldBound().center());
    EXPECT_TRUE(RaisedEvents().empty());
}

TEST_F(AreaCompendiumTest, LastCheckpointLoadsTheMuralsLastIncompleteLevelWithinItsRange) {
    const struct {
        const char* name;
        int32_t completed; // -1: no entry
        Verrin::Common::OverrideProperty<int32_t> cap;
        int32_t level;
    } cases[] = {{"nothing done", -1, {}, 1}, {"two done", 2, {}, 3}, {"past the cap", 5, {3, true}, 3}, {"capped at 0", -1, {0, true}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The id 4 has to match the one used for the progress entry below, or the completed levels
        // would belong to another mural.
        MuralSO* mural = MakeMural(4, c.cap);
        auto record = std::make_shared<LevelProgressionSaveData>();
        // Asking for the mural would add an entry, so the case without one must not call this at
        // all.
        if (c.completed >= 0) record->GetOrAddMural(4).LevelsCompleted = c.completed;
        container->Bind<LevelProgressionSaveData>().FromInstance(record);
        LoadHighestDungeonLevelInstaller installer;
        // The installer needs its mural before it is installed into the container.
        installer.SetMural(mural);
        container->Install(installer);
        areas->Unlock(SceneProgression::ObserverFortress);
        Build();
        const int row = RowOf("Last Checkpoint");
        EXPECT_EQ(ButtonState(row), "go");
        panel->Layout(true);
        panel->ClickAtPanel(TravelButton(row)->worldBound().center());
        ASSERT_EQ(RaisedEvents().size(), 1u);
        EXPECT_TRUE(RaisedEvents()[0].type == Engine::TypeId::Of<LoadDungeonSceneEvent>());
        EXPECT_EQ(RaisedEvents()[0].level, c.level);
        EXPECT_EQ(RaisedEvents()[0].effect, TeleportEffectType::In);
        // The map is dropped before the mural is destroyed, so it cannot be left using a destroyed
        // object.
        compendium.reset();
        Engine::Object::DestroyImmediate(mural);
    }
}

// The place is unlocked but no installer has supplied the highest level. Pressing its button must
// then do nothing, rather than load a dungeon with a made-up level.
TEST_F(AreaCompendiumTest, WithoutTheHighestLevelBindingLastCheckpointTravelsNowhere) {
    areas->Unlock(SceneProgression::ObserverFortress);
    Build();
    panel->Layout(true);
    panel->ClickAtPanel(TravelButton(RowOf("Last Checkpoint"))->worldBound().center());
    EXPECT_TRUE(RaisedEvents().empty());
}

// The pad selects rows and leaves the last one for the back button; keyboard and mouse (or no device
// service) never select a row.
TEST_F(AreaCompendiumTest, SelectionFollowsTheLastUsedDevice) {
    // The third case differs from the fourth in that the service exists but answers false to both
    // questions. Both must end with selection switched off.
    const struct {
        const char* name;
        bool service;
        bool used;
        bool keyboardOrMouse;
        UI::SelectionType selection;
    } cases[] = {
        {"gamepad", true, true, false, UI::SelectionType::Single},
        {"keyboard and mouse", true, true, true, UI::SelectionType::None},
        {"nothing used yet", true, false, false, UI::SelectionType::None},
        {"no device service", false, false, false, UI::SelectionType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.service) WithDevice();
        // The device is used before the map exists, so the map has to read the current state when
        // it is built and cannot rely on the change event.
        if (c.used) device->Use(c.keyboardOrMouse);
        Build();
        EXPECT_EQ(view->selectionType(), c.selection);
        panel->Layout(true);
        panel->ClickAtPanel(view->GetRootElementForIndex(2)->worldBound().center());
        // An index of -1 means no row is selected, so the click must have been ignored.
        EXPECT_EQ(view->selectedIndex(), c.selection == UI::SelectionType::None ? -1 : 2);
    }
}

// Here the device changes after the build, so the map learns of it from the event. Going to the
// mouse must also clear the chosen row, or index 3 would stay selected with selection off.
TEST_F(AreaCompendiumTest, ASwitchOfDeviceSwitchesTheSelection) {
    WithDevice();
    device->Use(false);
    Build();
    view->SetSelection(3);
    device->Use(true);
    EXPECT_EQ(view->selectionType(), UI::SelectionType::None);
    EXPECT_EQ(view->selectedIndex(), -1);
    device->Use(false);
    EXPECT_EQ(view->selectionType(), UI::SelectionType::Single);
}

// Starts one row above the end to separate the two meanings of Down: the first press moves within
// the list, and the second, already on the last row, leaves it.
TEST_F(AreaCompendiumTest, DownOnTheLastRowFocusesTheBackButton) {
    WithDevice();
    device->Use(false);
    Build();
    // Taken from the view, so the test holds whether or not the sandbox is listed.
    const int last = view->itemCount() - 1;
    view->SetSelection(last - 1);
    view->Focus();
    panel->NavigateMove(UI::NavigationDirection::Down);
    EXPECT_EQ(view->selectedIndex(), last);
    EXPECT_TRUE(view->HasFocus()) << "the row before the last moves within the list";
    EXPECT_TRUE(compendium->isInLastRow());
    panel->NavigateMove(UI::NavigationDirection::Down);
    EXPECT_TRUE(back->HasFocus());
    // Leaving for the back button keeps the last row selected, so Up from here lands one row above
    // it.
    view->Focus();
    panel->NavigateMove(UI::NavigationDirection::Up);
    EXPECT_EQ(view->selectedIndex(), last - 1);
    EXPECT_FALSE(compendium->isInLastRow());

    // Collapsing the last group makes its header the last row.
    view->SetSelection(RowOf("Bonewick's Memories"));
    // The group's children still follow it, so it is not the last row yet.
    EXPECT_FALSE(compendium->isInLastRow());
    // The selection does not move, only the rows below it disappear, so isInLastRow has to take
    // account of the list's present length. Bonewick's Memories is entry 9 in the order table,
    // counting from 0.
    view->CollapseItem(9);
    EXPECT_TRUE(compendium->isInLastRow());
    panel->NavigateMove(UI::NavigationDirection::Down);
    EXPECT_TRUE(back->HasFocus());
}

// A map built again (the generator's next activation) leaves one subscription on the device service,
// and none once its generator is gone.
TEST_F(AreaCompendiumTest, ARebuiltMapDropsItsDeviceSubscription) {
    // Both registrations come before the generator is activated, as it builds its tabs from what
    // is registered.
    RegisterCompendiumFieldTables();
    RegisterAreaCompendium();
    WithDevice();
    Engine::SceneObject* object = Engine::SceneObject::Create("Menu");
    auto* document = object->AddComponent<UI::UIDocument>();
    // The names tie the pieces together: "Compendium" is the menu name given to the generator, and
    // "Tab-View" is looked up again at the end.
    document->SetVisualTreeAsset(UI::VisualTreeAsset::FromJson("Menu", R"({"elements": [
        {"type": "VisualElement", "name": "Compendium", "children": [
          {"type": "TabView", "name": "Tab-View"}, {"type": "Button", "name": "Back-Button"}]}]})"));
    // Kept inactive while the generator is added and set up, so that its first activation already
    // has the document, menu name and container.
    object->SetActive(false);
    auto* generator = object->AddComponent<CompendiumUIGenerator>();
    generator->SetUIDocument(document);
    generator->SetMenuName("Compendium");
    generator->SetContainer(container);
    object->SetActive(true);
    ASSERT_EQ(generator->tabs().size(), 1u);
    EXPECT_EQ(device->LastUsedKeyboardOrMouseChanged.Count(), 1u);
    // Switching off and on builds the map again. If the first map kept its subscription, the count
    // would be 2.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(device->LastUsedKeyboardOrMouseChanged.Count(), 1u);
    auto* tabView = document->rootVisualElement()->Q<UI::TabView>("Tab-View");
    ASSERT_NE(tabView->GetTab(0), nullptr);
    EXPECT_EQ(tabView->GetTab(0)->label(), "Map");
    EXPECT_NE(tabView->GetTab(0)->Q("Area-Travel-Compendium-List"), nullptr);
    Engine::SceneObject::DestroyImmediate(object);
    // The fixture still holds the device after the object is destroyed, so a subscription left
    // behind would show up here.
    EXPECT_EQ(device->LastUsedKeyboardOrMouseChanged.Count(), 0u);
}

} // namespace AreaCompendiumTests
