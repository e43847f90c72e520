/*
 * Drives the skull's behaviour around the courtyard walls from two inputs: trigger contacts and a
 * global event about thrown objects. A contact leads either to a quick shout or, once a
 * reservation is granted, to the Stuck routine, which pins the body, speaks, and launches it back
 * with a velocity from AimThrowBack. _isInRoutine shuts out further contacts meanwhile. What the
 * routine holds is split in two: Release withdraws the kinematic request and the snapshot, while
 * End gives up the reservation and reopens the triggers, so each way out has to cover both.
 */
#include "game/skull/courtyard-reactions/BonewickCourtyardWallsReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/skull/courtyard-reactions/LineOptions.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/rendering/ApplyWetPlaneLitDecalEvent.h"
#include "packages/voice/IdentifierComponent.h"

namespace WildWeave {

using Verrin::Common::GetRandom;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

BonewickCourtyardWallsReaction::BonewickCourtyardWallsReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickCourtyardWallsReaction>(&BonewickCourtyardWallsReaction::CopyFields), true);
    (void)registered;
}

void BonewickCourtyardWallsReaction::CopyFields(const BonewickCourtyardWallsReaction& from, BonewickCourtyardWallsReaction& to) {
    // Only configured values are copied. Cooldown timers, the reservation and the routine's flags
    // belong to one instance, so a copy starts with its own defaults.
    to._reactions = from._reactions;
    to._reactionOverWall = from._reactionOverWall;
    to._reactionOverWallCooldown = from._reactionOverWallCooldown;
    to._objectOverWallCooldown = from._objectOverWallCooldown;
    to._objectOverWallReactions = from._objectOverWallReactions;
    to._landingReaction = from._landingReaction;
    to._landingThud = from._landingThud;
    to._throwBackAudio = from._throwBackAudio;
    to._delayBeforeThrowBack = from._delayBeforeThrowBack;
    to._throwBackRandomAngleRange = from._throwBackRandomAngleRange;
    to._throwBackVelocityRange = from._throwBackVelocityRange;
    to._throwBackLobAngleRange = from._throwBackLobAngleRange;
    to._throwBackTorque = from._throwBackTorque;
    to._grabReactionTimeout = from._grabReactionTimeout;
    to._reservationRequest = from._reservationRequest;
    to._afterThrowBackReservationRequest = from._afterThrowBackReservationRequest;
    to._audioMixerSnapshot = from._audioMixerSnapshot;
}

bool BonewickCourtyardWallsReaction::TryGetLobImpulse(Engine::Vector3 from, Engine::Vector3 to, float angleDegrees,
                                                      Engine::Vector3& velocity) {
    velocity = Engine::Vector3::zero();
    Engine::Vector3 planar(to.x - from.x, 0.0f, to.z - from.z);
    const float d = planar.magnitude();
    if (d < 0.0001f) return false;
    const float h = to.y - from.y;
    const float g = std::abs(Engine::Physics::gravity().y);
    const float theta = angleDegrees * Engine::Mathf::Deg2Rad;
    const float cosTheta = std::cos(theta);
    // Solves the projectile equation for the launch speed. With gravity 10, a target 10 m away at
    // equal height and 45 degrees, the denominator is 2 * 0.5 * (10 * 1 - 0) = 10, the squared
    // speed is 10 * 100 / 10 = 100 and the speed 10 m/s, split into about 7.07 along the ground
    // and 7.07 up.
    const float denominator = 2.0f * cosTheta * cosTheta * (d * std::tan(theta) - h);
    // Zero or less means the straight line at this angle passes at or below the target, such as a
    // target 10 m up at 10 m distance and 45 degrees. Writing the test as a negation also rejects
    // NaN.
    if (!(denominator > 0.0f)) return false;
    const float squared = g * d * d / denominator;
    // Without gravity the squared speed is 0, and no arc exists.
    if (!(squared > 0.0f)) return false;
    const float v = std::sqrt(squared);
    velocity = planar / d * (v * cosTheta) + Engine::Vector3::up() * (v * std::sin(theta));
    return true;
}

