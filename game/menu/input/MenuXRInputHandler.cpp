/*
 * Turns finger segments into touch states. Each Update tests the segments with Raycast, converts a
 * hit with ToPanelPosition and steps a small state machine held in _touchActive,
 * _transformOfActiveTouch and _lastPosition, sending its transitions to the simulated device
 * through Queue. The panel settings call back into ScreenToPanel, which answers with
 * _lastPosition. Awake has to run first, as it makes the device and finds the collider that the
 * rest depends on.
 */
#include "game/menu/input/MenuXRInputHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/uitk/PanelSettings.h"

namespace Verrin::Menu {

namespace UI = Engine::UIElements;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Also works with from above to, which flips an axis: for 0.54 down to -0.54, the value 0.54 gives
// 0 and -0.54 gives 1.
float Fraction(float value, float from, float to) {
    const float extent = to - from;
    if (extent == 0.0f) return 0.0f;
    return std::clamp((value - from) / extent, 0.0f, 1.0f);
}

// Halves to even, as the current rounding mode does by default.
bool SameWholePixel(Vector2 a, Vector2 b) {
    // Compares rounded values, not the distance: 960.4 and 960.6 differ, 959.6 and 960.4 do not.
    return std::nearbyint(a.x) == std::nearbyint(b.x) && std::nearbyint(a.y) == std::nearbyint(b.y);
}

} // namespace

SimulatedTouchscreen* MenuXRInputHandler::simulatedTouchscreen() const {
    if (_simulatedTouchscreenId < 0) return nullptr;
    for (const auto& device : Engine::InputSystem::devices())
        if (device->deviceId() == _simulatedTouchscreenId) return dynamic_cast<SimulatedTouchscreen*>(device.get());
    // A device no longer in the list gives null as well, so callers must test the result.
    return nullptr;
}

void MenuXRInputHandler::Awake() {
    _simulatedTouchscreenId = Engine::InputSystem::AddDevice<SimulatedTouchscreen>("MenuXRTouchscreen").deviceId();
    // Looked up once: a renderer set later changes the panel mapping but not the plane that is
    // tested.
    if (Engine::Renderer* renderer = _worldSpaceUIRenderer.Get())
        _panelCollider = renderer->sceneObject().GetComponent<Engine::BoxCollider>();
}

void MenuXRInputHandler::OnDestroy() {
    if (SimulatedTouchscreen* device = simulatedTouchscreen()) Engine::InputSystem::RemoveDevice(*device);
    _simulatedTouchscreenId = -1;
}

void MenuXRInputHandler::OnEnable() {
    // Only touches and the headset's bindings drive the menu while the fingers press its panel.
    if (Engine::InputActionMap* ui = UIMap()) ui->SetBindingMask({TouchBindingGroup, XRBindingGroup});
    UI::UIDocument* document = _uiDocument.Get();
    if (document == nullptr) return;
    const std::shared_ptr<UI::PanelSettings>& settings = document->panelSettings();
    settings->SetScreenToPanelSpace(UI::PanelSettings::ScreenToPanel::From<&MenuXRInputHandler::ScreenToPanel>(this));
    _mappedSettings = settings;
}

void MenuXRInputHandler::OnDisable() {
    if (Engine::InputActionMap* ui = UIMap()) ui->ClearBindingMask();
    // The mapping calls back into this handler: it must not outlive it.
    if (const auto settings = _mappedSettings.lock()) settings->SetScreenToPanelSpace({});
    _mappedSettings.reset();
}

Engine::InputActionMap* MenuXRInputHandler::UIMap() {
    const std::shared_ptr<Engine::InputActionAsset>& actions = Engine::InputSystem::actions();
    return actions ? actions->FindActionMap(UIMapName) : nullptr;
}

bool MenuXRInputHandler::Raycast(const FingerRaycast& finger, Vector3& hit) const {
    const Engine::Transform* start = finger.Start.Get();
    const Engine::Transform* end = finger.End.Get();
    const Engine::BoxCollider* collider = _panelCollider.Get();
    if (start == nullptr || end == nullptr || collider == nullptr) return false;
    const Vector3 origin = start->position();
    const Vector3 segment = end->position() - origin;
    const float maxDistance = segment.magnitude();
    const Vector3 direction = segment.normalized();
    const Vector3 forward = collider->transform().forward();
    // A degenerate axis gives a zero normal, hence a facing of 0, which the parallel check
    // rejects.
    const Vector3 normal = forward.magnitude() <= 0.00001f ? Vector3::zero() : forward.normalized();
    const Vector3 point = collider->transform().TransformPoint(collider->center());
    const float facing = Vector3::Dot(direction, normal);
    if (Engine::Mathf::Approximately(facing, 0.0f)) return false;
    const float distance = (Vector3::Dot(normal, point) - Vector3::Dot(normal, origin)) / facing;
    // The negated form makes NaN a miss too; a zero-length segment has maxDistance 0 and cannot
    // pass.
    if (!(distance > 0.0f && distance <= maxDistance)) return false;
    hit = origin + direction * distance;
    return true;
}

