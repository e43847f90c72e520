/*
 * Tests the story's conditions and carries out their reactions. The well asks IsValid, which goes
 * through CanRun and so down the tree of sub-conditions, then calls Execute, and later
 * StopReactions when another condition takes over or the feature is reserved. Sub-conditions are
 * only tested here; their own reactions are not run.
 */
#include "game/courtyard/well/WellStory.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace WildWeave::Well {

void Condition::Execute() {
    if (_hasExecuted) return;
    // A reaction may reach back into the list (an editor call): run over a copy.
    const std::vector<std::shared_ptr<Reaction>> reactions = Reactions;
    for (const std::shared_ptr<Reaction>& reaction : reactions)
        if (reaction != nullptr) reaction->Action();
    // Set after the reactions, so the condition must outlive them; the caller's shared pointer
    // sees to that.
    if (_executeOnce) _hasExecuted = true;
}

bool Condition::SubConditionsValidate() {
    for (const std::shared_ptr<Condition>& condition : SubConditions)
        if (condition == nullptr || !condition->IsValid()) return false;
    return true;
}

void Condition::StopReactions() {
    const std::vector<std::shared_ptr<Reaction>> reactions = Reactions;
    for (const std::shared_ptr<Reaction>& reaction : reactions)
        if (reaction != nullptr) reaction->Stop();
}

bool RopeDistanceCondition::IsValid() {
    if (!CanRun()) return false;
    const ::WildWeave::PhysicalCrankGrabProcessor* crank = _crankGrabProcessor.Get();
    if (crank == nullptr) return false;
    const Verrin::Common::Range range = crank->DegreeRange();
    const float position = Engine::Mathf::Clamp(crank->CurrentCirclePosition(), range.min, range.max);
    // With distanceToTrigger 360 and the default threshold, positions between 330 and 390 pass,
    // while 330 and 390 themselves do not.
    return position - _threshold < distanceToTrigger && distanceToTrigger < position + _threshold;
}

bool BoolCondition::IsValid() {
    if (!CanRun()) return false;
    const std::optional<bool> value = _boolInput.ReadAs<bool>();
    return value.has_value() && *value == _boolValue;
}

bool DistanceCondition::IsValid() {
    if (!CanRun()) return false;
    const Engine::Transform* other = _objectToCompare.Get();
    const Engine::Transform* point = _pointOfReference.Get();
    if (other == nullptr || point == nullptr) return false;
    return Engine::Vector3::Distance(point->position(), other->position()) <= _distanceAmount;
}

void VoiceLineReaction::Action() {
    Verrin::Audio::AudioAsset* line = _voiceLine.Get();
    if (line == nullptr) return;
    const Engine::Transform* spawnPoint = _spawnPoint.Get();
    auto sound = ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*line);
    if (spawnPoint != nullptr) sound = sound.WithPosition(spawnPoint->position());
    // Holds the latest sound only, so Stop acts on the line started last.
    _currentLine = sound.SpawnedBy(Verrin::Entities::Entity::Null);
}

void VoiceLineReaction::Stop() {
    if (_currentLine.IsValid() && _currentLine.IsPlaying()) _currentLine.Stop();
}

void BucketNoiseReaction::Action() {
    if (Engine::RigidBody* bucket = _bucket.Get())
        bucket->AddForce(Engine::Random::insideUnitSphere() * _force, Engine::ForceMode::VelocityChange);
}

void DelayReaction::Action() {
    // The lambda's shared pointer keeps the delayed reaction alive and fixed, even if
    // _reactionToDelay changes meanwhile. Execute does not wait for it and goes straight on to the
    // next reaction.
    std::shared_ptr<Reaction> delayed = _reactionToDelay;
    if (delayed == nullptr) return;
    Verrin::Common::DelayedInvoke::DelayScaled(
        Engine::Action::FromLambda(this, [delayed] { delayed->Action(); }), _delay);
}

} // namespace WildWeave::Well
