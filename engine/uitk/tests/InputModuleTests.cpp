// The input module: the project-wide "UI" actions and the touch screens reach the shown panels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/UIInputModule.h"
#include "engine/uitk/VisualTreeAsset.h"

namespace InputModuleTests {

using namespace Engine::UIElements;
using Engine::InputActionType;
using Engine::InputSystem;
using Engine::Key;
using Engine::SceneObject;
using Engine::TouchPhase;
using Engine::Vector2;

// Sets up a keyboard, a mouse and a touch screen on a clean input system. The tests queue device
// input and then run frames; input reaches the documents only while a frame runs.
class InputModuleTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        // Input state is global, so it is cleared before the devices are added and again on
        // teardown, which keeps actions and held keys from passing between tests.
        InputSystem::Reset();
        keyboard = &InputSystem::AddDevice<Engine::Keyboard>();
        mouse = &InputSystem::AddDevice<Engine::Mouse>();
        screen = &InputSystem::AddDevice<Engine::Touchscreen>();
    }
    void TearDown() override {
        InputSystem::Reset();
        EngineTesting::EngineFixture::TearDown();
    }

    // The project-wide actions with a "UI" map as a game sets them up.
    Engine::InputActionMap& SetUIActions(bool enable = true) {
        auto asset = std::make_shared<Engine::InputActionAsset>();
        Engine::InputActionMap& ui = asset->AddActionMap("UI");
        // Navigation has two sources, the four arrow keys combined into one vector and the
        // gamepad's left stick.
        ui.AddAction("Navigate", InputActionType::Value)
            .AddVector2Composite("<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow")
            .AddBinding("<Gamepad>/leftStick");
        ui.AddAction("Submit").AddBinding("<Keyboard>/enter");
        ui.AddAction("Cancel").AddBinding("<Keyboard>/escape");
        ui.AddAction("Point", InputActionType::PassThrough).AddBinding("<Mouse>/position");
        ui.AddAction("Click").AddBinding("<Mouse>/leftButton");
        ui.AddAction("RightClick").AddBinding("<Mouse>/rightButton");
        ui.AddAction("MiddleClick").AddBinding("<Mouse>/middleButton");
        ui.AddAction("ScrollWheel", InputActionType::PassThrough).AddBinding("<Mouse>/scroll");
        // The map is enabled before it is handed over. Passing false leaves it complete but
        // inactive, which one of the setups further down relies on.
        if (enable) ui.Enable();
        InputSystem::SetActions(asset);
        return ui;
    }

    // A shown document of the named buttons, one under the other (each 24 high, the panel's width).
    UIDocument& Document(std::vector<std::string> buttons, std::shared_ptr<PanelSettings> settings = nullptr) {
        std::vector<TemplateNode> nodes;
        for (auto& name : buttons) nodes.push_back(TemplateNode{"Button", name, {}, {{"text", name}}, {}, {}, {}});
        auto* document = SceneObject::Create("Document")->AddComponent<UIDocument>();
        // Disabled while it is configured, so that the settings and the template are both in place
        // when enabling builds the tree.
        document->SetEnabled(false);
        if (settings) document->SetPanelSettings(settings);
        document->SetVisualTreeAsset(std::make_shared<VisualTreeAsset>("Buttons", std::move(nodes)));
        document->SetEnabled(true);
        return *document;
    }
    // The name must belong to a button of an enabled document: neither a missing root nor a failed
    // lookup is checked here.
    static Button& ButtonOf(UIDocument& document, const char* name) { return *document.rootVisualElement()->Q<Button>(name); }

    // Records the pointer events that reach an element.
    static void Record(VisualElement& e, std::vector<std::string>& log) {
        // Positions are written as whole numbers, with the fraction cut off. The log is held by
        // reference, so it has to live as long as events can still reach the element.
        e.RegisterCallback<PointerDownEvent>(Engine::Delegate<void(PointerDownEvent&)>::FromLambda(&e, [&log](PointerDownEvent& ev) {
            log.push_back("down " + std::to_string(static_cast<int>(ev.position.x)) + "," + std::to_string(static_cast<int>(ev.position.y)));
        }));
        e.RegisterCallback<PointerMoveEvent>(Engine::Delegate<void(PointerMoveEvent&)>::FromLambda(&e, [&log](PointerMoveEvent& ev) {
            log.push_back("move " + std::to_string(static_cast<int>(ev.position.x)) + "," + std::to_string(static_cast<int>(ev.position.y)));
        }));
        e.RegisterCallback<PointerUpEvent>(Engine::Delegate<void(PointerUpEvent&)>::FromLambda(&e, [&log](PointerUpEvent& ev) {
            log.push_back("up " + std::to_string(static_cast<int>(ev.position.x)) + "," + std::to_string(static_cast<int>(ev.position.y)));
        }));
    }

    void Touch(int32_t id, TouchPhase phase, Vector2 position) {
        // Only queues the state. Several calls before one frame stay separate events, handled in
        // the order they were queued.
        Engine::TouchState s;
        s.touchId = id;
        s.phase = phase;
        s.position = position;
        screen->QueueState(s);
    }
    void Tap(Engine::Key key) {
        keyboard->SetKey(key, true);
        // The press and the release each get a frame of their own, so the next tap of the same key
        // counts as a new press.
        Frames(1);
        keyboard->SetKey(key, false);
        Frames(1);
    }
    // Gives an empty string when nothing is focused. The document must be enabled, since its panel
    // is used unchecked.
    static std::string Focused(UIDocument& document) {
        VisualElement* f = document.panel()->focusController().focusedElement();
        return f != nullptr ? f->name() : "";
    }

    // Set again for every test in SetUp; the devices themselves belong to the input system.
    Engine::Keyboard* keyboard = nullptr;
    Engine::Mouse* mouse = nullptr;
    Engine::Touchscreen* screen = nullptr;
};

