#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/UIDocument.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/desktop/types/testing/TestLastUsedInputDevice.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/traversal/MenuFlowManager.h"
#include "game/menu/traversal/MenuHandler.h"
#include "game/menu/traversal/OpenSubMenuEventsInitializer.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/scene/fade/IScreenFade.h"

namespace MenuTraversalTests {

using Engine::UIElements::DisplayStyle;
using Engine::UIElements::UIDocument;
using Engine::UIElements::VisualElement;
using EngineTesting::Calls;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::Menu;

namespace {

// Records its life-cycle calls as "<element name>.<call>".
class RecordingSubMenu : public SubMenu {
public:
    // The name is copied at construction because the base class keeps the root weakly; a call made
    // after the tree is gone can still be recorded.
    explicit RecordingSubMenu(std::shared_ptr<VisualElement> root) : SubMenu(root), _name(root->name()) {}

protected:
    void OnInit() override { Calls().push_back(_name + ".Init"); }
    void OnEnable() override { Calls().push_back(_name + ".Enable"); }
    void OnDisable() override { Calls().push_back(_name + ".Disable"); }
    void OnShow() override { Calls().push_back(_name + ".Show"); }
    void OnHide() override { Calls().push_back(_name + ".Hide"); }
    // Counted instead of recorded: an entry per frame would spoil the exact comparisons of
    // Calls().
    void OnUpdate() override { ++updates; }

public:
    int updates = 0;

private:
    std::string _name;
};

// Keeps the arguments and returns at once, so the waiting between two fades is done by the code
// under test. A close or an opening is two entries: one to black (to is 1), then one back (from is
// 1).
class RecordingFade final : public Verrin::Scene::IScreenFade {
public:
    void Fade(float duration, float from, float to) override { fades.push_back({duration, from, to}); }
    void SetFadeAmount(float) override {}
    struct Call {
        float duration, from, to;
    };
    std::vector<Call> fades;
};

// Models one lock request with three states: locked, free, or no request held. The tests need the
// third to tell a released cursor from one that was asked to be free.
class RecordingCursor final : public Verrin::Input::ICursor {
public:
    bool IsLocked() const override { return locked.value_or(false); }
    bool IsVirtual() const override { return false; }
    bool IsPhysicalMouseAvailable() const override { return true; }
    Engine::Vector2 Position() const override { return {}; }
    void SetPosition(Engine::Vector2) override {}
    void SubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    void UnsubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    // The expectations here check the priority and the virtual flag on each request, whichever
    // test caused it.
    bool WantToSetLock(const std::string&, int priority, bool isLocked, bool useVirtual) override {
        EXPECT_EQ(priority, MenuHandler::CursorLockPriority);
        EXPECT_FALSE(useVirtual);
        locked = isLocked;
        return isLocked;
    }
    void RemoveLock(const std::string&) override { locked.reset(); }
    // No value: no request held.
    std::optional<bool> locked;
};

using FakeDevice = Verrin::WildWeave::Testing::TestLastUsedInputDevice;

// Rows as the game's table: landing (back closes), terms (no open event), settings (back to landing).
std::vector<SubMenuTransition> GameRows() {
    // Tests address these rows by position: 0 is Landing, 1 is Eula, 2 is Settings. Reordering
    // them breaks the checks on CurrentRow and SubMenuOf.
    return {
        {"Landing", SubMenuTypeOf<RecordingSubMenu>(), Engine::TypeId::Of<OpenLandingMenuEvent>(), {}, {}},
        {"Eula", SubMenuTypeOf<RecordingSubMenu>(), {}, {}, {}},
        {"Settings", SubMenuTypeOf<RecordingSubMenu>(), Engine::TypeId::Of<OpenSettingsMenuEvent>(),
         Engine::TypeId::Of<OpenLandingMenuEvent>(), {}},
    };
}

// Holds the fakes and services that MakeMenu wires into a menu. They live for the whole test, so a
// second menu made by MakeLaterSceneMenu shares them with the first.
class MenuTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Without this reset, a menu opened by an earlier test would make the next one count as a
        // later scene and start closed.
        MenuHandler::ResetProcessState();
        OpenSubMenuEventsInitializer::OnInitialize();
        entity = Entity::CreateEmpty();
        // Enabled from the start, so a test that finds the map off knows the menu turned it off.
        actions->AddActionMap(MenuHandler::DesktopUserMap).Enable();
        // With the terms accepted the menu opens on row 0. A test that wants the terms row clears
        // this before making the menu.
        analytics->SetHasAcceptedEula(true);
    }

