#pragma once
// An achievement back end: the platform store, or none.
#include "game/services/Achievements.h"
#include "game/services/IAchievement.h"

namespace Managers::Achievements {

class IAchievementManager {
public:
    virtual ~IAchievementManager() = default;
    // The achievement this call newly unlocked; null when it was unlocked already, is unknown, or the
    // back end is not active. The back end keeps ownership.
    virtual IAchievement* UnlockAchievement(Achievements id) = 0;
};

// No back end: nothing is ever unlocked.
class EmptyAchievementManager final : public IAchievementManager {
public:
    IAchievement* UnlockAchievement(Achievements) override { return nullptr; }
};

} // namespace Managers::Achievements