// The default mapping: screen y up from the bottom, the panel's y down from the top (1920 x 1080 both).
Vector2 Screen(float panelX, float panelY) { return {panelX, 1080.0f - panelY}; }

TEST_F(InputModuleTest, QueuedTouchesReachAButtonAsPointerDownMoveAndUpAndClickIt) {
    SetUIActions();
    UIDocument& document = Document({"Play", "Quit"});
    Button& play = ButtonOf(document, "Play");
    std::vector<std::string> log;
    Record(play, log);

    struct Case {
        const char* name;
        // The outer list holds frames and the inner one the touches queued before that frame. An
        // empty inner list is a frame in which the finger rests, and it must produce no event.
        std::vector<std::vector<std::pair<TouchPhase, Vector2>>> frames;
        std::vector<std::string> events;
        uint32_t clicks;
    };
    // A finger has no position before it lands, so a move to the spot comes before each down. In
    // the third case y = 30 is over "Quit", which spans 24 to 48, so "Play" sees neither the later
    // move nor the release and is not clicked.
    const Case cases[] = {
        {"down, move and up in one frame",
         {{{TouchPhase::Began, Screen(50, 10)}, {TouchPhase::Moved, Screen(60, 12)}, {TouchPhase::Ended, Screen(60, 12)}}},
         {"move 50,10", "down 50,10", "move 60,12", "up 60,12"},
         1},
        {"a frame each, standing still between",
         {{{TouchPhase::Began, Screen(50, 10)}}, {}, {{TouchPhase::Moved, Screen(70, 10)}}, {{TouchPhase::Ended, Screen(70, 10)}}},
         {"move 50,10", "down 50,10", "move 70,10", "up 70,10"},
         1},
        {"lifted over another button", {{{TouchPhase::Began, Screen(50, 10)}}, {{TouchPhase::Moved, Screen(50, 30)}, {TouchPhase::Ended, Screen(50, 30)}}},
         {"move 50,10", "down 50,10"},
         0},
        {"cancelled", {{{TouchPhase::Began, Screen(50, 10)}}, {{TouchPhase::Canceled, Screen(50, 10)}}}, {"move 50,10", "down 50,10"}, 0},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The button is shared by all cases and its count only grows, so each case compares the
        // difference.
        const uint32_t before = play.clickCount();
        for (const auto& frame : c.frames) {
            for (const auto& [phase, at] : frame) Touch(id, phase, at);
            Frames(1);
        }
        // A fresh id makes each case a new finger and not a continuation of the last one.
        ++id;
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(play.clickCount() - before, c.clicks);
    }
    // A press that ended elsewhere left nothing behind: a lone release over the button clicks nothing.
    Touch(9, TouchPhase::Began, Screen(50, 30));
    Frames(1);
    // Pressed on "Quit" at y = 30 and released over "Play" at y = 10, so neither is clicked. The
    // total of 2 comes from the first two cases.
    Touch(9, TouchPhase::Ended, Screen(50, 10));
    Frames(1);
    EXPECT_EQ(ButtonOf(document, "Quit").clickCount(), 0u);
    EXPECT_EQ(play.clickCount(), 2u);
}