void BonewickCourtyardWallsReaction::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<&BonewickCourtyardWallsReaction::OnThrownOverWall>(this, 0);
}

void BonewickCourtyardWallsReaction::OnDisable() {
    if (_subscribed) {
        _subscribed = false;
        EntityEvents::UnsubscribeFrom<&BonewickCourtyardWallsReaction::OnThrownOverWall>(this);
    }
    // Routines stop with the component: undo what a running one holds.
    Release();
    // A routine stopped from outside does not reach its own End, so the reservation and the flag
    // are reset here; otherwise OnTriggerEnter would go on ignoring contacts after the component
    // is enabled again.
    _featureReservation.Dispose();
    _isInRoutine = false;
}

bool BonewickCourtyardWallsReaction::IsHeld() const {
    return !_entity.IsNull() && _entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
}

void BonewickCourtyardWallsReaction::OnTriggerEnter(Engine::Collider& other) {
    if (_isInRoutine) return;
    Entity volume;
    if (!Verrin::Entities::TryGetEntity(other, volume) || volume.IsNull()) return;
    if (volume.Has<OverCourtyardWallTriggerComponent>()) {
        OverWall(other.transform());
        return;
    }
    if (!volume.Has<OutsideCourtyardTriggerComponent>() || _entity.IsNull()) return;
    if (!_featureReservation.TryTake(_entity, _reservationRequest)) return;
    // Set before the routine starts, so that a contact arriving while it runs is turned away at
    // the top of this method.
    _isInRoutine = true;
    StartRoutine(Stuck(Engine::Handle<Engine::Transform>(&other.transform())));
}

void BonewickCourtyardWallsReaction::OverWall(const Engine::Transform& trigger) {
    const float now = Engine::Time::realtimeSinceStartup();
    if (now < _reactionOverWallCooldownTimer || IsHeld()) return;
    const Engine::RigidBody* body = _rigidbody.Get();
    // A velocity of (0, 0, -3) against a forward axis of (0, 0, 1) gives -3 and stays silent;
    // standing still or moving sideways gives 0 and still shouts. Without a body the direction is
    // not checked.
    if (body != nullptr && Engine::Vector3::Dot(body->velocity(), trigger.forward()) < 0.0f) return;
    _reactionOverWallCooldownTimer = now + _reactionOverWallCooldown;
    ReactionLine::Say(_entity, _reactionOverWall.Get(), LineOptions(true));
}

void BonewickCourtyardWallsReaction::OnThrownOverWall(EntityThrownOverCourtyardWallEvent&, Entity target, Entity) {
    Verrin::Voice::IdentifierComponent identifier;
    if (target.IsNull() || !target.TryGet(identifier)) return;
    // This cooldown is kept on VerrinTime's clock, while OverWall uses Engine::Time, so the two
    // timers must not be compared or shared.
    const float now = Verrin::Common::VerrinTime::realtimeSinceStartup();
    if (now < _objectOverWallCooldownTimer) return;
    for (const ObjectReaction& reaction : _objectOverWallReactions) {
        // The first entry listing the identifier wins. An object that matches no entry leaves the
        // cooldown untouched, so it does not block the next one.
        if (std::find(reaction.Identifiers.begin(), reaction.Identifiers.end(), identifier.ID) == reaction.Identifiers.end()) continue;
        _objectOverWallCooldownTimer = now + _objectOverWallCooldown;
        ReactionLine::Say(_entity, reaction.Reaction.Get());
        return;
    }
}

// Each flag is cleared as its hold is withdrawn, which makes a second call harmless: Stuck
// releases before the throw, and OnDisable may call this again during the wait for a catch.
void BonewickCourtyardWallsReaction::Release() {
    if (_kinematicRequested) {
        _kinematicRequested = false;
        if (!_entity.IsNull() && !_entity.IsDestroyed())
            _entity.WantToRemove<Verrin::Entities::Components::KinematicComponent>(Verrin::Entities::ObjectKey(this));
    }
    if (_snapshotAdded) {
        _snapshotAdded = false;
        if (AudioMixerController* mixer = _audioMixerController.Get())
            mixer->RemoveSnapshot(_audioMixerSnapshot.Get(), this, SnapshotTransition);
    }
}

