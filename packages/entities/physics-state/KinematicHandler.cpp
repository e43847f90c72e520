/*
 * Makes an entity's physics body kinematic while the entity has a KinematicComponent, and restores
 * it afterwards. The added handler saves the former state in WasKinematic and may pin an
 * articulation link with a joint, noted in KinematicJointComponent. The removed handler works from
 * those two records and deletes them.
 */
#include "packages/entities/physics-state/KinematicHandler.h"

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::Entities::Components {

namespace {

using AddedEvent = Events::EntityComponentAddedEvent<KinematicComponent>;
using RemovedEvent = Events::EntityComponentRemovedEvent<KinematicComponent>;

void OnAdded(AddedEvent&, Entity entity) { KinematicHandler::OnKinematicAdded(entity); }
void OnRemoved(RemovedEvent&, Entity entity) { KinematicHandler::OnKinematicRemoved(entity); }

// Named constants, so that both calls in OnInitialize get the same delegates.
const auto AddedHandler = Engine::Delegate<void(AddedEvent&, Entity)>::From(&OnAdded);
const auto RemovedHandler = Engine::Delegate<void(RemovedEvent&, Entity)>::From(&OnRemoved);

// A kinematic rigid body at the link's position, fixed to the link.
Engine::Joint* PinLink(Engine::ArticulationBody& link, const Engine::Transform& at) {
    Engine::SceneObject* pin = Engine::SceneObject::Create("Joint");
    pin->transform().SetPosition(at.position());
    // Being kinematic, the pin isn't moved by forces and so holds the link in place through the
    // joint.
    pin->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    auto* joint = pin->AddComponent<Engine::FixedJoint>();
    joint->SetConnectedArticulationBody(&link);
    return joint;
}

} // namespace

void KinematicHandler::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("KinematicHandler::OnInitialize");
    // Unsubscribing first keeps a repeated call from handling each event twice.
    Events::EntityEvents::UnsubscribeFrom<KinematicComponent>(AddedHandler, RemovedHandler);
    Events::EntityEvents::SubscribeTo<KinematicComponent>(AddedHandler, RemovedHandler, 0);
}

void KinematicHandler::OnKinematicAdded(Entity entity) {
    WW_ASSERT_MAIN_THREAD("KinematicHandler::OnKinematicAdded");
    Common::PhysicsBody body;
    if (!TryGetPhysicsBody(entity, body)) return;
    // Must be read before SetIsKinematic below, or it would save the new state. A body that was
    // already kinematic saves true and stays kinematic after the removal.
    entity.AddOrReplace(WasKinematic{body.isKinematic()});

    // A root link, or an entity without a transform, gets no pin but is still made kinematic
    // below.
    Engine::ArticulationBody* link = nullptr;
    Engine::Transform* transform = nullptr;
    if (body.TryGetArticulationBody(link) && !link->isRoot() && TryGetTransform(entity, transform))
        entity.Add(KinematicJointComponent{Engine::Handle<Engine::Joint>(PinLink(*link, *transform))});

    body.SetIsKinematic(true);
}

void KinematicHandler::OnKinematicRemoved(Entity entity) {
    WW_ASSERT_MAIN_THREAD("KinematicHandler::OnKinematicRemoved");
    // The pin goes with the request even when the body has gone before it: left behind, it would stay
    // in the scene for good.
    KinematicJointComponent pin;
    if (entity.TryGet(pin, true)) {
        // Destroys the whole scene object of the pin, so its rigid body goes along with the joint.
        // If the joint is already gone, only the record is removed.
        if (Engine::Joint* joint = pin.Joint.Get()) Engine::Object::Destroy(&joint->sceneObject());
        entity.Remove<KinematicJointComponent>();
    }

    WasKinematic was;
    const bool hadState = entity.TryGet(was);
    Common::PhysicsBody body;
    // Without a saved state the body is left as it is.
    if (hadState && TryGetPhysicsBody(entity, body)) body.SetIsKinematic(was.Kinematic);
    entity.Remove<WasKinematic>();
}

} // namespace Verrin::Entities::Components