TEST_F(InputModuleTest, NavigationFromTheUIMapMovesTheFocusOncePerPressAndSubmitsTheFocusedButton) {
    SetUIActions();
    UIDocument& document = Document({"A", "B", "C"});
    // Gives navigation its starting point, so one move down leads to "B".
    ButtonOf(document, "A").Focus();
    std::vector<std::string> cancelled;
    document.rootVisualElement()->RegisterCallback<NavigationCancelEvent>(
        Engine::Delegate<void(NavigationCancelEvent&)>::FromLambda(this, [&](NavigationCancelEvent& e) { cancelled.push_back(e.target()->name()); }));

    keyboard->SetKey(Key::DownArrow, true);
    Frames(3); // held: one move, no repeat
    EXPECT_EQ(Focused(document), "B");
    keyboard->SetKey(Key::DownArrow, false);
    // The release needs its own frame; otherwise the tap that follows would look like the same key
    // still held.
    Frames(1);
    Tap(Key::DownArrow);
    EXPECT_EQ(Focused(document), "C");
    Tap(Key::UpArrow);
    EXPECT_EQ(Focused(document), "B");

    // A gamepad stick held down, then turned while held: each direction once.
    auto& pad = InputSystem::AddDevice<Engine::Gamepad>();
    // A negative y points down. Two frames at the same value move the focus once, from "B" to "C".
    pad.SetStick(Engine::GamepadStick::Left, {0.0f, -0.9f});
    Frames(2);
    EXPECT_EQ(Focused(document), "C");
    // The stick swings straight to the other side without resting at the centre, and the new
    // direction still counts as a new move.
    pad.SetStick(Engine::GamepadStick::Left, {0.0f, 0.9f});
    Frames(2);
    EXPECT_EQ(Focused(document), "B");
    pad.SetStick(Engine::GamepadStick::Left, {0.0f, 0.3f}); // short of the press point
    Frames(1);
    pad.SetStick(Engine::GamepadStick::Left, {0.0f, 0.0f});
    Frames(1);
    // Had 0.3 counted as another push up, the focus would now be on "A".
    EXPECT_EQ(Focused(document), "B");

    Tap(Key::Enter);
    EXPECT_EQ(ButtonOf(document, "B").clickCount(), 1u);
    EXPECT_EQ(ButtonOf(document, "A").clickCount(), 0u);
    Tap(Key::Escape);
    // The cancel event is aimed at the focused button and heard at the root on its way up, so the
    // target's name is "B".
    EXPECT_EQ(cancelled, std::vector<std::string>{"B"});

    // The panel that has the focus takes it, not the one shown over it; with no focus, the topmost.
    UIDocument& over = Document({"X", "Y"});
    // The second document is shown later and lies on top, but has no focus. The move goes to the
    // first one, from "B" to "C".
    Tap(Key::DownArrow);
    EXPECT_EQ(Focused(document), "C");
    EXPECT_EQ(Focused(over), "");
    // Takes the focus away from the lower panel, so the Enter that follows no longer clicks "C".
    document.panel()->focusController().SwitchFocus(nullptr);
    Tap(Key::Enter);
    EXPECT_EQ(ButtonOf(document, "C").clickCount(), 0u);
    // Once the upper panel has the focus, the same key clicks its button.
    ButtonOf(over, "X").Focus();
    Tap(Key::Enter);
    EXPECT_EQ(ButtonOf(over, "X").clickCount(), 1u);
}

