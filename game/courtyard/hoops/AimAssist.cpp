/*
 * Picks one hoop for a released object and bends the object's flight toward it. The hoops'
 * OnReleased calls compete through the shared state behind State(), and the static Decide,
 * subscribed with a later order, reads the winner and resets the contest. The two orders matter:
 * if Decide ran first, it would judge an unfinished comparison. The correction itself runs as the
 * coroutine Correct on the host object instead of on a hoop, and CorrectedVelocity is its pure
 * calculation, which depends on no scene state.
 */
#include "game/courtyard/hoops/AimAssist.h"

#include <cmath>
#include <limits>

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {

// Lies below every possible alignment, which goes down to -1, so the first hoop judged after a
// reset takes the lead even when it is behind the camera.
constexpr float LowestDot = -std::numeric_limits<float>::max();

// The candidate of the release being judged, shared by all hoops.
struct AimAssistState {
    bool staticListener = false;
    bool staticAimAssistSet = false;
    Engine::Handle<AimAssist> aimAssist;
    float nearestDot = LowestDot;
    Engine::Handle<Engine::Transform> nearestTarget;
    Entity projectileEntity;
    Entity targetEntity;
};

AimAssistState& State() { return Engine::EngineState::Get<AimAssistState>(Engine::TeardownRank::LiveObjects); }

using DecideHandler = Engine::Delegate<void(AimAssist::ReleasedEvent&, Entity)>;

// A vector no longer than 1e-5 becomes zero instead of being divided by almost nothing. A hoop at
// the camera's own position therefore gets a dot of 0, well short of MinAlignment.
Vector3 Normalized(Vector3 v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

} // namespace

AimAssist::AimAssist() {
    static const bool registered = (Engine::ComponentTypes::Register<AimAssist>(&AimAssist::CopyFields), true);
    (void)registered;
}

// _subscribed is left out on purpose of correctness: a copied true would make the copy's OnEnable
// return before it subscribes.
void AimAssist::CopyFields(const AimAssist& from, AimAssist& to) { to._aimTarget = from._aimTarget; }

void AimAssist::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

AimAssist* AimAssist::Host() {
    AimAssistState& state = State();
    if (AimAssist* host = state.aimAssist.Get()) return host;
    state.staticAimAssistSet = false;
    Engine::SceneObject* object = Engine::SceneObject::Create(HostName);
    object->AddComponent<Verrin::Entities::EntityBehavior>();
    // Should OnEnable run inside AddComponent, the host's null _userInfo makes it return before
    // its own call to Host(), so creating the host does not recurse.
    AimAssist* host = object->AddComponent<AimAssist>();
    state.aimAssist = host;
    state.staticAimAssistSet = true;
    return host;
}

void AimAssist::OnEnable() {
    AimAssistState& state = State();
    if (!state.staticListener) {
        // The type's listener outlives any one engine state's flag: never twice.
        state.staticListener = true;
        state.nearestDot = LowestDot;
        EntityEvents::UnsubscribeFrom<ReleasedEvent>(DecideHandler::From(&AimAssist::Decide));
        EntityEvents::SubscribeTo<ReleasedEvent>(DecideHandler::From(&AimAssist::Decide), 1);
    }
    // The host itself is never injected and judges nothing.
    if (_userInfo == nullptr || _subscribed) return;
    // Creates the host ahead of the first release; OnReleased and Decide ask for it again in case
    // it has been destroyed since.
    Host();
    _subscribed = true;
    EntityEvents::SubscribeTo<&AimAssist::OnReleased>(this, 0);
}

void AimAssist::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&AimAssist::OnReleased>(this);
}

void AimAssist::OnReleased(ReleasedEvent&, Entity released) {
    if (_userInfo == nullptr) return;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return;
    AimAssistState& state = State();
    if (state.aimAssist.Get() == nullptr) Host();
    const Verrin::Common::ITransform& camera = head->Transform();
    // The dot of two unit vectors is the cosine of the angle off the view axis. A hoop 4 m ahead
    // and 0.7 m up gives 4 / 4.06 = 0.985.
    const float dot = Vector3::Dot(Normalized(transform().position() - camera.position()), camera.forward());
    // With dots 0.97, 0.99 and 0.98 in turn, the second hoop stays the candidate.
    if (dot < state.nearestDot) return;
    state.nearestDot = dot;
    state.nearestTarget = _aimTarget;
    state.projectileEntity = released;
    state.targetEntity = _entity;
}

