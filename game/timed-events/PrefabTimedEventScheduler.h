#pragma once
// Spawns object templates at their timed moments (BaseTimedEventScheduler): each occurrence makes a new
// entity of the event's template, where the template stands, spawned by no entity; not while the user
// is in the touch tutorial (that occurrence is lost). When made, it prewarms the pools of the templates
// due within the coming hour but more than _minWaitTimeOnAwake away, for those whose proxy is poolable.
// Events with no asset, and events with an interval of zero seconds or less, are passed over.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/timed-events/BaseTimedEventScheduler.h"
#include "game/timed-events/PrefabTimedEventSO.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace WildWeave {

inline const ITimedEvent* AsTimedEvent(const Engine::Handle<PrefabTimedEventSO>& timedEvent) noexcept {
    return timedEvent.Get();
}

class PrefabTimedEventScheduler final : public BaseTimedEventScheduler<Engine::Handle<PrefabTimedEventSO>>,
                                        public Engine::IInjectableComponent {
public:
    // The last wait (in seconds) that still counts as within the coming hour.
    static constexpr int64_t PrewarmHorizon = 3599;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data, set before the component is made.
    void SetTimedEvents(std::vector<Engine::Handle<PrefabTimedEventSO>> timedEvents) { _timedEvents = std::move(timedEvents); }
    void SetMinWaitTimeOnAwake(float seconds) noexcept { _minWaitTimeOnAwake = seconds; }
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> userEntities) {
        _userEntities = std::move(userEntities);
    }

    std::span<const Engine::Handle<PrefabTimedEventSO>> TimedEvents() const override { return _timedEvents; }
    float MinTimeToWait() const override { return _minWaitTimeOnAwake; }
    // A new entity of the template, where the template stands, spawned by no entity; nothing for a
    // missing template.
    static void SpawnKeepingWorldTransform(const Verrin::Common::Prefab& prefab);

    // The events prewarmed when the scheduler was made.
    const std::vector<Engine::Handle<PrefabTimedEventSO>>& NextEvents() const noexcept { return _nextEvents; }

protected:
    void Awake() override;
    void PlayEvent(const Engine::Handle<PrefabTimedEventSO>& timedEvent) override;

private:
    friend void RegisterTimedEventsFieldTables();

    static void PrewarmNextEvents(const std::vector<Engine::Handle<PrefabTimedEventSO>>& nextEvents);

    std::vector<Engine::Handle<PrefabTimedEventSO>> _timedEvents;
    float _minWaitTimeOnAwake = 20.0f;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::vector<Engine::Handle<PrefabTimedEventSO>> _nextEvents;
};

} // namespace WildWeave