TEST_F(InputModuleTest, WithoutAnEnabledUIMapNothingReachesThePanels) {
    // Each entry is a different way of having no active "UI" map. The second is the subtle one: an
    // enabled Submit action bound to Enter does not count when its map has another name.
    const std::vector<std::pair<const char*, std::function<void()>>> setups = {
        {"no project-wide actions", [] {}},
        {"actions without a UI map",
         [] {
             auto asset = std::make_shared<Engine::InputActionAsset>();
             asset->AddActionMap("DesktopUser").AddAction("Submit").AddBinding("<Keyboard>/enter");
             asset->Enable();
             InputSystem::SetActions(asset);
         }},
        {"a disabled UI map", [this] { SetUIActions(false); }},
        {"a UI map disabled after use", [this] { SetUIActions().Disable(); }},
    };
    for (const auto& [name, setup] : setups) {
        SCOPED_TRACE(name);
        // Clears the actions of the round before, so the entry that sets nothing up really starts
        // with none.
        InputSystem::SetActions(nullptr);
        setup();
        UIDocument& document = Document({"A", "B"});
        // Focus set from code works without the map. It makes the check meaningful, because Enter
        // would click "A" if the key got through.
        ButtonOf(document, "A").Focus();
        std::vector<std::string> log;
        Record(ButtonOf(document, "A"), log);
        Tap(Key::DownArrow);
        Tap(Key::Enter);
        // The mouse and the finger both aim at y = 10, inside "A", so an event that got through
        // would show in the log or the click count.
        mouse->MoveTo(Screen(10, 10));
        mouse->SetButton(Engine::MouseButton::Left, true);
        Frames(1);
        mouse->SetButton(Engine::MouseButton::Left, false);
        Touch(0, TouchPhase::Began, Screen(10, 10));
        // Touches have no binding in the map, yet they too are held back until an enabled "UI" map
        // exists.
        Touch(0, TouchPhase::Ended, Screen(10, 10));
        Frames(1);
        EXPECT_EQ(Focused(document), "A");
        EXPECT_EQ(ButtonOf(document, "A").clickCount(), 0u);
        EXPECT_TRUE(log.empty());
        // Removes this round's document, and the frame after lets that take effect before the next
        // round shows a new one.
        Engine::Object::Destroy(&document.sceneObject());
        Frames(1);
    }
}

