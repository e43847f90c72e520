#pragma once
// The one door to achievements: gameplay code anywhere unlocks through these statics, which forward to
// the active back end and tell listeners. Without a back end installed the empty one is used. The back
// end and the listeners are kept in the engine's state. Main thread only.
#include <memory>

#include "engine/base/Delegate.h"
#include "game/services/Achievements.h"
#include "game/services/IAchievementManager.h"

namespace Managers::Achievements {

using AchievementUnlockedHandler = Engine::Delegate<void(IAchievement& achievement)>;

class AchievementManager {
public:
    AchievementManager() = delete;

    // Raises AchievementUnlockedEvent globally, asks the back end to unlock, and when the back end
    // reports a newly unlocked achievement raises the static unlocked callback with it.
    static void UnlockAchievement(Achievements id);
    // UnlockAchievement after `seconds` of real time (standing still while paused); the call cannot be
    // taken back.
    static void UnlockAchievementDelay(Achievements id, float seconds);

    // The back end in use (the empty one until another is set). Null restores the empty one.
    static IAchievementManager& Manager();
    static void SetManager(std::shared_ptr<IAchievementManager> manager);

    static void SubscribeAchievementUnlockedEvent(const AchievementUnlockedHandler& handler);
    static void UnsubscribeAchievementUnlockedEvent(const AchievementUnlockedHandler& handler);
};

} // namespace Managers::Achievements