    // The menu object as the scene places it; its handler starts with the next frame.
    void MakeMenu(std::vector<SubMenuTransition> rows = GameRows()) {
        Engine::SceneObject* menu = Engine::SceneObject::Create("Menu");
        // Woken once wired, as a scene file's objects are.
        menu->SetActive(false);
        // The document sits on its own object, so destroying the menu object leaves it in place
        // and a later-scene setup must destroy both.
        document = Engine::SceneObject::Create("Document")->AddComponent<UIDocument>();
        for (const char* name : {"Landing", "Eula", "Settings"})
            document->rootVisualElement()->Add(std::make_shared<VisualElement>(name));
        flow = menu->AddComponent<MenuFlowManager>();
        flow->SetReferences(Engine::Handle<UIDocument>(document), std::move(rows));
        flow->SetAnalyticsSaveData(analytics);
        flow->SetContainer(container);
        // Starts inactive, so finding it active shows that the opening switched it on.
        rig = Engine::SceneObject::Create("DesktopRig");
        rig->SetActive(false);
        handler = menu->AddComponent<MenuHandler>();
        handler->SetReferences({Engine::Handle<MenuFlowManager>(flow), {}, Engine::Handle<Engine::SceneObject>(rig), actions, {}, {}, {}});
        handler->SetServices({entity, indirect, pause, nullptr, cursor, device, fade, nullptr});
        // Comes last: waking the object earlier would run the components before their references
        // and services are set.
        menu->SetActive(true);
    }
    // A scene after the first: the process has already started in the menu.
    void MakeLaterSceneMenu() {
        // Plays the first scene to its end: the menu opens by itself, is closed, and is destroyed
        // with its document. The process state survives that, so the second menu starts closed.
        MakeMenu();
        Frames(1);
        EntityEvents::Invoke(CloseMenuEvent{});
        // Long enough for the first close, whose two fades of 0.3 s take 0.6 s together.
        Seconds(1.0f);
        Engine::SceneObject::DestroyImmediate(&handler->sceneObject());
        Engine::SceneObject::DestroyImmediate(&document->sceneObject());
        MakeMenu();
        Frames(1);
        // Drops what the first scene recorded, so the tests see the second menu's fades and calls
        // alone.
        fade->fades.clear();
        Calls().clear();
    }
    // Real time passes in frames of 0.05 s.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    bool IsOpen() const { return entity.Has<MenuOpenComponent>(); }
    // Dereferences the query result unchecked, so the name must be one of the elements MakeMenu
    // added.
    VisualElement& Element(const char* name) const { return *document->rootVisualElement()->Q(name); }
    // Looks at the element's own style and not at its ancestors: a sub-menu can count as shown
    // here although the document root is hidden.
    bool Shown(const char* name) const { return Element(name).display() == DisplayStyle::Flex; }

    Entity entity;
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Verrin::Analytics::Core::AnalyticsSaveData> analytics = std::make_shared<Verrin::Analytics::Core::AnalyticsSaveData>();
    std::shared_ptr<Engine::InputActionAsset> actions = std::make_shared<Engine::InputActionAsset>();
    std::shared_ptr<Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler> indirect =
        std::make_shared<Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler>();
    std::shared_ptr<Verrin::WildWeave::PauseManager> pause = std::make_shared<Verrin::WildWeave::PauseManager>();
    std::shared_ptr<RecordingCursor> cursor = std::make_shared<RecordingCursor>();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::shared_ptr<RecordingFade> fade = std::make_shared<RecordingFade>();
    // These pointers are not owned. They are null until MakeMenu sets them and dangle once their
    // scene object is destroyed.
    UIDocument* document = nullptr;
    MenuFlowManager* flow = nullptr;
    MenuHandler* handler = nullptr;
    Engine::SceneObject* rig = nullptr;
};

} // namespace

