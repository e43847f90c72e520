#pragma once
// Presses the headset menu's world-space panel with the player's fingers, as touches of a simulated
// touch screen of its own (added to the input system when the handler is made, removed when it is
// destroyed).
//
// Every frame each finger's segment (from Start towards End, as long as the distance between them) is
// tested against the panel's plane (the panel collider's forward axis through its centre; only the
// plane counts, not the rectangle), in array order; while a touch is active only the finger that began
// it. A segment hits when it is not parallel to the plane and reaches it: more than 0 and at most its
// length along it. The hit goes to panel coordinates by the panel renderer's local bounds, clamped to
// the rectangle: x 0..1920 left to right, y 0..1080 top to bottom. A hit with no touch begins one (ids
// count up from 0); no hit ends the active touch where it last stood; a hit during a touch moves it
// only when the position rounded to whole pixels (halves to even) changes. At most one touch exists:
// with several fingers through the plane the first in the array wins.
//
// While enabled the project-wide "UI" map's bindings are masked to the groups "Touch" and "XR" (cleared
// when disabled) and the document's panel settings map every screen position to the touch's last position;
// with the debug flag a marker on the document root shows it while a touch is active. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualElement.h"
#include "game/menu/input/SimulatedTouchscreen.h"

namespace Engine {
class InputActionMap;
}

namespace Verrin::Menu {

void RegisterMenuInputFieldTables();

// Two transforms on one finger (a joint and the fingertip).
struct FingerRaycast {
    Engine::Handle<Engine::Transform> Start;
    Engine::Handle<Engine::Transform> End;
};

class MenuXRInputHandler : public Engine::SceneComponent {
public:
    static constexpr float PanelWidth = 1920.0f;
    static constexpr float PanelHeight = 1080.0f;
    static constexpr const char* UIMapName = "UI";
    static constexpr const char* TouchBindingGroup = "Touch";
    static constexpr const char* XRBindingGroup = "XR";

    // Editor data.
    void SetFingerRaycasts(std::vector<FingerRaycast> fingers) { _fingerRaycasts = std::move(fingers); }
    void SetWorldSpaceUIRenderer(Engine::Renderer* renderer) { _worldSpaceUIRenderer = renderer; }
    void SetUIDocument(Engine::UIElements::UIDocument* document) { _uiDocument = document; }
    void SetShowDebugGizmo(bool show) noexcept { _showDebugGizmo = show; }

    // The device the touches go to; null before the handler wakes and after it is destroyed.
    SimulatedTouchscreen* simulatedTouchscreen() const;
    bool touchActive() const noexcept { return _touchActive; }
    Engine::Vector2 lastPosition() const noexcept { return _lastPosition; }
    // What the panel settings' mapping answers for any screen position.
    Engine::Vector2 ScreenToPanel(Engine::Vector2 screenPosition);

    // A world point in panel coordinates by the renderer's local bounds, clamped to the rectangle.
    static Engine::Vector2 ToPanelPosition(const Engine::Renderer& renderer, Engine::Vector3 worldPoint);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The project-wide "UI" map, or null.
    static Engine::InputActionMap* UIMap();
    friend void RegisterMenuInputFieldTables();
    // Whether the finger's segment reaches the panel's plane, and where.
    bool Raycast(const FingerRaycast& finger, Engine::Vector3& hit) const;
    void Queue(Engine::TouchPhase phase, Engine::Vector2 position, Engine::Vector2 delta);
    void UpdateDebugMarker();

    std::vector<FingerRaycast> _fingerRaycasts;
    Engine::Handle<Engine::Renderer> _worldSpaceUIRenderer;
    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    bool _showDebugGizmo = false;

    int32_t _touchId = -1;
    bool _touchActive = false;
    Engine::Handle<Engine::Transform> _transformOfActiveTouch;
    Engine::Vector2 _lastPosition;
    double _startTime = 0.0;
    // The device by its id, looked up at each use: the input system owns it.
    int32_t _simulatedTouchscreenId = -1;
    std::shared_ptr<Engine::UIElements::VisualElement> _cursorElement;
    Engine::Handle<Engine::BoxCollider> _panelCollider;
    // The settings the mapping was installed on, so that disabling takes it off those.
    std::weak_ptr<Engine::UIElements::PanelSettings> _mappedSettings;
};

} // namespace Verrin::Menu
