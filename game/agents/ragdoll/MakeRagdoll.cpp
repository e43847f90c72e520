/*
 * Turns a dead creature's body into loose physical pieces, with one variant each for articulated,
 * multi-part and rigid-body creatures. Each Ragdoll sets _hasRagdolled before doing any work, so a
 * repeated or nested call returns at once, and the pieces end up at MarkForDespawn. Only the
 * articulated variant can wait: its Ragdoll calls GoLimp directly or schedules it. GoLimp then
 * enables the parts, takes one velocity from FastestVelocity, and detaches and pushes each part.
 */
#include "game/agents/ragdoll/MakeRagdoll.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/damage/collision/EntityCollisionDamage.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace Verrin::WildWeave::Agents {

using Entities::Entity;

namespace {

// The despawner is an optional injection; without one the pieces are simply not marked.
void MarkForDespawn(const Engine::Ref<TESSERA::DungeonObjectDespawner>& despawner, Engine::SceneObject& object) {
    if (TESSERA::DungeonObjectDespawner* d = despawner.Get()) d->MarkForDespawn(&object);
}

} // namespace

MakeRagdollArticulation::MakeRagdollArticulation() {
    static const bool registered =
        (Engine::ComponentTypes::Register<MakeRagdollArticulation>(&MakeRagdollArticulation::CopyFields), true);
    (void)registered;
}

// _hasRagdolled is not copied, so a copy of a creature that already went limp can still ragdoll
// once.
void MakeRagdollArticulation::CopyFields(const MakeRagdollArticulation& from, MakeRagdollArticulation& to) {
    to._deathAudio = from._deathAudio;
    to._bodyParts = from._bodyParts;
    to._ragdollDelay = from._ragdollDelay;
    to._velocityMultiplier = from._velocityMultiplier;
    to._randomFinalRotation = from._randomFinalRotation;
}

void MakeRagdollArticulation::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void MakeRagdollArticulation::Ragdoll() {
    if (_hasRagdolled) return;
    // Set before the delay, so calls during the wait can't schedule a second GoLimp.
    // HasRagdolled() is therefore already true while the body is still waiting to fall.
    _hasRagdolled = true;
    // Only an exact 0 runs inside this call; a delay of 0.01 already goes through the coroutine
    // host.
    if (_ragdollDelay == 0.0f) {
        GoLimp();
        return;
    }
    // The host outlives scenes; this component may not.
    const Engine::Handle<MakeRagdollArticulation> self(this);
    // The lambda captures the handle by value and asks it again when the delay ends; a destroyed
    // component yields null and nothing happens.
    Common::CoroutineStarter::Invoke(Engine::Action::FromLambda(this,
                                                                [self] {
                                                                    if (MakeRagdollArticulation* ragdoll = self.Get())
                                                                        ragdoll->GoLimp();
                                                                }),
                                     _ragdollDelay, false);
}

// Comparing squared lengths gives the same order as lengths without a square root. For (3,0,0),
// (0,4,0), (0,0,4) the squares are 9, 16, 16; the strict comparison keeps (0,4,0). An empty list
// gives zero.
Engine::Vector3 MakeRagdollArticulation::FastestVelocity(const std::vector<Engine::Handle<Engine::ArticulationBody>>& parts) {
    Engine::Vector3 fastest = Engine::Vector3::zero();
    for (const auto& handle : parts) {
        const Engine::ArticulationBody* part = handle.Get();
        if (part == nullptr) continue;
        const Engine::Vector3 velocity = part->velocity();
        if (velocity.sqrMagnitude() > fastest.sqrMagnitude()) fastest = velocity;
    }
    return fastest;
}

