/*
 * Runs the menu's input components in engine fixtures and checks the events, touch states, poses
 * and sprites they give. The four fixtures share a pattern: a component is added to an inactive
 * scene object and given its settings, and the object is activated only afterwards, so Awake and
 * OnEnable find everything in place. Frames then advances the scene before results are read,
 * except where a test shows that an effect is immediate. Fixtures that use the process-wide input
 * system reset it before and after each test, so one test's devices and actions do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/UITemplateAsset.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/MenuOptionEvent.h"
#include "game/menu/ToggleMenuEvent.h"
#include "game/menu/input/FieldTables.h"
#include "game/menu/input/HandTrackingPoseProvider.h"
#include "game/menu/input/InjectIntoMenuInputLabel.h"
#include "game/menu/input/MenuInputHandler.h"
#include "game/menu/input/MenuInputLabel.h"
#include "game/menu/input/MenuXRInputHandler.h"
#include "game/menu/traversal/MenuFlowManager.h"
#include "game/menu/traversal/MenuHandler.h"
#include "game/menu/traversal/OpenSubMenuEventsInitializer.h"
#include "game/desktop/types/testing/TestLastUsedInputDevice.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"

namespace MenuInputTests {

using Engine::Vector2;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::Menu;
namespace UI = Engine::UIElements;

namespace {

// Gives the menu flow a concrete sub menu type with no behaviour of its own, so the tests see just
// the flow's showing and hiding.
class PlainSubMenu : public SubMenu {
public:
    explicit PlainSubMenu(std::shared_ptr<UI::VisualElement> root) : SubMenu(std::move(root)) {}
};

// ---------------------------------------------------------------------------------------------------
// Menu requests: the menu with its flow (landing, terms, settings returning to the landing), the input
// handler over a scripted "default/Menu" and the project-wide "UI" map on the keyboard.
class MenuInputTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes before AddDevice, so that the keyboard belongs to the fresh input state.
        Engine::InputSystem::Reset();
        // The tests count on the menu being open at the start, as in a process's first scene, so
        // what an earlier test left behind has to be cleared.
        MenuHandler::ResetProcessState();
        OpenSubMenuEventsInitializer::OnInitialize();
        // The menu handler and the input handler get this same entity; the MenuOpenComponent on it
        // is how the input handler tells open from closed.
        entity = Entity::CreateEmpty();
        // With the terms accepted the menu starts on the landing, where the tests expect it, and
        // not on the terms.
        analytics->SetHasAcceptedEula(true);
        keyboard = &Engine::InputSystem::AddDevice<Engine::Keyboard>();
    }
    void TearDown() override {
        Engine::InputSystem::Reset();
        EngineFixture::TearDown();
    }

    // Builds the whole menu while its object is inactive; the last line activates it, when the
    // flow, the menu handler and the input handler all hold their references. Listeners that a
    // test needs from the start are made before this call.
    void MakeMenu() {
        Engine::SceneObject* menu = Engine::SceneObject::Create("Menu");
        menu->SetActive(false);
        document = Engine::SceneObject::Create("Document")->AddComponent<UI::UIDocument>();
        // The flow's rows below and Shown find the elements by these names, so all three places
        // must agree.
        for (const char* name : {"Landing", "Eula", "Settings"})
            document->rootVisualElement()->Add(std::make_shared<UI::VisualElement>(name));
        auto* flow = menu->AddComponent<MenuFlowManager>();
        // The settings row also names OpenLandingMenuEvent as its way back, so ReturnMenuEvent
        // leads from there to the landing. The landing row has no way back, and returning from it
        // closes the menu.
        flow->SetReferences(Engine::Handle<UI::UIDocument>(document),
                            {{"Landing", SubMenuTypeOf<PlainSubMenu>(), Engine::TypeId::Of<OpenLandingMenuEvent>(), {}, {}},
                             {"Eula", SubMenuTypeOf<PlainSubMenu>(), {}, {}, {}},
                             {"Settings", SubMenuTypeOf<PlainSubMenu>(), Engine::TypeId::Of<OpenSettingsMenuEvent>(),
                              Engine::TypeId::Of<OpenLandingMenuEvent>(), {}}});
        flow->SetAnalyticsSaveData(analytics);
        flow->SetContainer(container);
        auto* handler = menu->AddComponent<MenuHandler>();
        handler->SetReferences({Engine::Handle<MenuFlowManager>(flow), {}, {}, nullptr, {}, {}, {}});
        handler->SetServices({entity, std::make_shared<Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler>(),
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        input = menu->AddComponent<MenuInputHandler>();
        // Must come before activation, since OnEnable subscribes to the action held at that
        // moment.
        input->SetServices(menuAction, entity);
        menu->SetActive(true);
    }
    // The handler reacts inside the first Set, through its down listener, so no frame is needed
    // for the request. The release lets the next call make a new down edge.
    void PressMenu() {
        menuAction->Set(Verrin::Input::InputSource::LeftHand, true);
        menuAction->Set(Verrin::Input::InputSource::LeftHand, false);
        menuAction->ClearEdges();
    }
    // Long enough for any open or close sequence.
    void Settle() { Frames(40); }
    bool IsOpen() const { return entity.Has<MenuOpenComponent>(); }
    // The lookup result is used unchecked, so the name must be one that MakeMenu adds.
    bool Shown(const char* name) const {
        return document->rootVisualElement()->Q(name)->display() == UI::DisplayStyle::Flex;
    }

    Entity entity;
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Verrin::Analytics::Core::AnalyticsSaveData> analytics =
        std::make_shared<Verrin::Analytics::Core::AnalyticsSaveData>();
    std::shared_ptr<InputTest::TestBoolean> menuAction = std::make_shared<InputTest::TestBoolean>();
    Engine::Keyboard* keyboard = nullptr;
    UI::UIDocument* document = nullptr;
    MenuInputHandler* input = nullptr;
};

// The events of a type the After band hears, while it lives.
template <class TEvent>
struct Heard {
    using Listener = Engine::Delegate<void(TEvent&, Entity, Entity)>;
    // The lambda holds this object's address, so the listener has to be taken off again in the
    // destructor.
    Heard() : listener(Listener::FromLambda(this, [this](TEvent& e, Entity, Entity) { events.push_back(e); })) {
        EntityEvents::SubscribeTo<TEvent>(listener);
    }
    ~Heard() { EntityEvents::UnsubscribeFrom<TEvent>(listener); }
    // A copy would carry a listener bound to the original and would unsubscribe it when destroyed.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    int count() const { return static_cast<int>(events.size()); }

    Listener listener;
    // Copies in order of arrival. The vector exists before the constructor body subscribes, so no
    // event can come too early for it.
    std::vector<TEvent> events;
};

} // namespace

TEST_F(MenuInputTest, TheMenuButtonOpensTheClosedMenuGoesBackFromASubMenuAndClosesFromTheLanding) {
    MakeMenu();
    Frames(1);
    ASSERT_TRUE(IsOpen()) << "the first scene starts in the menu";
    PressMenu();
    Settle();
    // Return on the landing closes the menu, which takes frames; hence the Settle before the
    // check.
    EXPECT_FALSE(IsOpen()) << "on the landing the menu button closes the menu";
    PressMenu();
    Settle();
    ASSERT_TRUE(IsOpen()) << "closed, it opens";
    EXPECT_TRUE(Shown("Landing"));
    // Raised directly to reach a sub menu; the next check expects it to be shown without a frame
    // in between.
    EntityEvents::Invoke(OpenSettingsMenuEvent{});
    ASSERT_TRUE(Shown("Settings"));
    // No Settle follows: going back between sub menus is expected to happen within the press
    // itself.
    PressMenu();
    EXPECT_TRUE(Shown("Landing")) << "from the settings it goes back";
    EXPECT_FALSE(Shown("Settings"));
    Settle();
    // Checked after a full settling time, so that a close sequence started by mistake would have
    // finished and shown here.
    EXPECT_TRUE(IsOpen());
    PressMenu();
    Settle();
    EXPECT_FALSE(IsOpen());
}

TEST_F(MenuInputTest, TheUIMapsCancelAndTabActionsRaiseTheirEventsAndNothingWithoutTheMap) {
    // The three listeners are made before the menu, so events from its first frames are counted
    // too.
    Heard<ReturnMenuEvent> back;
    Heard<NextTabMenuEvent> next;
    Heard<PrevTabMenuEvent> previous;
    MakeMenu();
    Frames(2);
    // The key is really down, but Update finds no actions asset and returns before it looks at any
    // action.
    keyboard->SetKey(Engine::Key::Escape, true);
    Frames(1);
    EXPECT_EQ(back.count(), 0) << "no project-wide actions: nothing";

    auto actions = std::make_shared<Engine::InputActionAsset>();
    Engine::InputActionMap& ui = actions->AddActionMap("UI");
    ui.AddAction("Cancel").AddBinding("<Keyboard>/escape");
    ui.AddAction("NextTab").AddBinding("<Keyboard>/e");
    ui.AddAction("PrevTab").AddBinding("<Keyboard>/q");
    ui.Enable();
    Engine::InputSystem::SetActions(actions);
    // Escape is still held from the part above. It is released and given a frame, so that the
    // press further down is a new one.
    keyboard->SetKey(Engine::Key::Escape, false);
    Frames(1);
    keyboard->SetKey(Engine::Key::E, true);
    Frames(1);
    // E stays down while Q is pressed and for three more frames, so a count of 1 shows that the
    // press counts and not the held key.
    keyboard->SetKey(Engine::Key::Q, true);
    Frames(3);
    EXPECT_EQ(next.count(), 1) << "once per press";
    EXPECT_EQ(previous.count(), 1);
    EXPECT_EQ(back.count(), 0);
    // A new press after the release, now with the map in place, raises exactly one
    // ReturnMenuEvent.
    keyboard->SetKey(Engine::Key::Escape, true);
    Frames(1);
    EXPECT_EQ(back.count(), 1);
    Settle();
    EXPECT_FALSE(IsOpen()) << "cancel on the landing closes the menu";
}

TEST_F(MenuInputTest, TheGestureAndTheVoiceOptionAreTakenWhateverTheyAsk) {
    // Listens in the After band, which an event still reaches after the handler has consumed it.
    Heard<MenuOptionEvent> restart;
    using Option = MenuOptionEvent::MenuOption;
    MakeMenu();
    Frames(1);
    // The true result shows that the event was consumed; the effect on the menu is checked apart
    // from it, after settling.
    EXPECT_TRUE(EntityEvents::Invoke(ToggleMenuEvent{}));
    Settle();
    EXPECT_FALSE(IsOpen()) << "the gesture closes the open menu";
    EXPECT_TRUE(EntityEvents::Invoke(ToggleMenuEvent{}));
    Settle();
    EXPECT_TRUE(IsOpen()) << "and opens the closed one";
    EXPECT_TRUE(EntityEvents::Invoke(MenuOptionEvent{Option::Close}));
    Settle();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(EntityEvents::Invoke(MenuOptionEvent{Option::Open}));
    Settle();
    EXPECT_TRUE(IsOpen());
    // Neither test in OnMenuOption matches this option, so the true result comes from the
    // unconditional consume, and the menu stays open.
    EXPECT_TRUE(EntityEvents::Invoke(MenuOptionEvent{Option::ResetScene})) << "consumed here";
    Settle();
    EXPECT_TRUE(IsOpen());
    std::vector<Option> heard;
    // Just the options are compared, in the order invoked; the two toggle events are of another
    // type and do not appear.
    for (const MenuOptionEvent& e : restart.events) heard.push_back(e.Option);
    EXPECT_EQ(heard, (std::vector<Option>{Option::Close, Option::Open, Option::ResetScene}))
        << "the scene restart still hears it in the After band";
}

TEST_F(MenuInputTest, RequestsAreDroppedWhileUserInputIsDisabled) {
    MakeMenu();
    Frames(1);
    // Added while the menu is open, so the first half covers close requests.
    entity.Add<::WildWeave::DisableUserInputComponent>();
    // Each of these would close the open menu if input were enabled. The menu button is not among
    // them: with the menu open it raises ReturnMenuEvent, which does not go through RequestClose.
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"gesture", [] { EntityEvents::Invoke(ToggleMenuEvent{}); }},
        {"voice", [] { EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Close}); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        request();
        Settle();
        EXPECT_TRUE(IsOpen());
    }
    // Input is enabled for one step, to bring the menu to the closed state from which the second
    // half starts.
    entity.Remove<::WildWeave::DisableUserInputComponent>();
    PressMenu();
    Settle();
    entity.Add<::WildWeave::DisableUserInputComponent>();
    // With the menu closed the button goes through RequestOpen, so it is dropped just as the voice
    // option is.
    PressMenu();
    EntityEvents::Invoke(MenuOptionEvent{MenuOptionEvent::MenuOption::Open});
    Settle();
    EXPECT_FALSE(IsOpen()) << "nor opened";
}

// ---------------------------------------------------------------------------------------------------
// Finger pointing: a panel of 1.92 x 1.08 m at the origin facing +z (1000 panel pixels a metre), the
// fingers' segments along +z.
namespace {

class PointingTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::InputSystem::Reset();
        Engine::SceneObject* panel = Engine::SceneObject::Create("Panel");
        // The sprite's local bounds set the panel coordinates: 1.92 m across 1920 pixels, 1.08 m
        // across 1080.
        panel->AddComponent<Engine::SpriteRenderer>()->SetSize({1.92f, 1.08f});
        // Raycast reads the collider's centre and forward axis alone, so the 0.01 thickness does
        // not move the plane from z = 0.
        panel->AddComponent<Engine::BoxCollider>()->SetSize({1.92f, 1.08f, 0.01f});
        document = Engine::SceneObject::Create("Menu")->AddComponent<UI::UIDocument>();
        Engine::SceneObject* host = Engine::SceneObject::Create("Pointing");
        // Awake takes the collider from the renderer's object and OnEnable uses the document, so
        // both must be set before activation.
        host->SetActive(false);
        pointing = host->AddComponent<MenuXRInputHandler>();
        pointing->SetWorldSpaceUIRenderer(panel->GetComponent<Engine::SpriteRenderer>());
        pointing->SetUIDocument(document);
        for (int i = 0; i < 2; ++i) {
            fingers.push_back({Engine::SceneObject::Create("Joint"), Engine::SceneObject::Create("Tip")});
            // Both fingertips rest at z = -0.25, short of the plane, so no touch begins until a
            // test moves a finger.
            Place(i, {0.0f, 0.0f}, -0.5f, -0.25f);
        }
        // The array order decides which finger wins, and here it equals the index that Place
        // takes.
        pointing->SetFingerRaycasts({{&fingers[0].first->transform(), &fingers[0].second->transform()},
                                     {&fingers[1].first->transform(), &fingers[1].second->transform()}});
        host->SetActive(true);
    }
    void TearDown() override {
        Engine::InputSystem::Reset();
        EngineFixture::TearDown();
    }

    // Finger i at (x, y) with its segment from z = from to z = to.
    void Place(int i, Vector2 at, float from, float to) {
        fingers[i].first->transform().SetPosition({at.x, at.y, from});
        fingers[i].second->transform().SetPosition({at.x, at.y, to});
    }
    // The states the handler queued this frame, as the next input update applies them:
    // "Began 0 (960, 540)" per state.
    std::vector<std::string> Step() {
        // The order matters: the frame lets the handler queue its states, then the input update
        // applies them. The other way round, the changes read would be those of an earlier step.
        Frames(1);
        Engine::InputSystem::Update();
        std::vector<std::string> out;
        // Indexed by the phase's number, so the names have to follow the order of
        // Engine::TouchPhase.
        static const char* phases[] = {"None", "Began", "Moved", "Ended", "Canceled", "Stationary"};
        for (const Engine::Touch& t : pointing->simulatedTouchscreen()->changesThisFrame()) {
            char text[96];
            // The %g format drops trailing zeros and keeps six significant digits, so a position
            // of 960.0 reads "960" and can be compared as text.
            std::snprintf(text, sizeof text, "%s %d (%g, %g)", phases[static_cast<int>(t.phase)], t.touchId,
                          t.position.x, t.position.y);
            out.emplace_back(text);
        }
        return out;
    }

    UI::UIDocument* document = nullptr;
    MenuXRInputHandler* pointing = nullptr;
    std::vector<std::pair<Engine::SceneObject*, Engine::SceneObject*>> fingers;
};

using States = std::vector<std::string>;

} // namespace

TEST_F(PointingTest, ASegmentTouchesOnlyWhenItReachesThePlane) {
    struct Case {
        const char* name;
        float from, to;
        bool touches;
    };
    // The plane is at z = 0. From -0.5 it is 0.5 away: an end at -0.125 gives a length of 0.375,
    // too short, and an end at 0 gives exactly 0.5, which the inclusive limit accepts. In the last
    // two cases the plane lies behind the direction, at distance -0.25. These values are exact in
    // binary, so the boundary case does not hang on rounding.
    const Case cases[] = {
        {"short of the plane", -0.5f, -0.125f, false},
        {"exactly to the plane", -0.5f, 0.0f, true},
        {"through the plane", -0.5f, 0.25f, true},
        {"pointing away from it", -0.25f, -0.5f, false},
        {"starting behind it", 0.25f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(0, {0.0f, 0.0f}, c.from, c.to);
        Step();
        EXPECT_EQ(pointing->touchActive(), c.touches);
        // Back to rest for one step, so that a touch begun by this case ends and does not carry
        // over into the next.
        Place(0, {0.0f, 0.0f}, -0.5f, -0.25f);
        Step();
    }
    // The direction is at right angles to the plane's normal, so facing is 0 and Raycast returns
    // before it divides.
    fingers[0].first->transform().SetPosition({-0.5f, 0.0f, 0.0f});
    fingers[0].second->transform().SetPosition({0.5f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(pointing->touchActive()) << "a segment along the plane never hits it";
}

TEST_F(PointingTest, TheTouchBeginsMovesByWholePixelsAndEndsWhereItLastStood) {
    Place(0, {0.0f, 0.0f}, -0.5f, 0.25f);
    // The panel's centre: both fractions are 0.5, giving 1920 / 2 and 1080 / 2.
    EXPECT_EQ(Step(), (States{"Began 0 (960, 540)"}));
    // 0.0004 m is 0.4 pixel; 960.4 still rounds to 960, so nothing is queued and the last position
    // stays 960.
    Place(0, {0.0004f, 0.0f}, -0.5f, 0.25f);
    EXPECT_EQ(Step(), States{}) << "less than half a panel pixel";
    // 960.6 rounds to 961, so one move is queued. It carries the unrounded position.
    Place(0, {0.0006f, 0.0f}, -0.5f, 0.25f);
    const States moved = Step();
    ASSERT_EQ(moved.size(), 1u);
    // Just the beginning is compared, because float arithmetic may leave more digits after 960.6.
    EXPECT_EQ(moved[0].rfind("Moved 0 (960.6", 0), 0u) << moved[0];
    // x is (0.3 + 0.96) / 1.92 * 1920 = 1260. y = -0.8 lies below the bounds' -0.54, so its
    // fraction is clamped to 1.
    Place(0, {0.3f, -0.8f}, -0.5f, 0.25f);
    EXPECT_EQ(Step(), (States{"Moved 0 (1260, 1080)"})) << "below the bottom edge: y = 1080";
    // Both coordinates are clamped to 0, yet the touch goes on, because the plane decides a hit
    // and not the rectangle.
    Place(0, {-2.0f, 0.9f}, -0.5f, 0.25f);
    EXPECT_EQ(Step(), (States{"Moved 0 (0, 0)"})) << "beyond the top left corner";
    // The finger draws back in front of the centre, but the touch ends at the corner, the last
    // position it reported.
    Place(0, {0.0f, 0.0f}, -0.5f, -0.25f);
    EXPECT_EQ(Step(), (States{"Ended 0 (0, 0)"}));
    Place(0, {0.0f, 0.0f}, -0.5f, 0.25f);
    EXPECT_EQ(Step(), (States{"Began 1 (960, 540)"})) << "each touch has the next id";
}

TEST_F(PointingTest, OfTwoFingersTheFirstInTheArrayOwnsTheTouchUntilItLeaves) {
    // 0.48 m to either side of the centre is 480 pixels, so the fingers stand at x = 480 and x =
    // 1440.
    Place(0, {-0.48f, 0.0f}, -0.5f, 0.25f);
    Place(1, {0.48f, 0.0f}, -0.5f, 0.25f);
    EXPECT_EQ(Step(), (States{"Began 0 (480, 540)"}));
    // Finger 0 is handled first and ends its touch; finger 1, next in the same loop, finds none
    // active and begins its own.
    Place(0, {-0.48f, 0.0f}, -0.5f, -0.25f);
    EXPECT_EQ(Step(), (States{"Ended 0 (480, 540)", "Began 1 (1440, 540)"})) << "the later finger takes over at once";
    // Finger 1 now owns the touch, so finger 0 is skipped before its segment is even tested.
    Place(0, {-0.48f, 0.0f}, -0.5f, 0.25f);
    EXPECT_EQ(Step(), States{}) << "the owner alone counts";
    // Finger 0 is passed over while the touch is still active, and only then does finger 1 end it.
    // Nothing is left in this pass to begin another, so finger 0 starts in the next step without
    // having moved.
    Place(1, {0.48f, 0.0f}, -0.5f, -0.25f);
    EXPECT_EQ(Step(), (States{"Ended 1 (1440, 540)"})) << "the earlier finger waits for the next frame";
    EXPECT_EQ(Step(), (States{"Began 2 (480, 540)"}));
}

TEST_F(PointingTest, ThePanelMapsEveryScreenPositionToTheTouchAndTheDebugMarkerFollowsIt) {
    // The marker is made and moved inside ScreenToPanel, so the mapping calls below also bring it
    // up to date.
    pointing->SetShowDebugGizmo(true);
    Place(0, {0.0f, 0.0f}, -0.5f, 0.25f);
    Step();
    const auto& settings = *document->panelSettings();
    // Two unlike positions, the second with a negative x, give the same answer, which shows that
    // the argument plays no part.
    EXPECT_EQ(settings.ScreenToPanelPosition({5.0f, 7.0f}), Vector2(960.0f, 540.0f));
    EXPECT_EQ(settings.ScreenToPanelPosition({-100.0f, 3000.0f}), Vector2(960.0f, 540.0f));
    UI::VisualElement* root = document->rootVisualElement();
    // The document has no tree of its own here, so the marker is the root's one child.
    ASSERT_EQ(root->childCount(), 1);
    UI::VisualElement& marker = *root->ElementAt(0);
    EXPECT_EQ(marker.display(), UI::DisplayStyle::Flex);
    EXPECT_EQ(marker.style().left, 960.0f);
    EXPECT_EQ(marker.style().top, 540.0f);
    EXPECT_EQ(marker.pickingMode(), UI::PickingMode::Ignore);
    EXPECT_FALSE(marker.focusable());
    Place(0, {0.0f, 0.0f}, -0.5f, -0.25f);
    Step();
    // Called for its side effect: the marker's display follows the touch only when a mapping is
    // asked for.
    settings.ScreenToPanelPosition({});
    EXPECT_EQ(marker.display(), UI::DisplayStyle::None) << "hidden without a touch";
    EXPECT_EQ(root->childCount(), 1) << "made once";
    // Disabling installs an empty mapping on the settings that OnEnable had changed.
    pointing->SetEnabled(false);
    EXPECT_FALSE(settings.hasCustomMapping()) << "a disabled handler maps nothing";
}

// ---------------------------------------------------------------------------------------------------
// The hand pose.
namespace {

class HandPoseTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* hand = Engine::SceneObject::Create("Hand");
        // Stays inactive, so that a test can set the tracking level before OnEnable reads it.
        hand->SetActive(false);
        driver = hand->AddComponent<Engine::TrackedPoseDriver>();
        driver->SetPoseSource(Engine::XRNode::LeftHand);
        provider = hand->AddComponent<HandTrackingPoseProvider>();
        provider->SetTrackedPoseDriver(driver);
        provider->SetInputSource(Verrin::Input::InputSource::LeftHand);
        provider->SetHandTrackingInput(tracking);
        Verrin::Input::HandTrackingData& left = tracking->data[Verrin::Input::InputSource::LeftHand];
        // The provider passes on position and rotation; the scale of 1 is not part of the pose it
        // gives.
        left.RootPose() = Verrin::Common::PoseScale({0.1f, 1.2f, 0.3f}, Engine::Quaternion::Euler(0, 90, 0), 1.0f);
        left.SetIsTracked(true);
        handObject = hand;
    }

    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking =
        std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    Engine::TrackedPoseDriver* driver = nullptr;
    HandTrackingPoseProvider* provider = nullptr;
    Engine::SceneObject* handObject = nullptr;
};

} // namespace

TEST_F(HandPoseTest, TheTrackedHandDrivesThePoseWhileHandTrackingRunsForIt) {
    // Written straight into the scripted levels before activation. The provider has not subscribed
    // yet, so it can learn this level only by asking in OnEnable.
    tracking->levels[Verrin::Input::InputSource::LeftHand] = Verrin::Input::HandTrackingLevel::High;
    handObject->SetActive(true);
    EXPECT_EQ(driver->poseProviderComponent(), provider) << "the current level applies at once";
    // The driver takes the pose from its provider as the frame runs, so the transform is checked
    // after it.
    Frames(1);
    EXPECT_EQ(handObject->transform().localPosition(), Vector3(0.1f, 1.2f, 0.3f));

    // This change reaches the provider's listener as well, which drops it because the source is
    // not its own hand.
    tracking->SetLevel(Verrin::Input::InputSource::RightHand, Verrin::Input::HandTrackingLevel::None);
    EXPECT_EQ(driver->poseProviderComponent(), provider) << "the other hand's level is not this one's";
    tracking->SetLevel(Verrin::Input::InputSource::LeftHand, Verrin::Input::HandTrackingLevel::None);
    EXPECT_EQ(driver->poseProviderComponent(), nullptr) << "controllers: the driver's own device";
    // Lost ranks above None, so the provider is attached again. Whether there is a pose is then
    // decided for each call by the validity and tracked flags.
    tracking->SetLevel(Verrin::Input::InputSource::LeftHand, Verrin::Input::HandTrackingLevel::Lost);
    EXPECT_EQ(driver->poseProviderComponent(), provider);
}

TEST_F(HandPoseTest, AnUntrackedOrInvalidHandGivesNoPose) {
    struct Case {
        const char* name;
        bool valid, tracked;
        bool pose;
    };
    // Each failing case clears one of the two flags and keeps the other, which shows that both are
    // needed.
    for (const Case& c : {Case{"tracked", true, true, true}, Case{"not tracked", true, false, false},
                          Case{"invalid", false, true, false}}) {
        SCOPED_TRACE(c.name);
        tracking->valid[Verrin::Input::InputSource::LeftHand] = c.valid;
        tracking->data[Verrin::Input::InputSource::LeftHand].SetIsTracked(c.tracked);
        Engine::Pose pose;
        // Called directly on an inactive object: the method reads the input service and needs no
        // subscription or driver.
        const Engine::PoseDataFlags flags = provider->GetPoseFromProvider(pose);
        EXPECT_EQ(flags, c.pose ? (Engine::PoseDataFlags::Position | Engine::PoseDataFlags::Rotation)
                                : Engine::PoseDataFlags::NoData);
        EXPECT_EQ(pose.position, c.pose ? Vector3(0.1f, 1.2f, 0.3f) : Vector3::zero());
    }
}

// ---------------------------------------------------------------------------------------------------
// Input glyphs.
namespace {

using FakeLastUsed = Verrin::WildWeave::Testing::TestLastUsedInputDevice;

// Knows a glyph for a single action, "Cancel", and picks it by the device's gamepad flag at the
// time of the call. A label's sprite therefore follows a switch of device only if the label asks
// again.
class FakeBindingInfo final : public Verrin::WildWeave::IInputActionBindingInfo {
public:
    explicit FakeBindingInfo(const FakeLastUsed& device) : _device(device) {}
    // The label asks through the Engine::InputAction overload below, so this one and the two
    // binding path lookups just decline.
    bool TryGetInputActionSprite(const Verrin::Input::IInputAction&, std::string&) const override { return false; }
    bool TryGetInputActionSpriteVanticInput(const Engine::InputAction& action, std::string& sprite) const override {
        if (action.name() != "Cancel") return false;
        sprite = _device.gamepad ? "pad-east" : "key-escape";
        return true;
    }
    bool TryGetBindingPath(const Verrin::Input::IInputAction&, std::string&) const override { return false; }
    bool TryGetBindingPathVanticInput(const Engine::InputAction&, std::string&) const override { return false; }

private:
    // Not owned: the device has to live as long as this object is asked for glyphs.
    const FakeLastUsed& _device;
};

class GlyphTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::InputSystem::Reset();
        // Needed before a document is read, because the tree's "MenuInputLabel" entries are
        // created through the registered type.
        RegisterMenuInputFieldTables();
        auto actions = std::make_shared<Engine::InputActionAsset>();
        Engine::InputActionMap& ui = actions->AddActionMap("UI");
        // The actions need no bindings, as the label looks them up by path and the fake answers by
        // name.
        ui.AddAction("Cancel");
        ui.AddAction("Submit");
        Engine::InputSystem::SetActions(actions);
    }
    void TearDown() override {
        Engine::InputSystem::Reset();
        EngineFixture::TearDown();
    }
    // The menu document read from a file's tree, with the injection component.
    UI::UIDocument* MakeDocument(const std::shared_ptr<Engine::DI::DiContainer>& container) {
        // The three labels cover the three ways a refresh can go: a known glyph, an action without
        // a glyph, and a path that names no action.
        const auto asset = UI::VisualTreeAsset::FromJson("glyphs", R"({"elements": [
            {"type": "MenuInputLabel", "name": "back-glyph", "attributes": {"input-action-reference": "UI/Cancel"}},
            {"type": "MenuInputLabel", "name": "submit-glyph", "attributes": {"input-action-reference": "UI/Submit"}},
            {"type": "MenuInputLabel", "name": "lost-glyph", "attributes": {"input-action-reference": "UI/Nothing"}}]})");
        EXPECT_NE(asset, nullptr);
        Engine::SceneObject* menu = Engine::SceneObject::Create("Menu");
        menu->SetActive(false);
        // Added and given its tree before the injecting component, whose Awake looks for labels
        // under the finished root.
        auto* document = menu->AddComponent<UI::UIDocument>();
        document->SetVisualTreeAsset(asset);
        menu->AddComponent<InjectIntoMenuInputLabel>()->SetContainer(container);
        // Awake runs on activation, so the labels are already injected when the document is
        // returned.
        menu->SetActive(true);
        return document;
    }
    static std::string Sprite(UI::UIDocument* document, const char* name) {
        return document->rootVisualElement()->Q<MenuInputLabel>(name)->sprite();
    }
};

} // namespace

TEST_F(GlyphTest, EachLabelShowsItsActionsGlyphForTheDeviceUsedLast) {
    auto device = std::make_shared<FakeLastUsed>();
    auto container = Engine::DI::DiContainer::Create();
    // Both services are optional for the label, so leaving out a binding raises no error and
    // simply gives it null.
    container->Bind<Verrin::WildWeave::LastUsedInputDevice>().FromInstance(device);
    container->Bind<Verrin::WildWeave::IInputActionBindingInfo>().FromInstance(std::make_shared<FakeBindingInfo>(*device));
    UI::UIDocument* document = MakeDocument(container);
    // No device change has happened yet; this sprite comes from the refresh at the end of Init.
    EXPECT_EQ(Sprite(document, "back-glyph"), "key-escape") << "at once";
    EXPECT_EQ(Sprite(document, "submit-glyph"), "") << "no glyph known: unchanged";
    EXPECT_EQ(Sprite(document, "lost-glyph"), "");
    // The fake now answers with the gamepad glyph, and the label shows it only if the group change
    // reached its listener.
    device->Use(true);
    EXPECT_EQ(Sprite(document, "back-glyph"), "pad-east");
    auto* label = document->rootVisualElement()->Q<MenuInputLabel>("back-glyph");
    // Keeps the label alive after it leaves the tree, so that its sprite can still be read below.
    const auto kept = std::static_pointer_cast<MenuInputLabel>(label->self());
    label->RemoveFromHierarchy();
    // A label still subscribed would go back to "key-escape" here; the detach callback has ended
    // the subscription.
    device->Use(false);
    EXPECT_EQ(kept->sprite(), "pad-east") << "a detached label follows no more";
}

TEST_F(GlyphTest, WithoutTheServicesTheGlyphStaysAsItIs) {
    // The empty container gives two null services, so Init returns before it subscribes.
    UI::UIDocument* document = MakeDocument(Engine::DI::DiContainer::Create());
    EXPECT_EQ(Sprite(document, "back-glyph"), "");
    auto device = std::make_shared<FakeLastUsed>();
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::WildWeave::LastUsedInputDevice>().FromInstance(device);
    document = MakeDocument(container);
    // The label did subscribe this time, but its refresh returns at once for want of binding info.
    device->Use(true);
    EXPECT_EQ(Sprite(document, "back-glyph"), "") << "no binding info";
}

} // namespace MenuInputTests
