/*
 * Turns a threat event on the golem's entity into a timed physics reaction. OnEnable subscribes
 * OnIncomingThreat, which filters the threat and starts DodgeSequence; that routine measures the
 * threat, waits until it is far enough off, then calls PushBodies once per physics step until the
 * predicted impact. The completion times kept in _timesOfLastDodges feed DodgeStrength, which
 * scales later dodges. Nothing is heard until injection has supplied the entity.
 */
#include "game/agents/golem/dodge/GolemDodge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;
using ::WildWeave::EntityIncomingThreatEvent;

namespace {
constexpr float MinDirectionLength = 1e-5f;

// Returns zero for a vector too short to have a direction, so a body sitting on its aim point gets
// no push instead of a division by almost nothing.
Engine::Vector3 NormalizedOrZero(Engine::Vector3 v) {
    const float length = v.magnitude();
    return length < MinDirectionLength ? Engine::Vector3::zero() : v / length;
}
} // namespace

GolemDodge::GolemDodge() {
    // The static local makes the registration run once, at the first construction; the comma
    // expression only gives it a value to hold.
    static const bool registered = (Engine::ComponentTypes::Register<GolemDodge>(&GolemDodge::CopyFields), true);
    (void)registered;
}

// Its routines end with it; only the listener outlives it.
GolemDodge::~GolemDodge() { StopListening(); }

// Copies editor data only. The history, the cooldown deadline, the injected references and the
// subscription stay with their own instance. A new editor field needs a line here as well as in
// the field table.
void GolemDodge::CopyFields(const GolemDodge& from, GolemDodge& to) {
    to._onlyDodgeUser = from._onlyDodgeUser;
    to._dodgeAudio = from._dodgeAudio;
    to._cooldown = from._cooldown;
    to._reactionDistance = from._reactionDistance;
    to._fallbackTimer = from._fallbackTimer;
    to._reactionTimeRange = from._reactionTimeRange;
    to._disableOrbital = from._disableOrbital;
    to._disableOrbitalDelay = from._disableOrbitalDelay;
    to._gameObjectsToToggle = from._gameObjectsToToggle;
    to._dontDodgeIfInAttack = from._dontDodgeIfInAttack;
    to._glanceDuration = from._glanceDuration;
    to._distanceToGlanceTo = from._distanceToGlanceTo;
    to._bodiesToAttract = from._bodiesToAttract;
    to._bodiesToDistract = from._bodiesToDistract;
    to._backwardsDodgeFactor = from._backwardsDodgeFactor;
    to._exponentOfWeightAverage = from._exponentOfWeightAverage;
    to._fallbackDurationWindow = from._fallbackDurationWindow;
}

void GolemDodge::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_entity);
    in.Optional(_gaze);
    in.Optional(_attackingBehavior);
    // Injection can come after enabling: listen on the entity now known.
    if (isActiveAndEnabled() && _subscribed != _entity) {
        // OnDisable comes first because OnEnable returns early while a subscription is held. It
        // also ends a dodge in progress.
        OnDisable();
        OnEnable();
    }
}

void GolemDodge::OnEnable() {
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    // Kept apart from _entity so that unsubscribing reaches the entity that was subscribed, even
    // after injection has replaced _entity.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&GolemDodge::OnIncomingThreat>(_subscribed, this, 0);
}

void GolemDodge::Start() { _timeOfNextAllowedDodge = Engine::Time::time() + _cooldown; }

// Does nothing when not subscribed, so OnDisable and the destructor can both call it.
void GolemDodge::StopListening() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GolemDodge::OnIncomingThreat>(_subscribed, this);
    _subscribed = Entity::Null;
}

void GolemDodge::OnDisable() {
    StopListening();
    if (!_dodgeSequence.IsNull()) {
        StopRoutine(_dodgeSequence);
        _dodgeSequence = nullptr;
    }
    _isDodging = false;
}

// Replaces the deadline rather than extending it, so a short duration can also cut a running
// cooldown. A dodge under way goes on.
void GolemDodge::ForceCooldown(float duration) { _timeOfNextAllowedDodge = Engine::Time::time() + duration; }

// Full strength until the history is full. After that, with a window of 5 s, an average completion
// time 2 s ago reads as 0.6 and gives a strength of 0.4.
float GolemDodge::DodgeStrength() const {
    if (_timesOfLastDodges.QueueCount() < _timesOfLastDodges.QueueCapacity()) return 1.0f;
    const float now = Engine::Time::time();
    const float average = _timesOfLastDodges.GetWeightedAverage(_exponentOfWeightAverage, true);
    // A window of length 0 reads as 0 and leaves the dodge at full strength.
    return 1.0f - Common::InverseLerp(Common::Range(now - _fallbackDurationWindow, now), average);
}