// Does not call Release; a caller that still holds the kinematic request or the snapshot has to do
// that first.
void BonewickCourtyardWallsReaction::End() {
    _isInRoutine = false;
    _featureReservation.Dispose();
}

void BonewickCourtyardWallsReaction::ApplyDecals(const Reaction& reaction) {
    using Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer;
    if (LitDecalRenderer* decals = _litDecalRenderer.Get()) {
        // Clearing comes before the blit so that it cannot remove the decal this same entry adds.
        if (reaction.Clear) decals->Clear();
        if (!reaction.Decals.empty()) {
            const Engine::Handle<Engine::Material> decal = Verrin::Common::RandomUtil::GetBetterRandom(reaction.Decals);
            if (decal.Get() != nullptr) decals->FullBlit(decal.Get(), 0, nullptr);
        }
    }
    if (reaction.ApplyWet) {
        Verrin::Rendering::ApplyWetPlaneLitDecalEvent wet(Engine::Plane(Engine::Vector3::up(), 1000.0f), Engine::Color(0, 0, 0, 0));
        EntityEvents::Invoke(wet, _entity, Entity::Null);
    }
}

// Works out the fallback along the trigger's forward axis first, then replaces it if an area was
// found and a lob to it can be solved.
Engine::Vector3 BonewickCourtyardWallsReaction::AimThrowBack(const Engine::Transform& trigger, Engine::Vector3 from) const {
    const Engine::Collider* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Entity area : Verrin::Entities::Query::GetEntities::WithComponent<CourtyardWallThrowBackAreaComponent>()) {
        const Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(area);
        const Engine::Collider* collider = object != nullptr ? object->GetComponent<Engine::Collider>() : nullptr;
        if (collider == nullptr) continue;
        // Distance runs to the closest point of the collider, not its centre, so a large area
        // whose edge is 4 m away beats a small one at 6 m.
        const float distance = Engine::Vector3::Distance(collider->ClosestPoint(from), from);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = collider;
            nearestDistance = distance;
        }
    }
    const Engine::Vector3 left = -trigger.right();
    Engine::Vector3 direction = Engine::Quaternion::AngleAxis(GetRandom(_throwBackLobAngleRange), left) * trigger.forward();
    const Engine::Vector2 spread = Engine::Random::insideUnitCircle() * GetRandom(_throwBackRandomAngleRange);
    direction = Engine::Quaternion::Euler(spread.x, spread.y, 0.0f) * direction;
    Engine::Vector3 velocity = direction * GetRandom(_throwBackVelocityRange);
    if (nearest != nullptr) {
        const Engine::Bounds bounds = nearest->bounds();
        const Engine::Vector3 min = bounds.min();
        const Engine::Vector3 size = bounds.size();
        // Each axis is drawn separately inside the axis-aligned bounds: with min.x 2, size.x 4 and
        // a draw of 0.5, x is 4. The point may therefore lie outside a rotated or rounded
        // collider.
        const Engine::Vector3 target(min.x + Engine::Random::value() * size.x, min.y + Engine::Random::value() * size.y,
                                     min.z + Engine::Random::value() * size.z);
        Engine::Vector3 lob;
        // The lob draws its own angle, and its speed comes from the arc, not from
        // _throwBackVelocityRange. If no arc exists, the fallback velocity stands.
        if (TryGetLobImpulse(from, target, GetRandom(_throwBackLobAngleRange), lob)) velocity = lob;
    }
    return velocity;
}

