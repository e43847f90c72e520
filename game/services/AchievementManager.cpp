/*
 * Keeps the current back end and the unlock listeners in one engine-held State. An unlock raises
 * the entity event first and then asks the back end, whose non-null answer is what the listeners
 * receive. A delayed unlock joins the same path when its time is up.
 */
#include "game/services/AchievementManager.h"

#include "engine/core/CallbackList.h"
#include "engine/core/EngineState.h"
#include "game/services/AchievementUnlockedEvent.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Managers::Achievements {

namespace {

struct State {
    std::shared_ptr<IAchievementManager> manager;
    Engine::CallbackList<void(IAchievement&)> unlocked;
};

State& S() { return Engine::EngineState::Get<State>(Engine::TeardownRank::Services); }

} // namespace

IAchievementManager& AchievementManager::Manager() {
    State& s = S();
    // Made on demand, so after SetManager(nullptr) the next call here puts the empty back end in
    // place and the dereference below has an object.
    if (s.manager == nullptr) s.manager = std::make_shared<EmptyAchievementManager>();
    return *s.manager;
}

void AchievementManager::SetManager(std::shared_ptr<IAchievementManager> manager) { S().manager = std::move(manager); }

void AchievementManager::UnlockAchievement(Achievements id) {
    Verrin::Entities::Events::EntityEvents::Invoke(AchievementUnlockedEvent{id});
    if (IAchievement* unlocked = Manager().UnlockAchievement(id)) S().unlocked.Invoke(*unlocked);
}

void AchievementManager::UnlockAchievementDelay(Achievements id, float seconds) {
    // Static so that the address given to FromLambda still exists when the delayed call runs,
    // after this function has returned.
    static const char owner = 0;
    Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(&owner, [id] { UnlockAchievement(id); }), seconds);
}

void AchievementManager::SubscribeAchievementUnlockedEvent(const AchievementUnlockedHandler& handler) {
    S().unlocked.Add(handler);
}

void AchievementManager::UnsubscribeAchievementUnlockedEvent(const AchievementUnlockedHandler& handler) {
    S().unlocked.Remove(handler);
}

} // namespace Managers::Achievements