void GolemDodge::OnIncomingThreat(EntityIncomingThreatEvent& threat, Entity, Entity source) {
    if (_dontDodgeIfInAttack) {
        if (const AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get(); attacking != nullptr && attacking->IsAttacking())
            return;
    }
    if (_onlyDodgeUser && !source.GetRootParent().IsOrIsCausedByUser()) return;
    // The comparison includes equality, so a threat at the very moment of the deadline is still
    // refused.
    if (_isDodging || Engine::Time::time() <= _timeOfNextAllowedDodge || source == _lastEntityDodged) return;
    _timeOfNextAllowedDodge = Engine::Time::time() + _cooldown;
    _dodgeSequence = StartRoutine(DodgeSequence(source, threat));
}

Engine::Vector3 GolemDodge::FlatForward() const {
    // Not renormalised: a tilted golem reaches less far ahead.
    const Engine::Vector3 forward = transform().forward();
    // Pitched down by 60 degrees, the golem gets a vector of length 0.5.
    return {forward.x, 0.0f, forward.z};
}

// Both arguments are taken by value because the routine resumes after OnIncomingThreat, which
// holds the event by reference, has returned.
Engine::Routine GolemDodge::DodgeSequence(Entity incoming, EntityIncomingThreatEvent threat) {
    // Set before the first wait, so a second threat in the same step is turned away.
    _isDodging = true;
    co_yield _waitForPhysicsStep;

    // The hit is kept in the golem's own space so that it can follow the golem's movement during
    // the pushes; the point ahead stays fixed in the world for the wait below.
    const Engine::Vector3 localHit = transform().InverseTransformPoint(threat.PredictedHitPoint);
    const Engine::Vector3 ahead = threat.PredictedHitPoint + FlatForward();
    Engine::Vector3 velocity;
    if (!incoming.TryGetVelocity(velocity)) {
        _isDodging = false;
        co_return;
    }
    // The last centre of mass seen stands in once the threat is gone.
    Engine::Vector3 centre = ahead;
    incoming.TryGetCenterOfMass(centre);

    float waited = 0.0f;
    while (Engine::Vector3::Distance(ahead, centre) < _reactionDistance) {
        co_yield _waitForPhysicsStep;
        waited += Engine::Time::fixedDeltaTime();
        if (waited > _fallbackTimer) {
            _isDodging = false;
            co_return;
        }
        incoming.TryGetCenterOfMass(centre);
    }

    // Read once after the wait and held, so sound, glance and forces of one dodge share the same
    // strength.
    const float strength = DodgeStrength();
    const float speed = velocity.magnitude();
    const float distance = Engine::Vector3::Distance(localHit, transform().InverseTransformPoint(centre));
    // A motionless threat counts as infinitely far off in time and gets the upper end of the
    // range. A ball 10 m away at 2 m/s would need 5 s, which a range of (0.2, 0.5) cuts to 0.5 s.
    const float timeToImpact =
        Common::Clamp(_reactionTimeRange, speed > 0.0f ? distance / speed : std::numeric_limits<float>::infinity());

    Engine::Transform* incomingTransform = Entities::Components::GetTransform(incoming);
    if (AI::Interfaces::IGaze* gaze = _gaze.Get(); gaze != nullptr && gaze->IsEnabled() && incomingTransform != nullptr) {
        const float offset = std::abs(localHit.x);
        float u = 0.0f;
        if (offset < _distanceToGlanceTo.min)
            u = 1.0f;
        else if (offset < _distanceToGlanceTo.max)
            u = 1.0f - Common::InverseLerp(_distanceToGlanceTo, offset);
        // With the default ranges, an offset of 1.5 gives u = 0.5 and a factor of 0.9, so 0.5 s at
        // full strength becomes a glance of 0.45 s.
        gaze->SetGlanceTarget(incomingTransform, timeToImpact * Common::Lerp(_glanceDuration, u) * strength);
    }

    const Engine::Vector3 dodgeLine = threat.PredictedCenterPoint - threat.PredictedHitPoint;
    // Drawn once per dodge, so the distractors' blend does not jump from step to step.
    const float backwards = Common::GetRandom(_backwardsDodgeFactor);

    if (Audio::AudioAsset* audio = _dodgeAudio.Get(); audio != nullptr && !_entity.IsNull())
        ::WildWeave::AudioClipComponentExtensions::EmitSound(_entity, *audio).WithVolumeMultiplier(strength).Play();

    if (_disableOrbital && strength > 0.0f && incomingTransform != nullptr) {
        if (auto* cluster = incomingTransform->sceneObject().GetComponentInParent<::WildWeave::WildWeaveParticleCluster>())
            StartRoutine(SwitchOrbitalOffAfter(Engine::Handle<::WildWeave::WildWeaveParticleCluster>(cluster), _disableOrbitalDelay));
    }

    ToggleObjects(true);
    // Remembered only once the dodge is certain, so an abandoned threat can be taken again after
    // the cooldown.
    if (!incoming.IsPartOfUser()) _lastEntityDodged = incoming;

    const float lateralOffset = -localHit.x;
    // A time of zero skips the loop, which also keeps the ramp's division from meeting a zero.
    for (float elapsed = 0.0f; elapsed < timeToImpact; elapsed += Engine::Time::fixedDeltaTime()) {
        const float ramp = elapsed / timeToImpact;
        incoming.TryGetCenterOfMass(centre);
        const Engine::Vector3 aheadNow = transform().TransformPoint(localHit) + FlatForward();
        PushBodies(_bodiesToAttract, false, lateralOffset, ramp * strength, aheadNow, dodgeLine, centre, backwards);
        PushBodies(_bodiesToDistract, true, lateralOffset, ramp * strength, aheadNow, dodgeLine, centre, backwards);
        co_yield _waitForPhysicsStep;
    }

    // Only a dodge that ran to its end enters the history and weakens later ones.
    _timesOfLastDodges.AddValue(Engine::Time::time());
    ToggleObjects(false);
    _isDodging = false;
}