TEST_F(MenuTest, TheFirstSceneStartsInTheMenuAtOnceWithoutAFade) {
    MakeMenu();
    Frames(1);
    EXPECT_EQ(MenuHandler::StartedSceneInMenu(), std::optional<bool>(true));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(pause->GetState()) << "paused from the first frame";
    EXPECT_TRUE(fade->fades.empty());
    EXPECT_FALSE(indirect->IsEnabled());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(actions->FindActionMap(MenuHandler::DesktopUserMap)->enabled());
    EXPECT_EQ(cursor->locked, std::optional<bool>(false)) << "a mouse user gets a free cursor";
    EXPECT_EQ(document->rootVisualElement()->display(), DisplayStyle::Flex);
    EXPECT_TRUE(Shown("Landing"));
    EXPECT_FALSE(Shown("Eula"));
    EXPECT_FALSE(Shown("Settings"));
    // The order matters: the sub-menus are all initialized before the first is enabled, then row
    // by row each is enabled and at once shown or hidden.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Landing.Init", "Eula.Init", "Settings.Init", "Landing.Enable",
                                                 "Landing.Show", "Eula.Enable", "Eula.Hide", "Settings.Enable",
                                                 "Settings.Hide"}));
}

// The second menu finds that the process has already started in the menu, so it stays closed and
// unpaused.
TEST_F(MenuTest, ALaterSceneStartsClosed) {
    MakeLaterSceneMenu();
    EXPECT_EQ(MenuHandler::StartedSceneInMenu(), std::optional<bool>(false));
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(pause->GetState());
    EXPECT_EQ(document->rootVisualElement()->display(), DisplayStyle::None) << "hidden before any opening";
}

// laterScene picks the setup, closesBefore the number of full close and open rounds before the
// measured close, and half the expected length of each of its two fades.
struct CloseCase {
    const char* name;
    bool laterScene;
    int closesBefore;
    float half;
};

class CloseTest : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, TheFirstCloseOfTheProcessFadesLongerThanEveryOther) {
    const CloseCase& c = GetParam();
    if (c.laterScene) {
        // This setup leaves the menu closed, so it is opened first; one second covers both opening
        // fades of 0.15 s.
        MakeLaterSceneMenu();
        EntityEvents::Invoke(OpenMenuEvent{});
        Seconds(1.0f);
    } else {
        MakeMenu();
        Frames(1);
    }
    // Each round ends with the menu open again. A single round uses up the long first close, which
    // is why SecondClose expects 0.15 s.
    for (int i = 0; i < c.closesBefore; ++i) {
        EntityEvents::Invoke(CloseMenuEvent{});
        Seconds(1.0f);
        EntityEvents::Invoke(OpenMenuEvent{});
        Seconds(1.0f);
    }
    ASSERT_TRUE(IsOpen());
    fade->fades.clear();
    EXPECT_TRUE(EntityEvents::Invoke(CloseMenuEvent{})) << "an accepted close is consumed";
    EXPECT_TRUE(MenuHandler::HasExitedMenuOnce());
    ASSERT_EQ(fade->fades.size(), 1u) << "the first step runs before the request returns";
    EXPECT_FLOAT_EQ(fade->fades[0].duration, c.half);
    EXPECT_FLOAT_EQ(fade->fades[0].to, 1.0f);
    // Stops one frame short of black. A half of 0.3 s is 6 frames, so 5 run here (0.25 s); a half
    // of 0.15 s is 3 frames, so 2 run (0.10 s). The two frames further down then pass the
    // midpoint, at 0.35 s or 0.20 s.
    Frames(static_cast<int>(c.half / 0.05f) - 1, 0.05f);
    EXPECT_TRUE(IsOpen()) << "still open while fading to black";
    EXPECT_TRUE(pause->GetState());
    Frames(2, 0.05f);
    EXPECT_FALSE(IsOpen());
    ASSERT_EQ(fade->fades.size(), 2u);
    EXPECT_FLOAT_EQ(fade->fades[1].duration, c.half);
    EXPECT_FLOAT_EQ(fade->fades[1].from, 1.0f);
    EXPECT_FALSE(pause->GetState());
    EXPECT_FALSE(cursor->locked.has_value());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(actions->FindActionMap(MenuHandler::DesktopUserMap)->enabled());
    EXPECT_EQ(document->rootVisualElement()->display(), DisplayStyle::None);
    Frames(1);
    EXPECT_TRUE(indirect->IsEnabled()) << "indirect interactions come back a frame later";
}

