#pragma once
// The video recording mode: a run-wide flag the settings read and switch, and the smoothed recording
// camera it spawns. Enabling spawns the template named "Camera (Smooth)" (no pool, no parent, kept across
// scene loads, at its local origin) unless the camera spawned before still exists, so there is at most
// one; disabling hands it back to the pool manager, which destroys it as no pool's. Main thread only.
#include "engine/scene/SceneObject.h"

namespace Verrin::Rendering {

class VideoRecordingModeManager {
public:
    VideoRecordingModeManager() = delete;

    static constexpr const char* SmoothCameraTemplate = "Camera (Smooth)";

    static bool IsEnabled() noexcept;
    // Stores the flag, then spawns or removes the recording camera. A missing template, or no scene to
    // inject it from, is logged as a warning and spawns nothing.
    static void SetCamera(bool enable);
    // The living recording camera (null when none or removed).
    static Engine::SceneObject* SmoothCamera() noexcept;
};

} // namespace Verrin::Rendering
