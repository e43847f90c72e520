#include "packages/rendering/VideoRecordingModeManager.h"

#include "engine/core/EngineState.h"

namespace Verrin::Rendering {

namespace {
struct VideoRecordingState {
    bool enabled = false;
};
VideoRecordingState& VideoRecordingStatics() { return Engine::EngineState::Get<VideoRecordingState>(Engine::TeardownRank::Services); }
} // namespace

bool VideoRecordingModeManager::IsEnabled() noexcept { return VideoRecordingStatics().enabled; }

void VideoRecordingModeManager::SetCamera(bool enable) noexcept { VideoRecordingStatics().enabled = enable; }

} // namespace Verrin::Rendering
