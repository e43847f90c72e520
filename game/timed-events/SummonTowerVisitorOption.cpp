/*
 * Keeps the state of one summoning attempt: a contact either advances _currentIndex, is ignored,
 * or falls through to ResetProgress. OnTriggerEnter checks cooldown, entity, repeats and the label
 * list in that order before it compares labels; Update drops an attempt whose deadline has passed.
 */
#include "game/timed-events/SummonTowerVisitorOption.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "game/timed-events/PrefabTimedEventScheduler.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/LabelsComponent.h"

namespace WildWeave {

SummonTowerVisitorOption::SummonTowerVisitorOption() {
    static const bool registered = (Engine::ComponentTypes::Register<SummonTowerVisitorOption>(), true);
    (void)registered;
    _entitiesTriggered.reserve(3);
}

void SummonTowerVisitorOption::OnTriggerEnter(Engine::Collider& other) {
    const float realtime = Verrin::Common::VerrinTime::realtimeSinceStartup();
    // _timeOfSpawn starts at 0, so without the flag the first 30 s after startup would count as
    // cooldown.
    if (_firstSpawnTriggered && realtime < _timeOfSpawn + _cooldown) return;
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    // This comes before the label test because a counted entity touching again could lack the next
    // label and wipe the progress.
    if (std::find(_entitiesTriggered.begin(), _entitiesTriggered.end(), entity) != _entitiesTriggered.end()) return;
    if (_labelsToMatch.empty()) return;

    Verrin::Voice::LabelsComponent labels;
    if (entity.TryGet(labels)) {
        const std::string& awaited = _labelsToMatch[static_cast<std::size_t>(_currentIndex)];
        const bool carries = std::any_of(labels.Labels.begin(), labels.Labels.end(),
                                         [&](const auto& label) { return label.Item() == awaited; });
        if (carries) {
            _entitiesTriggered.push_back(entity);
            ++_currentIndex;
            // Only the first match sets the deadline; later ones do not extend it.
            if (!_hasSetTime) {
                _hasSetTime = true;
                _timeUntilReset = realtime + _timeUntilResetIfNotFulfilled;
            }
            // The last match goes on to the reset below, whether or not a visitor is set.
            if (_currentIndex != static_cast<int32_t>(_labelsToMatch.size())) return;
            _firstSpawnTriggered = true;
            _timeOfSpawn = realtime;
            if (const PrefabTimedEventSO* visitor = _visitorTimedEventSO.Get())
                PrefabTimedEventScheduler::SpawnKeepingWorldTransform(visitor->Prefab());
        }
    }
    ResetProgress();
}

void SummonTowerVisitorOption::Update() {
    if (!_entitiesTriggered.empty() && _timeUntilReset < Verrin::Common::VerrinTime::realtimeSinceStartup()) ResetProgress();
}

void SummonTowerVisitorOption::ResetProgress() {
    _currentIndex = 0;
    _entitiesTriggered.clear();
    _hasSetTime = false;
}

} // namespace WildWeave
