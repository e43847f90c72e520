/*
 * Feeds one frame's input to the UI panels. A pass collects the shown panels, then sends
 * navigation, the mouse and the touches in that order, and drops the collection at the end. What
 * must outlast a pass is kept in ModuleState: the held direction, the last mouse position, and for
 * each pointer the panels it hovers and those it pressed. Panels are held there by weak pointers
 * and locked at each use, since a handler may destroy one in the middle of a pass.
 */
#include "engine/uitk/UIInputModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

namespace {

void RunModule() { UIInputModule::Process(); }

using PanelList = std::vector<std::weak_ptr<Panel>>;

// What one pointer (the mouse, or one touch) left in the panels.
struct PointerTrack {
    int32_t deviceId = 0; // 0: the mouse
    int32_t touchId = 0;
    // Panels the pointer was over at its last down, up or move. They still get the next move after
    // the pointer has gone elsewhere, which lets them end their hover.
    PanelList over;
    // Indexed by button: the panels that took its down and are owed the matching up, even if the
    // release happens outside them.
    PanelList pressed[3];
};

struct ModuleState {
    FrameLoopHook hook{InputFrameLoopSteps::InputUpdate, Action::From(&RunModule)};
    PointerTrack mouse;
    std::vector<PointerTrack> touches;
    Vector2 lastPoint;
    bool hasPoint = false;
    // Direction of the previous pass; a move is sent only when the new one differs.
    NavigationDirection held = NavigationDirection::None;
    PanelList shown; // this pass's, topmost last
};
ModuleState& M() { return EngineState::Get<ModuleState>(TeardownRank::SceneContent); }

// Every ordered comparison with NaN is false, so no rectangle test that needs its comparisons to
// hold finds this point inside.
Vector2 Nowhere() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
}

// An expired entry locks to null and so does not match the live panel the callers pass.
bool Contains(const PanelList& list, const std::shared_ptr<Panel>& panel) {
    return std::any_of(list.begin(), list.end(), [&](const std::weak_ptr<Panel>& w) { return w.lock() == panel; });
}

enum class PointerKind { Down, Up, Move, Wheel, Cancel };

// Sends one pointer event to the shown panels it picks and to the ones the pointer holds.
void SendPointer(PointerTrack& track, PointerKind kind, Vector2 screen, int32_t button, Vector2 wheel = {}) {
    ModuleState& m = M();
    PanelList picked;
    const PanelList shown = m.shown; // a handler may show another document
    // Only the index into the three press lists is clamped; the panels receive the button number
    // as it came in.
    const std::size_t b = static_cast<std::size_t>(std::clamp(button, 0, 2));
    for (const auto& w : shown) {
        auto panel = w.lock();
        if (!panel) continue;
        const bool cancel = kind == PointerKind::Cancel;
        const Vector2 at = cancel ? Nowhere() : panel->panelSettings()->ScreenToPanelPosition(screen);
        // Comes before the pick because handlers that ran for an earlier panel or event may have
        // changed this tree.
        panel->Layout();
        const bool hit = !cancel && panel->Pick(at) != nullptr;
        if (hit) picked.push_back(panel);
        switch (kind) {
            case PointerKind::Down:
                if (hit) panel->PointerDownAtPanel(at, button);
                break;
            case PointerKind::Up:
            case PointerKind::Cancel:
                // A cancel has no hit, so it reaches only panels that took the down. They get an
                // up at a point nowhere, which ends the press without landing on an element.
                if (hit || Contains(track.pressed[b], panel)) panel->PointerUpAtPanel(at, button);
                break;
            case PointerKind::Move:
                if (hit || Contains(track.over, panel)) panel->PointerMoveAtPanel(at);
                break;
            case PointerKind::Wheel:
                if (hit) panel->WheelAtPanel(at, wheel);
                break;
        }
    }
    // The lists are replaced after the loop, so the tests inside it see the state before this
    // event. Moving from panel A to panel B sends the move to both, since A is still in the hover
    // list; afterwards the list holds just B.
    if (kind == PointerKind::Down) track.pressed[b] = picked;
    if (kind == PointerKind::Up || kind == PointerKind::Cancel) track.pressed[b].clear();
    // A wheel does not change what is hovered. A cancel keeps the list because Touches calls Leave
    // next, which needs it.
    if (kind != PointerKind::Wheel && kind != PointerKind::Cancel) track.over = std::move(picked);
}

// The pointer leaves every panel it was over.
void Leave(PointerTrack& track) {
    for (auto& w : track.over)
        if (auto panel = w.lock()) panel->PointerMoveAtPanel(Nowhere());
    track.over.clear();
}

// A tie goes to the vertical axis: (0.7, -0.2) gives Right, (0.5, 0.5) gives Up. A zero vector
// would give Down, so the caller asks only while the action is pressed.
NavigationDirection DirectionOf(Vector2 v) {
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? NavigationDirection::Right : NavigationDirection::Left;
    return v.y > 0 ? NavigationDirection::Up : NavigationDirection::Down;
}

