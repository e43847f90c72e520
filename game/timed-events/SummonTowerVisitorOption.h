#pragma once
// A trigger volume where bringing labelled things in a set order summons the visitor at once. Each entity
// that comes in carrying the label awaited next (one of its voice labels, ordinal equality) counts once;
// when every label has counted, the visitor's template is spawned as the timed visitors are and progress
// starts over. An entity with no label, or without the awaited one, starts progress over; so does
// leaving the attempt unfinished for _timeUntilResetIfNotFulfilled seconds after its first match. After
// the first summon every contact is ignored for _cooldown seconds. Times are pause-free real seconds
// (VerrinTime). With no labels to match nothing is summoned. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/timed-events/PrefabTimedEventSO.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class SummonTowerVisitorOption : public Engine::SceneComponent {
public:
    SummonTowerVisitorOption();

    // Editor data; only the event's template is used.
    void SetReferences(PrefabTimedEventSO* visitorTimedEventSO, std::vector<std::string> labelsToMatch) {
        _visitorTimedEventSO = Engine::Handle<PrefabTimedEventSO>(visitorTimedEventSO);
        _labelsToMatch = std::move(labelsToMatch);
    }
    void SetTimes(float cooldown, float timeUntilResetIfNotFulfilled) noexcept {
        _cooldown = cooldown;
        _timeUntilResetIfNotFulfilled = timeUntilResetIfNotFulfilled;
    }

    // The next label awaited, and the entities that have counted in this attempt.
    int32_t CurrentIndex() const noexcept { return _currentIndex; }
    const std::vector<Verrin::Entities::Entity>& EntitiesTriggered() const noexcept { return _entitiesTriggered; }

protected:
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    friend void RegisterTimedEventsFieldTables();

    void ResetProgress();

    Engine::Handle<PrefabTimedEventSO> _visitorTimedEventSO;
    float _cooldown = 30.0f;
    float _timeUntilResetIfNotFulfilled = 15.0f;
    std::vector<std::string> _labelsToMatch;
    int32_t _currentIndex = 0;
    float _timeOfSpawn = 0.0f;
    bool _firstSpawnTriggered = false;
    float _timeUntilReset = 0.0f;
    bool _hasSetTime = false;
    std::vector<Verrin::Entities::Entity> _entitiesTriggered;
};

} // namespace WildWeave