TEST_F(InputModuleTest, AWorldSpacePanelsReplacedMappingDecidesWhereATouchLands) {
    SetUIActions();
    UIDocument& overlay = Document({"Overlay"});
    auto world = std::make_shared<PanelSettings>();
    world->SetRenderMode(PanelRenderMode::WorldSpace);
    // Both panels are shown at once and react to the same touches, each through its own mapping.
    UIDocument& menu = Document({"Play", "Settings"}, world);
    std::vector<std::string> log;
    Record(ButtonOf(menu, "Settings"), log);

    // Without a mapping a world panel has no screen position: only the overlay takes the touch.
    Touch(0, TouchPhase::Began, Screen(5, 5));
    Touch(0, TouchPhase::Ended, Screen(5, 5));
    Frames(1);
    EXPECT_EQ(ButtonOf(overlay, "Overlay").clickCount(), 1u);
    EXPECT_EQ(ButtonOf(menu, "Play").clickCount(), 0u);

    // A finger ray's mapping: wherever the touch is on the screen, it lands where the finger points.
    Vector2 pointedAt(300, 30);
    std::vector<Vector2> asked;
    // Reads the pointed-at position by reference at the time of each call, so changing the
    // variable between frames moves the finger. The requests are recorded to check what the
    // mapping is asked.
    world->SetScreenToPanelSpace(PanelSettings::ScreenToPanel::FromLambda(this, [&](Vector2 s) {
        asked.push_back(s);
        return pointedAt;
    }));
    Touch(1, TouchPhase::Began, Screen(5, 5));
    Frames(1);
    // Changed before the frame that handles the two queued touches, so the move and the release
    // both land on (310, 31), still inside "Settings" at 24 to 48.
    pointedAt = Vector2(310, 31);
    Touch(1, TouchPhase::Moved, Screen(6, 5));
    Touch(1, TouchPhase::Ended, Screen(6, 5));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"move 300,30", "down 300,30", "move 310,31", "up 310,31"}));
    EXPECT_EQ(ButtonOf(menu, "Settings").clickCount(), 1u);
    EXPECT_EQ(ButtonOf(overlay, "Overlay").clickCount(), 2u); // every panel the touch picks takes it
    // The landing touch logs a move and a down but asks for its position once. With the later move
    // and the release that makes three requests for four logged events.
    ASSERT_EQ(asked.size(), 3u); // once per event
    EXPECT_EQ(asked.front(), Screen(5, 5));

    // Pointing off the panel ("not on the panel"): nothing there is touched.
    log.clear();
    // A mapping reports "no point on the panel" with a value that is not a finite number, the same
    // answer a world panel gives without any mapping.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    pointedAt = Vector2(nan, nan);
    Touch(2, TouchPhase::Began, Screen(5, 5));
    Touch(2, TouchPhase::Ended, Screen(5, 5));
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ButtonOf(menu, "Settings").clickCount(), 1u);
}

TEST_F(InputModuleTest, TheMousePointsClicksAndScrollsThroughTheUIMap) {
    SetUIActions();
    UIDocument& document = Document({"A", "B"});
    Button& b = ButtonOf(document, "B");
    std::vector<std::string> log;
    Record(b, log);
    std::vector<int> buttons;
    std::vector<float> wheel;
    // The shared recorder leaves out which button was pressed, so a second callback collects it: 0
    // for the left and 1 for the right.
    b.RegisterCallback<PointerDownEvent>(Engine::Delegate<void(PointerDownEvent&)>::FromLambda(this, [&](PointerDownEvent& e) { buttons.push_back(e.button); }));
    b.RegisterCallback<WheelEvent>(Engine::Delegate<void(WheelEvent&)>::FromLambda(this, [&](WheelEvent& e) { wheel.push_back(e.delta.y); }));

    mouse->MoveTo(Screen(20, 30));
    Frames(1); // the first reading only places the pointer
    EXPECT_TRUE(log.empty());
    // The second reading differs from the first, and this change is what sends the first move
    // event, to "B" at 24 to 48.
    mouse->MoveTo(Screen(25, 30));
    Frames(1);
    mouse->SetButton(Engine::MouseButton::Left, true);
    Frames(1);
    mouse->SetButton(Engine::MouseButton::Left, false);
    // The left release and the right press fall into the same frame. The log shows the release
    // first, so the two presses do not overlap.
    mouse->SetButton(Engine::MouseButton::Right, true);
    Frames(1);
    mouse->SetButton(Engine::MouseButton::Right, false);
    // Scrolling shares its frame with the right release, and both must arrive.
    mouse->Scroll({0, 2});
    Frames(1);
    // The first move comes from the mouse itself. Each press then adds a move at the unchanged
    // position ahead of its down, while a release adds none, which makes seven entries.
    EXPECT_EQ(log, (std::vector<std::string>{"move 25,30", "move 25,30", "down 25,30", "up 25,30", "move 25,30", "down 25,30", "up 25,30"}));
    EXPECT_EQ(buttons, (std::vector<int>{0, 1}));
    // The sign is turned around on the way: a scroll of 2 on the device arrives as a delta of -2.
    EXPECT_EQ(wheel, std::vector<float>{-2.0f}); // scrolling up scrolls towards the top
    // The left and the right button each complete a press and release on "B", and both count as
    // clicks.
    EXPECT_EQ(b.clickCount(), 2u);
}

} // namespace InputModuleTests
