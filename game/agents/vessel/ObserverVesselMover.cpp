/*
 * Places the vessel by teleport and searches for free places to land. OnEnable subscribes to the
 * animation event that leads to TeleportToUser; this picks the target, asks
 * TryTeleportTargetPositions for a spot at one range and then another, and moves the container
 * before turning the gaze. The searches all go through TeleportToTarget, which tests candidates
 * with IsFreeSpot and hands the spot back through an out parameter. Positions are read from and
 * written to whatever Container returns.
 */
#include "game/agents/vessel/ObserverVesselMover.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Vessel {

using Engine::Vector3;

ObserverVesselMover::ObserverVesselMover() {
    static const bool registered = (Engine::ComponentTypes::Register<ObserverVesselMover>(&ObserverVesselMover::CopyFields), true);
    (void)registered;
}

ObserverVesselMover::ObserverVesselMover(const ObserverVesselMover& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

void ObserverVesselMover::CopyFields(const ObserverVesselMover& from, ObserverVesselMover& to) {
    to._offsetFromUser = from._offsetFromUser;
    to._fallbackOffsetFromUser = from._fallbackOffsetFromUser;
    to._offsetFromFloor = from._offsetFromFloor;
    to._angleOfTeleportBehindUser = from._angleOfTeleportBehindUser;
    to._maxRetries = from._maxRetries;
    to._maxFrontRetries = from._maxFrontRetries;
    to._moveContainer = from._moveContainer;
}

void ObserverVesselMover::InjectMembers(Engine::DI::Injector& in) {
    in(_perception);
    in(_gaze);
    in.Optional(_sceneVolumeSystem);
    in.Optional(_animationEventManager);
    // Injection may come after enabling; subscribe now if so.
    if (enabled()) OnEnable();
}

void ObserverVesselMover::OnEnable() {
    if (Agents::AnimationEventManager* events = _animationEventManager.Get())
        _teleportSubscription = events->TeleportRequested().Subscribe(
            Engine::Delegate<void(const Engine::AnimationEvent&)>::From<&ObserverVesselMover::OnTeleportEvent>(this));
}

void ObserverVesselMover::OnTeleportEvent(const Engine::AnimationEvent&) { TeleportToUser(); }

void ObserverVesselMover::OnDisable() { _teleportSubscription.Reset(); }

Engine::Transform* ObserverVesselMover::Container() {
    Engine::Transform* container = _moveContainer.Get();
    return container != nullptr ? container : &transform();
}

bool ObserverVesselMover::MoveToDestination(Vector3 target) {
    Container()->SetPosition(target);
    return true;
}

// A null target leaves the vessel where it is and still reports success.
bool ObserverVesselMover::MoveToDestination(Engine::Transform* target, Vector3) {
    if (target != nullptr) Container()->SetPosition(target->position());
    return true;
}

Vector3 ObserverVesselMover::CurrentPosition() { return Container()->position(); }

// Wall distance is measured at the floor point, not at the candidate. floorPoint can be filled
// even when the result is false, so it counts only on true.
bool ObserverVesselMover::IsFreeSpot(Vector3 candidate, Vector3& floorPoint) {
    AI::Interfaces::IPerception* perception = _perception.Get();
    if (perception == nullptr || !perception->SampleFloorPos(candidate, floorPoint)) return false;
    const float wall = _sceneVolumeSystem != nullptr ? _sceneVolumeSystem->GetWallDistance(floorPoint) : 0.0f;
    return wall > MinWallDistance;
}

bool ObserverVesselMover::TeleportToTarget(Vector3 target, Vector3 source, float angleAroundUser, bool teleportBehindTarget, int retries,
                                           Common::Range offsetFromUser, Vector3& teleportTarget, bool checkDistance,
                                           const Vector3* targetToCheckDistance) {
    teleportTarget = Vector3::zero();
    // Also keeps the modulo below from dividing by zero. With the default counts of 0 no search
    // finds a spot, and TeleportToUser ends at HiddenSpot.
    if (retries < 1) return false;
    const int start = Engine::Random::Range(0, retries);
    // Points from source to the target, so going on along it lands behind the target; negated, it
    // leads back towards source. Height is dropped to keep the fan horizontal.
    Vector3 base = target - source;
    base.y = 0.0f;
    if (!teleportBehindTarget) base = -base;
    // One try has no spread to divide: it takes the unrotated direction.
    const float step = retries > 1 ? angleAroundUser / static_cast<float>(retries - 1) : 0.0f;
    // With 5 retries over 270 degrees the step is 67.5, and k from 0 to 4 gives -135, -67.5, 0,
    // 67.5 and 135. A start of 3 takes k in the order 3, 4, 0, 1, 2, so each direction gets one
    // try.
    for (int i = 0; i < retries; ++i) {
        const int k = (start + i) % retries;
        Vector3 direction = Engine::Quaternion::AngleAxis(step * static_cast<float>(k - retries / 2), Vector3::up()) * base;
        const float length = direction.magnitude();
        // A source directly above or below the target leaves no direction; the zero vector then
        // makes the target's own position the candidate and avoids a division by zero.
        direction = length > 1e-5f ? direction / length : Vector3::zero();
        const Vector3 candidate = target + direction * Common::GetRandom(offsetFromUser);
        Vector3 floorPoint;
        if (!IsFreeSpot(candidate, floorPoint)) continue;
        // The limit is _offsetFromUser.min even when the candidate was drawn from the fallback
        // range.
        if (checkDistance && targetToCheckDistance != nullptr &&
            Common::VerrinMath::PlanarDistance(floorPoint, *targetToCheckDistance) < _offsetFromUser.min)
            continue;
        teleportTarget = floorPoint + Vector3::up() * _offsetFromFloor;
        return true;
    }
    return false;
}

bool ObserverVesselMover::TryTeleportTargetPositions(Verrin::Entities::Entity target, Common::Range offsetFromUser, Vector3& gazeTarget,
                                                     Vector3& teleportTarget) {
    Vector3 t;
    // Without a centre of mass the transform's position is used, and without a transform the zero
    // vector. gazeTarget is set before the search, so it holds even if no spot is found.
    if (!target.TryGetCenterOfMass(t)) {
        const Engine::Transform* targetTransform = Verrin::Entities::Components::GetTransform(target);
        t = targetTransform != nullptr ? targetTransform->position() : Vector3::zero();
    }
    gazeTarget = t;
    Engine::Transform* container = Container();
    const Vector3 p = container->position();
    if (TeleportToTarget(t, p, _angleOfTeleportBehindUser, true, _maxRetries, offsetFromUser, teleportTarget, false)) return true;
    // The front fan takes the angle left over by the rear one: 270 behind leaves 90 in front.
    if (TeleportToTarget(t, p, 360.0f - _angleOfTeleportBehindUser, false, _maxFrontRetries, offsetFromUser, teleportTarget, false))
        return true;
    // Here the vessel is the centre of the search and t only the point to keep away from. With the
    // source ahead of the vessel, the fan's middle direction points backwards.
    return TeleportToTarget(p, p + container->forward(), 360.0f, true, _maxRetries, offsetFromUser, teleportTarget, true, &t);
}

bool ObserverVesselMover::TeleportToUser() {
    auto* gaze = dynamic_cast<AI::Behavior::GazeBehavior*>(_gaze.Get());
    // dynamic_cast of a null pointer gives null, so a missing gaze throws too, before anything has
    // moved.
    if (gaze == nullptr) throw Engine::InvalidCastException("The Observer Vessel's gaze must be a GazeBehavior.");
    AI::Interfaces::IPerception* perception = _perception.Get();
    const Verrin::Entities::Entity target = perception != nullptr ? perception->GetCurrentOrLastThreat() : Verrin::Entities::Entity{};
    Engine::Transform* container = Container();
    const Vector3 p = container->position();
    Vector3 gazeTarget = Vector3::zero();
    Vector3 spot = Vector3::zero();
    bool found = false;
    if (!target.IsNull()) {
        found = TryTeleportTargetPositions(target, _offsetFromUser, gazeTarget, spot);
        if (!found) found = TryTeleportTargetPositions(target, _fallbackOffsetFromUser, gazeTarget, spot);
    } else {
        found = TeleportToTarget(p, p + container->forward(), 360.0f, true, _maxRetries, _offsetFromUser, spot, false);
        gazeTarget = spot;
    }
    // A failed search leaves spot at the zero vector, which must not be taken for a place to land.
    if (!found) spot = HiddenSpot;
    // Placed first, so that it faces the target from where it lands, not from where it left.
    container->SetPosition(spot);
    gaze->ForceSetRotationTowards(gazeTarget);
    return true;
}

} // namespace Verrin::WildWeave::Agents::Vessel
