/*
 * Registers the camera with HighlightManager on enabling and takes it out on disabling.
 */
#include "packages/highlighting/HighlightCamera.h"

#include "engine/core/Log.h"

void HighlightCamera::Awake() {
    _camera = GetComponent<Engine::Camera>();
    if (_camera.IsNull()) Engine::Log::Warning("HighlightCamera needs a camera on its object.", this);
}

void HighlightCamera::OnEnable() {
    if (_camera.IsNull()) return;
    HighlightManager::RegisterCamera(_camera, _visionMask);
    // Set only after RegisterCamera has returned, so a registration that threw is not undone in
    // OnDisable.
    _registered = true;
}

void HighlightCamera::OnDisable() {
    if (!_registered) return;
    _registered = false;
    HighlightManager::UnregisterCamera(_camera);
}
