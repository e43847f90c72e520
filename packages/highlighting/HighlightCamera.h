#pragma once
// Lets the camera on its object show the highlights its vision mask allows: registered with
// HighlightManager while enabled. The camera is fetched when the component is made (wakes); without one
// nothing is registered. Main thread only.
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/highlighting/HighlightManager.h"

class HighlightCamera : public Engine::SceneComponent {
public:
    HighlightManager::VisionMask VisionMask() const noexcept { return _visionMask; }
    // Editor data; read when the component is enabled.
    void SetVisionMask(HighlightManager::VisionMask mask) noexcept { _visionMask = mask; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    HighlightManager::VisionMask _visionMask = HighlightManager::VisionMask::None;
    Engine::Handle<Engine::Camera> _camera;
    bool _registered = false;
};