// The last argument names the instances after their case. GoogleTest needs such names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Menu, CloseTest,
                         ::testing::Values(CloseCase{"FirstClose", false, 0, 0.3f},
                                           CloseCase{"SecondClose", false, 1, 0.15f},
                                           CloseCase{"LaterScene", true, 0, 0.15f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, OpeningFadesThroughBlackBeforeTheMenuCountsAsOpen) {
    MakeLaterSceneMenu();
    EXPECT_TRUE(EntityEvents::Invoke(OpenMenuEvent{}));
    EXPECT_FALSE(actions->FindActionMap(MenuHandler::DesktopUserMap)->enabled()) << "gameplay input goes first";
    ASSERT_EQ(fade->fades.size(), 1u);
    EXPECT_FLOAT_EQ(fade->fades[0].duration, 0.15f);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(pause->GetState());
    // Four frames of 0.05 s pass the 0.15 s fade to black, and it is at black that the menu
    // becomes open and paused.
    Seconds(0.2f);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(pause->GetState());
    ASSERT_EQ(fade->fades.size(), 2u);
    EXPECT_FLOAT_EQ(fade->fades[1].from, 1.0f);
    EXPECT_FALSE(EntityEvents::Invoke(OpenMenuEvent{})) << "a second open request is ignored and not consumed";
}

// The project-wide "UI" map: only its touch bindings while the menu is closed, all of them while it is
// open, off once the handler is disabled.
TEST_F(MenuTest, TheUIMapsMaskFollowsTheMenu) {
    auto project = std::make_shared<Engine::InputActionAsset>();
    project->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
    project->AddControlScheme("Touch", {{"Touchscreen"}});
    Engine::InputActionMap& ui = project->AddActionMap(MenuHandler::UIMap);
    // Submit is bound under the keyboard scheme alone, so with the mask on "Touch" the held key
    // cannot press it.
    ui.AddAction("Submit").AddBinding("<Keyboard>/enter", {"Keyboard and Mouse"});
    // Must precede the making of the menu, whose handler works on the project-wide map.
    Engine::InputSystem::SetActions(project);
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    // The key stays down for the whole test, so a change in IsPressed comes from the mask and not
    // from the keyboard.
    keyboard.SetKey(Engine::Key::Enter, true);
    using Mask = std::optional<std::vector<std::string>>;
    const Mask touch = std::vector<std::string>{"Touch"};
    MakeLaterSceneMenu();
    // The stages build on one another and must run in this order. Their actions are plain function
    // pointers, so the lambdas cannot capture and reach just static functions.
    struct Stage {
        const char* what;
        void (*act)();
        Mask mask;
        bool submitDrives;  // at the next update
    } stages[] = {
        {"closed", [] {}, touch, false},
        {"opening, still fading", [] { EntityEvents::Invoke(OpenMenuEvent{}); }, touch, false},
        {"open", [] { Seconds(0.2f); }, std::nullopt, true},
        {"closing: masked at once", [] { EntityEvents::Invoke(CloseMenuEvent{}); }, touch, false},
        {"closed again", [] { Seconds(1.0f); }, touch, false},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_TRUE(ui.enabled());
        EXPECT_EQ(ui.bindingMask(), s.mask);
        // Short on purpose: 0.01 s gives the input an update without finishing a fade of 0.15 s,
        // so the fading stages are still fading when checked.
        Frames(1, 0.01f);  // the next input update
        EXPECT_EQ(ui.FindAction("Submit")->IsPressed(), s.submitDrives);
    }
    handler->SetEnabled(false);
    EXPECT_FALSE(ui.enabled());
    // The input system is static, so the project asset and the held key are cleared here and do
    // not reach later tests.
    Engine::InputSystem::Reset();
}

TEST_F(MenuTest, AnOpenRequestWhileClosingIsIgnored) {
    MakeMenu();
    Frames(1);
    EntityEvents::Invoke(CloseMenuEvent{});
    // One frame is 0.05 s of a 0.3 s fade to black, so the menu still counts as open while it is
    // already closing. The open request in between must not cancel the close.
    Frames(1, 0.05f);
    ASSERT_TRUE(IsOpen());
    EXPECT_FALSE(EntityEvents::Invoke(OpenMenuEvent{}));
    Seconds(1.0f);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(pause->GetState());
}

TEST_F(MenuTest, ACloseRequestWhileClosedIsIgnored) {
    MakeLaterSceneMenu();
    EXPECT_FALSE(EntityEvents::Invoke(CloseMenuEvent{}));
    // The setup emptied the list, so a single entry would mean that the refused request had
    // started a fade.
    EXPECT_TRUE(fade->fades.empty());
}

TEST_F(MenuTest, TermsNotAcceptedShowTheSecondRow) {
    // Set before the menu is made, because the first row is chosen as the menu opens.
    analytics->SetHasAcceptedEula(false);
    MakeMenu();
    Frames(1);
    EXPECT_TRUE(Shown("Eula"));
    EXPECT_FALSE(Shown("Landing"));
    EXPECT_EQ(flow->CurrentRow(), std::optional<std::size_t>(1));
}

TEST_F(MenuTest, ASubMenuEventSwitchesTheShownSubMenuWithoutTakingTheEvent) {
    MakeMenu();
    Frames(1);
    Calls().clear();
    int heard = 0;
    // The address of heard identifies the listener's owner, and the same delegate is used to
    // unsubscribe. It is removed before the second Invoke, so heard stays at 1.
    const auto listener =
        Engine::Delegate<void(OpenSettingsMenuEvent&)>::FromLambda(&heard, [&heard](OpenSettingsMenuEvent&) { ++heard; });
    EntityEvents::SubscribeTo<OpenSettingsMenuEvent>(listener);
    EntityEvents::Invoke(OpenSettingsMenuEvent{});
    EntityEvents::UnsubscribeFrom<OpenSettingsMenuEvent>(listener);
    EXPECT_EQ(heard, 1) << "typed listeners still hear it";
    EXPECT_TRUE(Shown("Settings"));
    EXPECT_FALSE(Shown("Landing"));
    EntityEvents::Invoke(OpenSettingsMenuEvent{});
    // The first event gives Landing.Hide and Settings.Show, the second Settings.Hide and
    // Settings.Show.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Landing.Hide", "Settings.Show", "Settings.Hide", "Settings.Show"}))
        << "the shown row's own event hides and shows it again";
}

// shown is read when the menu stays open, so the closing case leaves it empty.
struct ReturnCase {
    const char* name;
    bool fromSettings;
    bool closes;
    const char* shown;
};

class ReturnTest : public MenuTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, BackGoesToTheRowsReturnTargetOrClosesTheMenu) {
    const ReturnCase& c = GetParam();
    MakeMenu();
    Frames(1);
    if (c.fromSettings) EntityEvents::Invoke(OpenSettingsMenuEvent{});
    EXPECT_TRUE(EntityEvents::Invoke(ReturnMenuEvent{}));
    // Covers the 0.6 s of a first close, so the same wait serves both outcomes.
    Seconds(1.0f);
    EXPECT_EQ(IsOpen(), !c.closes);
    if (!c.closes) EXPECT_TRUE(Shown(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Menu, ReturnTest,
                         ::testing::Values(ReturnCase{"LandingCloses", false, true, ""},
                                           ReturnCase{"SettingsBackToLanding", true, false, "Landing"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ReopeningShowsTheInitialRowAgain) {
    MakeMenu();
    Frames(1);
    EntityEvents::Invoke(OpenSettingsMenuEvent{});
    EntityEvents::Invoke(CloseMenuEvent{});
    Seconds(1.0f);
    // Closing hides the shown sub-menu but keeps its row number, so CurrentRow by itself does not
    // tell that something is on screen.
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_EQ(flow->CurrentRow(), std::optional<std::size_t>(2)) << "the shown row stays set while closed";
    Calls().clear();
    EntityEvents::Invoke(OpenSettingsMenuEvent{});
    EXPECT_TRUE(Calls().empty()) << "no sub-menu event is heard while closed";
    EntityEvents::Invoke(OpenMenuEvent{});
    Seconds(1.0f);
    EXPECT_TRUE(Shown("Landing"));
    EXPECT_FALSE(Shown("Settings"));
    // The sub-menus made at the first opening are used again, so reopening initializes none of
    // them.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Landing.Init"), 0) << "made once";
}

TEST_F(MenuTest, OnlyTheShownSubMenuIsUpdated) {
    MakeMenu();
    Frames(3);
    // The cast is valid because GameRows gives its rows this class; rows of another class would
    // make it undefined behaviour.
    const auto landing = std::static_pointer_cast<RecordingSubMenu>(flow->SubMenuOf(0));
    const auto settings = std::static_pointer_cast<RecordingSubMenu>(flow->SubMenuOf(2));
    // The bound is loose: of three frames, the one that opens the menu may or may not bring an
    // update.
    EXPECT_GE(landing->updates, 2);
    EXPECT_EQ(settings->updates, 0);
}

TEST_F(MenuTest, BackWithNoShownSubMenuLogsAndChangesNothing) {
    std::vector<SubMenuTransition> rows = GameRows();
    // The document has no element of this name, so the initial row gets no sub-menu and there is
    // nothing to go back from.
    rows[0].MenuVisualElementName = "Missing";
    // Created before the menu, so messages from its making and opening are captured as well.
    Engine::LogCapture log;
    MakeMenu(std::move(rows));
    Frames(1);
    EXPECT_FALSE(EntityEvents::Invoke(ReturnMenuEvent{})) << "not consumed";
    Seconds(1.0f);
    EXPECT_TRUE(IsOpen());
    bool logged = false;
    for (const Engine::LogEntry& entry : log.Entries()) logged |= entry.message == MenuFlowManager::NoSubMenuError;
    EXPECT_TRUE(logged);
}

TEST_F(MenuTest, TheCursorFollowsTheDeviceWhileTheMenuIsOpen) {
    // Set before the menu is made, since the first cursor request is based on the device in use at
    // opening.
    device->gamepad = true;
    MakeMenu();
    Frames(1);
    EXPECT_EQ(cursor->locked, std::optional<bool>(true)) << "a gamepad user gets a locked cursor";
    device->gamepad = false;
    device->LastUsedBindingGroupChanged.Invoke("Keyboard and Mouse");
    EXPECT_EQ(cursor->locked, std::optional<bool>(false));
    EntityEvents::Invoke(CloseMenuEvent{});
    Seconds(1.0f);
    device->LastUsedBindingGroupChanged.Invoke("Gamepad");
    // A handler still listening would make a request, and either value, locked or free, would show
    // up here.
    EXPECT_FALSE(cursor->locked.has_value()) << "not while closed";
}

TEST_F(MenuTest, WithoutTheOptionalServicesTheirStepsAreSkipped) {
    MakeMenu();
    // The services are exchanged while the handler is disabled and before its first frame, so it
    // lets go of the old ones and starts with the new.
    handler->SetEnabled(false);
    // Cursor, device and fade become null as well. The menu must still open and close without
    // them.
    handler->SetServices({entity, indirect, pause, nullptr, nullptr, nullptr, nullptr, nullptr});
    handler->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(IsOpen());
    EntityEvents::Invoke(CloseMenuEvent{});
    Seconds(1.0f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(MenuTest, DestroyingTheOpenMenuLetsGoOfItsListeners) {
    MakeMenu();
    Frames(1);
    // Removes handler and flow together, as both sit on this object, while the document stays
    // alive.
    Engine::SceneObject::DestroyImmediate(&handler->sceneObject());
    EXPECT_FALSE(pause->GetState()) << "the pause goes with the handler";
    EntityEvents::Invoke(OpenSettingsMenuEvent{});
    // False means that no listener took the event; the handler, which would have consumed it, is
    // gone.
    EXPECT_FALSE(EntityEvents::Invoke(ReturnMenuEvent{}));
}

} // namespace MenuTraversalTests
