/*
 * Translates between drop-down positions and the locomotion modes and quality levels behind them,
 * and passes the video recording switch on to its manager. The index functions serve reads and
 * accept unlisted locomotion modes; the At functions serve writes and throw before the caller's
 * setter runs.
 */
#include "game/menu/settings/tabs/GameplaySettings.h"

#include "engine/base/Exceptions.h"
#include "packages/rendering/VideoRecordingModeManager.h"

namespace Verrin::Menu::Settings {

using Locomotion::LocomotionName;

bool GameplaySettings::VideoRecordingMode() const { return Rendering::VideoRecordingModeManager::IsEnabled(); }
void GameplaySettings::SetVideoRecordingMode(bool value) { Rendering::VideoRecordingModeManager::SetCamera(value); }

// Two modes share position 2, so the way back is not one to one: SmoothMovementController reads as
// 2, and LocomotionAt(2) gives SmoothMovementHead.
int32_t GameplaySettings::LocomotionIndex(LocomotionName name) noexcept {
    switch (name) {
    case LocomotionName::TelepathSmooth: return 1;
    case LocomotionName::SmoothMovementHead:
    case LocomotionName::SmoothMovementController: return 2;
    case LocomotionName::Teleport: return 3;
    default: return 0;
    }
}

LocomotionName GameplaySettings::LocomotionAt(int32_t index) {
    switch (index) {
    case 0: return LocomotionName::Telepath;
    case 1: return LocomotionName::TelepathSmooth;
    case 2: return LocomotionName::SmoothMovementHead;
    case 3: return LocomotionName::Teleport;
    default: throw Engine::ArgumentOutOfRangeException("value");
    }
}

// Positions are shifted against the controller list, because None takes 0 here: Telepath is 0
// there and 1 here.
int32_t GameplaySettings::HandLocomotionIndex(LocomotionName name) noexcept {
    switch (name) {
    case LocomotionName::Telepath: return 1;
    case LocomotionName::TelepathSmooth:
    case LocomotionName::SmoothMovementHead:
    case LocomotionName::SmoothMovementController: return 2;
    case LocomotionName::Teleport: return 3;
    default: return 0;
    }
}

LocomotionName GameplaySettings::HandLocomotionAt(int32_t index) {
    switch (index) {
    case 0: return LocomotionName::None;
    case 1: return LocomotionName::Telepath;
    case 2: return LocomotionName::TelepathSmooth;
    case 3: return LocomotionName::Teleport;
    default: throw Engine::ArgumentOutOfRangeException("value");
    }
}

int32_t GameplaySettings::QualityIndex(Rendering::QualityLevel level) noexcept { return 2 - static_cast<int32_t>(level); }

Rendering::QualityLevel GameplaySettings::QualityAt(int32_t index) {
    // The check comes before the cast, which would turn index 3 into level -1 without complaint.
    if (index < 0 || index > 2) throw Engine::ArgumentOutOfRangeException("value");
    return static_cast<Rendering::QualityLevel>(2 - index);
}

} // namespace Verrin::Menu::Settings
