/*
 * Adds up frame time while hand tracking is active and unlocks the achievement at the limit. The
 * tracking event sets a flag that Update reads; the event itself counts nothing. The unlocked flag
 * lives in engine state shared by all instances, so once one of them has unlocked the achievement
 * the others stop counting too.
 */
#include "game/snippets/hands/HandTrackingAchievementHandler.h"

#include "engine/core/EngineState.h"

#include "game/services/AchievementManager.h"
#include "packages/common/timing/VerrinTime.h"

namespace Snippets {

namespace {
struct HandTrackingAchievementHandlerStaticState {
    bool hasUnlockedHandTrackingAchievement = false;
};

// Gets the one shared state from EngineState, where it is held under the LiveObjects teardown rank
// instead of in a plain static.
HandTrackingAchievementHandlerStaticState& HandTrackingAchievementHandlerStatics() {
    return Engine::EngineState::Get<HandTrackingAchievementHandlerStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool HandTrackingAchievementHandler::HasUnlockedHandTrackingAchievement() noexcept {
    return HandTrackingAchievementHandlerStatics().hasUnlockedHandTrackingAchievement;
}

using Verrin::Input::HandTrackingLevel;
using Verrin::Input::HandTrackingLevelChangedHandler;

void HandTrackingAchievementHandler::InjectMembers(Engine::DI::Injector& in) { in.Optional(_handTrackingInput); }

void HandTrackingAchievementHandler::OnEnable() {
    if (_handTrackingInput != nullptr)
        _handTrackingInput->SubscribeTrackingLevelChangedEvent(
            HandTrackingLevelChangedHandler::From<&HandTrackingAchievementHandler::OnTrackingLevelChanged>(this));
}

void HandTrackingAchievementHandler::OnDisable() {
    if (_handTrackingInput != nullptr)
        _handTrackingInput->UnsubscribeTrackingLevelChangedEvent(
            HandTrackingLevelChangedHandler::From<&HandTrackingAchievementHandler::OnTrackingLevelChanged>(this));
}

void HandTrackingAchievementHandler::OnTrackingLevelChanged(Verrin::Input::InputSource, HandTrackingLevel level) {
    // Every level other than None counts as using tracked hands.
    _handTrackingActive = level != HandTrackingLevel::None;
}

void HandTrackingAchievementHandler::Update() {
    if (HandTrackingAchievementHandlerStatics().hasUnlockedHandTrackingAchievement) return;
    if (!_handTrackingActive) {
        // The time must be continuous: switching to controllers starts it over.
        _timeUsedHandTracking = 0.0f;
        return;
    }
    _timeUsedHandTracking += Verrin::Common::VerrinTime::deltaTime().Value;
    // Frames of 0.5 s reach the limit on the 60th, since exactly 30.0 is enough. The flag set
    // below then ends Update at its first line from the next frame on.
    if (_timeUsedHandTracking >= TimeNeededToUnlockAchievement) {
        Managers::Achievements::AchievementManager::UnlockAchievement(
            Managers::Achievements::Achievements::USED_HAND_TRACKING);
        HandTrackingAchievementHandlerStatics().hasUnlockedHandTrackingAchievement = true;
    }
}

} // namespace Snippets