void AimAssist::Decide(ReleasedEvent&, Entity) {
    AimAssistState& state = State();
    const float best = state.nearestDot;
    // Reset before any return: a leftover 0.99 would turn away a 0.97 at the next release. The
    // entities may stay stale, because they are read only when a hoop has raised the dot above
    // MinAlignment, and that hoop wrote them too.
    state.nearestDot = LowestDot;
    if (!(best > MinAlignment)) return;
    AimAssist* host = Host();
    if (host == nullptr) return;
    // The candidate is handed over by value, since another release can overwrite the shared state
    // while the routine waits.
    host->StartRoutine(host->Correct(state.projectileEntity, state.targetEntity, state.nearestTarget));
}

Engine::Routine AimAssist::Correct(Entity projectile, Entity target, Engine::Handle<Engine::Transform> aimTarget) {
    co_yield Engine::WaitForSeconds{CorrectionDelay};
    // Velocity and position are both read after the wait, so the prediction starts from the
    // object's current motion and not from that at the release.
    Vector3 thrown;
    if (!projectile.TryGetVelocity(thrown)) co_return;
    Engine::Transform* object = nullptr;
    if (!Verrin::Entities::Components::TryGetTransform(projectile, object) || object == nullptr) co_return;
    const Vector3 from = object->position();
    const Vector3 gravity = Engine::Physics::gravity();
    Vector3 previous = from;
    for (int i = 1; i < NrOfTrajectoryPoints; ++i) {
        const float t = TrajectoryStep * static_cast<float>(i);
        // Constant-acceleration flight, with gravity's y alone. At i = 4, t is 0.24 s and the drop
        // under 9.81 is about 0.28 m; the last point, i = 99, lies 5.94 s ahead.
        const Vector3 point = from + thrown * t + Vector3(0.0f, 0.5f * gravity.y * t * t, 0.0f);
        if (i >= FirstCastPoint) {
            const Vector3 segment = point - previous;
            Engine::RaycastHit hit;
            Entity hitEntity;
            // Each ray is as long as its segment, so the casts join end to end. Triggers must be
            // included because the hoop's ring is one. A hit on another entity does not end the
            // search; the next segment is still tried.
            if (Engine::Physics::Raycast(previous, segment, hit, segment.magnitude(), Engine::Physics::AllLayers,
                                         Engine::QueryTriggerInteraction::Collide) &&
                Verrin::Entities::TryGetEntity(hit, hitEntity) && hitEntity == target) {
                const Engine::Transform* aim = aimTarget.Get();
                Verrin::Common::PhysicsBody body;
                if (aim == nullptr || !Verrin::Entities::Components::TryGetPhysicsBody(projectile, body)) co_return;
                // Nothing has been awaited since from and thrown were read, so they still describe
                // the object here.
                body.SetVelocity(CorrectedVelocity(from, aim->position(), thrown, gravity.magnitude()));
                co_return;
            }
        }
        previous = point;
    }
}

Vector3 AimAssist::CorrectedVelocity(Vector3 from, Vector3 target, Vector3 thrown, float gravity) {
    const Vector3 planar(target.x - from.x, 0.0f, target.z - from.z);
    const float distance = planar.magnitude();
    const float height = target.y - from.y;
    const Vector3 thrownPlanar(thrown.x, 0.0f, thrown.z);
    const float elevation = Vector3::Angle(thrownPlanar, thrown) * Engine::Mathf::Deg2Rad;
    const float cosine = std::cos(elevation);
    // Solves height = d·tan(e) - g·d² / (2·v²·cos²(e)) for v². At 45 degrees, distance 5 and
    // height 0, the denominator is 5 and v² = 25 · 9.81 / 5 = 49.05, a speed of about 7.
    const float denominator = distance * std::sin(2.0f * elevation) - 2.0f * height * cosine * cosine;
    const float squared = distance * distance * gravity / denominator;
    // A flat throw at the target's height divides by zero: no corrected velocity exists.
    if (!std::isfinite(squared)) return thrown;
    // A negative square means the target lies above the line of the throw. A flat throw at
    // distance 5 and height 1 has the denominator -2.
    const float speed = squared < 0.0f ? thrown.magnitude() : std::sqrt(squared);
    const Vector3 direction = Normalized(planar);
    float yaw = Vector3::Angle(direction, Vector3::forward());
    // Angle has no sign, so the side comes from x: a target straight to the left measures 90
    // degrees and is turned to -90.
    if (!(target.x > from.x)) yaw = -yaw;
    const Vector3 velocity = Engine::Quaternion::AngleAxis(yaw, Vector3::up()) *
                             Vector3(0.0f, speed * std::sin(elevation), speed * cosine);
    return std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z) ? velocity : thrown;
}

} // namespace WildWeave