void Navigate(const InputActionMap& map) {
    ModuleState& m = M();
    std::shared_ptr<Panel> target;
    // Runs backwards because the topmost panel is last. The shared pointer found here keeps the
    // panel alive through the move, submit and cancel below, whatever their handlers drop.
    for (auto it = m.shown.rbegin(); it != m.shown.rend() && !target; ++it)
        if (auto panel = it->lock(); panel && panel->focusController().focusedElement() != nullptr) target = panel;
    if (!target && !m.shown.empty()) target = m.shown.back().lock();

    NavigationDirection direction = NavigationDirection::None;
    if (const InputAction* navigate = map.FindAction("Navigate"); navigate != nullptr && navigate->IsPressed())
        direction = DirectionOf(navigate->ReadVector2());
    // Right held over three passes moves once; turning to Up moves again. Letting go stores None,
    // so pushing Right afterwards counts as new.
    const bool moved = direction != NavigationDirection::None && direction != m.held;
    // Stored before the return below, so a direction pushed while no panel is shown does not fire
    // late when one appears.
    m.held = direction;
    if (!target) return;
    if (moved) target->NavigateMove(direction);
    if (const InputAction* submit = map.FindAction("Submit"); submit != nullptr && submit->WasPressedThisFrame())
        target->NavigateSubmit();
    if (const InputAction* cancel = map.FindAction("Cancel"); cancel != nullptr && cancel->WasPressedThisFrame())
        target->NavigateCancel();
}

void MousePointer(const InputActionMap& map) {
    ModuleState& m = M();
    const InputAction* point = map.FindAction("Point");
    if (point == nullptr) return;
    const Vector2 at = point->ReadVector2();
    // The first reading only places the pointer: nothing moved yet.
    if (m.hasPoint && at != m.lastPoint) SendPointer(m.mouse, PointerKind::Move, at, 0);
    m.lastPoint = at;
    m.hasPoint = true;
    const char* const buttons[] = {"Click", "RightClick", "MiddleClick"};
    // Buttons come after the move, so hover is up to date at the press. If a button went down and
    // up within one frame, the down is sent first and the up finds its panels in the press list.
    for (int32_t b = 0; b < 3; ++b) {
        const InputAction* click = map.FindAction(buttons[b]);
        if (click == nullptr) continue;
        if (click->WasPressedThisFrame()) SendPointer(m.mouse, PointerKind::Down, at, b);
        if (click->WasReleasedThisFrame()) SendPointer(m.mouse, PointerKind::Up, at, b);
    }
    if (const InputAction* scroll = map.FindAction("ScrollWheel"); scroll != nullptr) {
        const Vector2 delta = scroll->ReadVector2();
        if (delta != Vector2()) SendPointer(m.mouse, PointerKind::Wheel, at, 0, Vector2(delta.x, -delta.y));
    }
}

// Matches on both ids, since touch ids of two screens may coincide. The reference points into the
// vector and holds only until a track is added or erased, so the caller fetches it anew for each
// touch.
PointerTrack& TrackOf(int32_t deviceId, int32_t touchId) {
    auto& tracks = M().touches;
    for (PointerTrack& t : tracks)
        if (t.deviceId == deviceId && t.touchId == touchId) return t;
    tracks.push_back(PointerTrack{deviceId, touchId, {}, {}});
    return tracks.back();
}

void Touches() {
    ModuleState& m = M();
    // Tracks of touch screens that went.
    const auto& devices = InputSystem::devices();
    std::erase_if(m.touches, [&](const PointerTrack& t) {
        return std::none_of(devices.begin(), devices.end(), [&](const auto& d) { return d->deviceId() == t.deviceId; });
    });
    std::vector<std::pair<int32_t, std::vector<Touch>>> changes;
    for (const auto& d : devices)
        if (const auto* screen = dynamic_cast<const Touchscreen*>(d.get()); screen && !screen->changesThisFrame().empty())
            changes.emplace_back(screen->deviceId(), screen->changesThisFrame()); // a handler may add or drop devices
    for (const auto& [deviceId, touches] : changes)
        for (const Touch& touch : touches) {
            PointerTrack& track = TrackOf(deviceId, touch.touchId);
            switch (touch.phase) {
                case TouchPhase::Began: SendPointer(track, PointerKind::Down, touch.position, 0); break;
                case TouchPhase::Moved: SendPointer(track, PointerKind::Move, touch.position, 0); break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    SendPointer(track, touch.phase == TouchPhase::Ended ? PointerKind::Up : PointerKind::Cancel, touch.position, 0);
                    Leave(track);
                    // Has to be the last use of the track, which lives in this vector: erasing
                    // moves the later tracks down over it.
                    std::erase_if(m.touches, [&](const PointerTrack& t) { return &t == &track; });
                    break;
                default: break;
            }
        }
}

} // namespace

void UIInputModule::Process() {
    // Kept through the pass: a handler may replace the project-wide actions.
    const std::shared_ptr<InputActionAsset> actions = InputSystem::actions();
    const InputActionMap* map = actions ? actions->FindActionMap("UI") : nullptr;
    if (map == nullptr || !map->enabled()) return;
    ModuleState& m = M();
    m.shown.clear();
    for (const auto& panel : Panel::LivePanels())
        if (panel->visualTree().display() != DisplayStyle::None) m.shown.push_back(panel);
    Navigate(*map);
    MousePointer(*map);
    Touches();
    m.shown.clear();
}

void UIInputModule::EnsureInstalled() {
    InputSystem::EnsureInstalled();
    M().hook.Ensure();
}

} // namespace Engine::UIElements