Engine::Routine GolemDodge::SwitchOrbitalOffAfter(Engine::Handle<::WildWeave::WildWeaveParticleCluster> cluster, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    // The cluster may have been destroyed during the delay, so the handle is resolved only now.
    if (::WildWeave::WildWeaveParticleCluster* c = cluster.Get()) c->SetOrbitalEffectActive(false);
}

// Compares root parents rather than owners, so a limb with an entity of its own counts while it
// hangs under the golem. The out parameter may be set even when the answer is false.
bool GolemDodge::MayPush(const ArticulationAffector& affector, float lateralOffset, Engine::ArticulationBody*& body) const {
    body = affector._ArticulationBody.Get();
    if (body == nullptr) return false;
    Entity owner;
    if (!Entities::TryGetEntity(*body, owner) || owner.GetRootParent() != _entity.GetRootParent()) return false;
    return affector.Affects(lateralOffset);
}

void GolemDodge::PushBodies(std::vector<ArticulationAffector>& affectors, bool away, float lateralOffset, float strength,
                            Engine::Vector3 aheadPoint, Engine::Vector3 dodgeLine, Engine::Vector3 threatCentre, float backwards) {
    for (const ArticulationAffector& affector : affectors) {
        Engine::ArticulationBody* body = nullptr;
        if (!MayPush(affector, lateralOffset, body)) continue;
        const Engine::Vector3 bodyCentre = body->worldCenterOfMass();
        Engine::Vector3 direction;
        if (away) {
            const Engine::Vector3 alongLine = NormalizedOrZero(dodgeLine);
            const Engine::Vector3 fromThreat = NormalizedOrZero(bodyCentre - threatCentre);
            // A straight blend of two unit vectors, not renormalised: halfway between
            // perpendicular directions the length is about 0.71, and so is the push.
            direction = alongLine + (fromThreat - alongLine) * std::clamp(backwards, 0.0f, 1.0f);
        } else {
            direction = NormalizedOrZero(aheadPoint - bodyCentre);
        }
        const float weight = affector.Weight(lateralOffset);
        // The mass factor makes the acceleration independent of the body's mass: 10 at full
        // strength and weight puts 20 N on 2 kg and 5 N on 0.5 kg.
        body->AddForce(direction * (affector._MaxAttractionForce * strength * body->mass() * weight));
    }
}

void GolemDodge::ToggleObjects(bool active) {
    for (const Engine::Handle<Engine::SceneObject>& handle : _gameObjectsToToggle)
        if (Engine::SceneObject* object = handle.Get()) object->SetActive(active);
}

} // namespace Verrin::WildWeave::Agents::Golem
