/*
 * Chooses which templates to prewarm on waking and turns a fallen event into a spawned entity.
 * Awake works out the wait of each listed event from the wall clock, gathers the near ones in
 * _nextEvents and hands them to PrewarmNextEvents. PlayEvent handles one occurrence: it drops it
 * during the touch tutorial and otherwise spawns through the same static function that the
 * summoning spot uses.
 */
#include "game/timed-events/PrefabTimedEventScheduler.h"

#include "engine/di/Injector.h"
#include "game/concepts/components/UserInTouchTutorialComponent.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/PoolManager.h"

namespace WildWeave {

void PrefabTimedEventScheduler::InjectMembers(Engine::DI::Injector& in) { in(_userEntities); }

void PrefabTimedEventScheduler::Awake() {
    for (const Engine::Handle<PrefabTimedEventSO>& timedEvent : _timedEvents) {
        const PrefabTimedEventSO* schedule = timedEvent.Get();
        if (schedule == nullptr) continue;
        const auto wait = TimedEventSchedule::SecondsToWait(schedule->Interval().ConvertToSeconds(),
                                                            schedule->Offset().ConvertToSeconds(),
                                                            TimedEventSchedule::NowUnixSeconds());
        if (!wait) continue;
        // Both bounds work on whole seconds: with the default minimum of 20, a wait of 20 is left
        // out, 21 and 3599 are taken, and 3600 is not.
        if (*wait <= PrewarmHorizon && _minWaitTimeOnAwake < static_cast<float>(*wait)) _nextEvents.push_back(timedEvent);
    }
    Initializing = true;
    PrewarmNextEvents(_nextEvents);
}

void PrefabTimedEventScheduler::PrewarmNextEvents(const std::vector<Engine::Handle<PrefabTimedEventSO>>& nextEvents) {
    for (const Engine::Handle<PrefabTimedEventSO>& timedEvent : nextEvents) {
        const PrefabTimedEventSO* schedule = timedEvent.Get();
        const Engine::SceneObject* objectTemplate = schedule == nullptr ? nullptr : schedule->Prefab().GameObject();
        if (objectTemplate == nullptr) continue;
        const auto* proxy = objectTemplate->GetComponent<Verrin::Entities::EntityBehavior>();
        // An event turned away here stays in _nextEvents, so that list can name templates whose
        // pools were not prewarmed.
        if (proxy == nullptr || !proxy->HasSerializedComponent<Verrin::Entities::Spawning::PoolableComponent>()) continue;
        Verrin::Scene::PoolManager::Prewarm(objectTemplate, schedule->AmountToPrewarm());
    }
}

void PrefabTimedEventScheduler::PlayEvent(const Engine::Handle<PrefabTimedEventSO>& timedEvent) {
    const PrefabTimedEventSO* schedule = timedEvent.Get();
    if (schedule == nullptr) return;
    // The tag is looked up at the occurrence itself; with no user entities set the event plays.
    if (_userEntities != nullptr && _userEntities->User.Has<UserInTouchTutorialComponent>()) return;
    SpawnKeepingWorldTransform(schedule->Prefab());
}

void PrefabTimedEventScheduler::SpawnKeepingWorldTransform(const Verrin::Common::Prefab& prefab) {
    if (!prefab) return;
    Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(prefab).KeepPrefabWorldTransform().SpawnedBy(
        Verrin::Entities::Entity::Null);
}

} // namespace WildWeave