Vector2 MenuXRInputHandler::ToPanelPosition(const Engine::Renderer& renderer, Vector3 worldPoint) {
    const Vector3 local = renderer.transform().InverseTransformPoint(worldPoint);
    const Engine::Bounds bounds = renderer.localBounds();
    const float u = Fraction(local.x, bounds.min().x, bounds.max().x);
    // Max comes first because local y grows upwards and panel y downwards.
    const float v = Fraction(local.y, bounds.max().y, bounds.min().y);
    return {PanelWidth * u, PanelHeight * v};
}

void MenuXRInputHandler::Update() {
    const Engine::Renderer* renderer = _worldSpaceUIRenderer.Get();
    for (const FingerRaycast& finger : _fingerRaycasts) {
        // The state is read anew for each finger, so when the owner's touch ends, a finger later
        // in the array can begin one in the same pass.
        if (_touchActive && finger.Start.Get() != _transformOfActiveTouch.Get()) continue;
        Vector3 hitPoint = Vector3::zero();
        const bool hit = Raycast(finger, hitPoint);
        // Meaningless on a miss, where hitPoint is still zero; the branches that use it require a
        // hit.
        const Vector2 position = renderer == nullptr ? Vector2() : ToPanelPosition(*renderer, hitPoint);
        if (hit && !_touchActive) {
            _transformOfActiveTouch = finger.Start;
            _touchActive = true;
            ++_touchId;
            _lastPosition = position;
            _startTime = Engine::Time::unscaledTimeAsDouble();
            Queue(Engine::TouchPhase::Began, position, Vector2());
        } else if (!hit && _touchActive) {
            _transformOfActiveTouch = nullptr;
            _touchActive = false;
            Queue(Engine::TouchPhase::Ended, _lastPosition, Vector2());
        } else if (hit && _touchActive) {
            if (!SameWholePixel(position, _lastPosition)) {
                // _lastPosition advances only with a queued move, so small steps add up: 960 to
                // 960.4 is silent, then 960.6 moves by 0.6.
                Queue(Engine::TouchPhase::Moved, position, position - _lastPosition);
                _lastPosition = position;
            }
        }
    }
}

void MenuXRInputHandler::Queue(Engine::TouchPhase phase, Vector2 position, Vector2 delta) {
    SimulatedTouchscreen* device = simulatedTouchscreen();
    if (device == nullptr) return;
    device->QueueState({_touchId, phase, position, delta, _startTime});
}

Vector2 MenuXRInputHandler::ScreenToPanel(Vector2) {
    // The marker is refreshed when the panel asks for a mapping, not once per frame.
    if (_showDebugGizmo) UpdateDebugMarker();
    return _lastPosition;
}

void MenuXRInputHandler::UpdateDebugMarker() {
    UI::UIDocument* document = _uiDocument.Get();
    UI::VisualElement* root = document == nullptr ? nullptr : document->rootVisualElement();
    if (root == nullptr) return;
    // Made anew when the document has another root or the marker was taken off it, else reused.
    if (_cursorElement == nullptr || _cursorElement->parent() != root) {
        _cursorElement = std::make_shared<UI::VisualElement>();
        // The marker lies right at the touch, so it must not be picked or focused in place of the
        // menu's elements.
        _cursorElement->SetFocusable(false);
        _cursorElement->SetPickingMode(UI::PickingMode::Ignore);
        _cursorElement->SetTabIndex(-1);
        UI::Style& style = _cursorElement->style();
        style.position = UI::Position::Absolute;
        style.flexGrow = 1.0f;
        style.padding = UI::Edges::All(5.0f);
        style.backgroundColor = Engine::Color(1.0f, 1.0f, 0.0f, 0.25f);
        style.borderRadius = 49.0f;
        root->Add(_cursorElement);
    }
    UI::Style& style = _cursorElement->style();
    style.left = _lastPosition.x;
    style.top = _lastPosition.y;
    style.display = _touchActive ? UI::DisplayStyle::Flex : UI::DisplayStyle::None;
}

} // namespace Verrin::Menu