void MakeRagdollArticulation::GoLimp() {
    Entity thisEntity;
    // The result is not checked, because the sound is played whether or not an entity was found.
    Entities::TryGetEntity(sceneObject(), thisEntity);
    if (Verrin::Audio::AudioAsset* audio = _deathAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(thisEntity);

    // A separate pass, so that all present parts are enabled before any velocity is read.
    for (const auto& handle : _bodyParts)
        if (Engine::ArticulationBody* part = handle.Get(); part != nullptr && !part->enabled()) part->SetEnabled(true);
    // Sampled once before the loop, so every part is pushed from the same base vector whatever the
    // loop has already changed.
    const Engine::Vector3 fastest = FastestVelocity(_bodyParts);

    // Parts become siblings of this component's object, which takes nested parts out of each
    // other's hierarchy.
    Engine::Transform* parent = transform().parent();
    for (const auto& handle : _bodyParts) {
        Engine::ArticulationBody* part = handle.Get();
        if (part == nullptr) continue;
        Engine::SceneObject& partObject = part->sceneObject();
        if (partObject.transform().parent() != parent) partObject.transform().SetParent(parent, true);

        Entity entity;
        // A part without an entity skips this block but is still pushed and marked for despawn.
        if (Entities::TryGetEntity(partObject, entity)) {
            using Grabbable = Interaction::Interactables::Grabbable;
            if (Grabbable* grabbable = nullptr; Entities::Components::TryGetVanticComponent(entity, grabbable)) grabbable->SetEnabled(true);
            using ::WildWeave::EntityCollisionDamage;
            // The flag is a negative: false lets the collision damage code run.
            if (EntityCollisionDamage* damage = nullptr; Entities::Components::TryGetVanticComponent(entity, damage))
                damage->SetDONotRunCode(false);
            if (Engine::SceneObject* entityObject = Entities::Components::GetGameObject(entity)) entityObject->SetLayer(RagdollLayer);
            // Straight into the stored value: the creature is already dead, no second death.
            bool exists = false;
            ::WildWeave::HealthComponent& health = entity.TryGetByRef<::WildWeave::HealthComponent>(exists);
            if (exists) health._current = 0.0f;
        }

        const Engine::Vector3 axis = Engine::Random::onUnitSphere();
        const float angle = Common::GetRandom(_randomFinalRotation);
        // Rotation changes the direction, not the length. With fastest (0,0,4), a multiplier of
        // 1.5 and 30 degrees about the x axis, the impulse has length 6 and is tilted by 30
        // degrees. Being an impulse, it is divided by mass: a body of mass 2 gains a speed of 3.
        // If no part was moving, the impulse is zero.
        const Engine::Vector3 impulse = Engine::Quaternion::AngleAxis(angle, axis) * fastest * _velocityMultiplier;
        if (Common::PhysicsBody body; Common::TryGetPhysicsBody(partObject, body)) body.AddForce(impulse, Engine::ForceMode::Impulse);

        MarkForDespawn(_objectDespawner, partObject);
    }
}

MakeRagdollDrone::MakeRagdollDrone() {
    static const bool registered = (Engine::ComponentTypes::Register<MakeRagdollDrone>(&MakeRagdollDrone::CopyFields), true);
    (void)registered;
}

void MakeRagdollDrone::CopyFields(const MakeRagdollDrone& from, MakeRagdollDrone& to) {
    to._brokenBodyParts = from._brokenBodyParts;
    to._makePhysical = from._makePhysical;
    to._disable = from._disable;
    to._topPart = from._topPart;
    to._mainRigidbody = from._mainRigidbody;
}

void MakeRagdollDrone::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void MakeRagdollDrone::Despawn(Engine::SceneObject& object) { MarkForDespawn(_objectDespawner, object); }

void MakeRagdollDrone::Ragdoll() {
    if (_hasRagdolled) return;
    _hasRagdolled = true;
    // The top part is shown where it is; unlike the broken parts it keeps its parent.
    if (Engine::SceneObject* top = _topPart.Get()) {
        top->SetActive(true);
        Despawn(*top);
    }
    // Hiding comes before the broken parts are shown, so an object in both lists ends up active.
    for (const auto& handle : _disable)
        if (Engine::SceneObject* object = handle.Get()) object->SetActive(false);
    Engine::Transform* parent = transform().parent();
    for (const auto& handle : _brokenBodyParts) {
        Engine::SceneObject* object = handle.Get();
        if (object == nullptr) continue;
        object->SetActive(true);
        object->transform().SetParent(parent, true);
        Despawn(*object);
    }
    for (const auto& handle : _makePhysical) {
        Engine::SceneObject* object = handle.Get();
        if (object == nullptr) continue;
        // The collider is enabled before the rigid body is added, so the piece has its shape when
        // it starts to fall.
        if (Engine::Collider* collider = object->GetComponent<Engine::Collider>())
            collider->SetEnabled(true);
        else
            Engine::Log::Error("MakeRagdollDrone: a part to make physical has no collider: " + object->name(), this);
        object->transform().SetParent(parent, true);
        Engine::RigidBody* body = object->AddComponent<Engine::RigidBody>();
        // Continuous detection keeps fast pieces from passing through thin geometry between two
        // physics steps.
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        Despawn(*object);
    }
    // The main body is neither detached nor given a new rigid body; only its damping changes.
    if (Engine::RigidBody* main = _mainRigidbody.Get()) {
        main->SetDrag(LinearDamping);
        main->SetAngularDrag(AngularDamping);
        Despawn(main->sceneObject());
    }
}

MakeRagdollRigidbody::MakeRagdollRigidbody() {
    static const bool registered =
        (Engine::ComponentTypes::Register<MakeRagdollRigidbody>(&MakeRagdollRigidbody::CopyFields), true);
    (void)registered;
}

void MakeRagdollRigidbody::CopyFields(const MakeRagdollRigidbody& from, MakeRagdollRigidbody& to) {
    to._bodyParts = from._bodyParts;
}

void MakeRagdollRigidbody::InjectMembers(Engine::DI::Injector& in) { in.Optional(_objectDespawner); }

void MakeRagdollRigidbody::Ragdoll() {
    if (_hasRagdolled) return;
    _hasRagdolled = true;
    for (const auto& handle : _bodyParts) {
        Engine::RigidBody* body = handle.Get();
        if (body == nullptr) continue;
        // A kinematic body ignores forces and gravity; clearing the flag hands it to the
        // simulation. The bodies keep their place in the hierarchy and get no extra push.
        body->SetIsKinematic(false);
        MarkForDespawn(_objectDespawner, body->sceneObject());
    }
}

} // namespace Verrin::WildWeave::Agents