// Expects the caller to have set _isInRoutine and taken the reservation. The trigger comes as a
// handle because its object may disappear while the routine is suspended.
Engine::Routine BonewickCourtyardWallsReaction::Stuck(Engine::Handle<Engine::Transform> trigger) {
    const Verrin::Entities::ObjectKey key(this);
    _entity.WantToAdd<Verrin::Entities::Components::KinematicComponent>(key);
    // Recorded so that Release can withdraw the request if the component is disabled midway.
    _kinematicRequested = true;
    if (AudioMixerController* mixer = _audioMixerController.Get(); mixer != nullptr && _audioMixerSnapshot.Get() != nullptr) {
        mixer->AddSnapshot(_audioMixerSnapshot.Get(), this, 0, SnapshotTransition);
        _snapshotAdded = true;
    }

    Engine::RigidBody* body = _rigidbody.Get();
    const Engine::Transform* wall = trigger.Get();
    if (body == nullptr || wall == nullptr) {
        Release();
        End();
        co_return;
    }
    Engine::Vector3 local = wall->InverseTransformPoint(body->position());
    // Dropping local z moves the skull onto the trigger's plane and keeps its place across it:
    // local (2, 1, 0.4) becomes (2, 1, 0).
    local.z = 0.0f;
    const Engine::Vector3 pinned = wall->TransformPoint(local);
    body->SetPosition(pinned);
    ReactionLine::Emit(_entity, _landingThud.Get(), pinned);

    co_yield Engine::WaitForSecondsRealtime{LandingLineDelay};
    ReactionLine::Say(_entity, _landingReaction.Get(), _featureReservation.Reserved(LineOptions(true, true)));
    while (SkullReactionGates::IsSpeaking(_entity)) co_yield nullptr;

    // A copy, since the entry is used again after later suspensions. An empty list gives a blank
    // entry: no line and no decals, but the throw still happens.
    const Reaction reaction = _reactions.empty() ? Reaction{} : Verrin::Common::RandomUtil::GetBetterRandom(_reactions);
    ReactionLine::Say(_entity, reaction.AudioReaction.Get(), _featureReservation.Reserved(LineOptions(false, true)));
    while (SkullReactionGates::IsSpeaking(_entity)) co_yield nullptr;
    co_yield Engine::WaitForSecondsRealtime{GetRandom(_delayBeforeThrowBack)};

    ApplyDecals(reaction);
    // The kinematic request has to go before the launch, because a kinematic body does not respond
    // to forces.
    Release();
    // One reservation object serves both phases, so the first is given up before the second is
    // requested.
    _featureReservation.Dispose();
    _featureReservation.TryTake(_entity, _afterThrowBackReservationRequest);

    // Both handles are resolved again, as either object may have gone during the waits. Release
    // has already run, so End is enough on this exit.
    body = _rigidbody.Get();
    wall = trigger.Get();
    if (body == nullptr || wall == nullptr) {
        End();
        co_return;
    }
    const Engine::Vector3 from = body->position();
    const Engine::Vector3 velocity = AimThrowBack(*wall, from);
    // Old motion is removed first so that the added change equals the launch velocity;
    // VelocityChange ignores mass, which keeps the solved arc valid for any body.
    body->SetVelocity(Engine::Vector3::zero());
    body->AddForce(velocity, Engine::ForceMode::VelocityChange);
    body->AddTorque(Engine::Random::insideUnitSphere() * _throwBackTorque);
    ReactionLine::Say(_entity, _throwBackAudio.Get(), _featureReservation.Reserved());

    const float thrownAt = Engine::Time::realtimeSinceStartup();
    while (!IsHeld() && Engine::Time::realtimeSinceStartup() - thrownAt < _grabReactionTimeout) co_yield nullptr;
    // The wait ends on a catch or on the timeout, so the hold is checked again to tell them apart.
    if (IsHeld()) {
        ReactionLine::Say(_entity, reaction.GrabbedReaction.Get(), _featureReservation.Reserved(LineOptions(false, true)));
        co_yield Engine::WaitForSecondsRealtime{AfterGrabbedLine};
    }
    End();
}

} // namespace WildWeave
