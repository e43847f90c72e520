#pragma once
// The video recording mode: a run-wide flag the settings read and switch. Main thread only.
namespace Verrin::Rendering {

class VideoRecordingModeManager {
public:
    VideoRecordingModeManager() = delete;

    static bool IsEnabled() noexcept;
    // Stores the flag; the smoothed spectator camera follows it.
    static void SetCamera(bool enable) noexcept;
};

} // namespace Verrin::Rendering
