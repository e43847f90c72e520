/*
 * Puts a pooled object's hierarchy back to the state it had at its first spawn with callbacks.
 * That spawn records transforms and rigid bodies, as the two settings allow; every later spawn and
 * every despawn with callbacks writes the records back. Handles in the records let parts destroyed
 * in the meantime be skipped, and objects added after the recording are left alone.
 */
#include "packages/scene/RestoreHierarchy.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/collections/CollectionPools.h"

namespace Verrin::Scene {

RestoreHierarchy::RestoreHierarchy() {
    if (!Engine::ComponentTypes::IsRegistered<RestoreHierarchy>()) Engine::ComponentTypes::Register<RestoreHierarchy>();
}

// A copy takes the settings only: what was recorded belongs to the original's hierarchy.
RestoreHierarchy::RestoreHierarchy(const RestoreHierarchy& other)
    : Engine::SceneComponent(other),
      Common::ISpawnable(other),
      Common::IDespawnable(other),
      _restoreTransformsStates(other._restoreTransformsStates),
      _restoreRigidbodyStates(other._restoreRigidbodyStates) {}

void RestoreHierarchy::OnSpawned(bool firstSpawn) {
    if (firstSpawn)
        Record();
    else
        Restore();
}

// PrefabPool calls this before it switches the object off and stores it. If nothing has been
// recorded yet, the lists are empty and nothing changes.
void RestoreHierarchy::OnDespawned() { Restore(); }

void RestoreHierarchy::Record() {
    _originalTransformStates.clear();
    _originalRigidbodyStates.clear();
    if (_restoreTransformsStates) {
        std::vector<Engine::Transform*>* transforms = nullptr;
        auto scoped = Common::ListPool<Engine::Transform*>::Get(transforms);
        // Inactive children are recorded too, so one that is switched on during use can be
        // switched off again.
        GetComponentsInChildren(*transforms, true);
        for (Engine::Transform* t : *transforms)
            _originalTransformStates.push_back(TransformState{Engine::Handle<Engine::Transform>(t),
                                                              Engine::Handle<Engine::Transform>(t->parent()),
                                                              t->localPosition(), t->localRotation(), t->localScale(),
                                                              t->sceneObject().activeSelf()});
    }
    if (_restoreRigidbodyStates) {
        std::vector<Engine::RigidBody*>* bodies = nullptr;
        auto scoped = Common::ListPool<Engine::RigidBody*>::Get(bodies);
        GetComponentsInChildren(*bodies, true);
        for (Engine::RigidBody* b : *bodies)
            _originalRigidbodyStates.push_back(RigidbodyState{Engine::Handle<Engine::RigidBody>(b), b->isKinematic(),
                                                              b->velocity(), b->angularVelocity(), b->mass(),
                                                              b->useGravity(), b->collisionDetectionMode()});
    }
}

void RestoreHierarchy::Restore() {
    for (const TransformState& state : _originalTransformStates) {
        Engine::Transform* t = state._transform.Get();
        if (t == nullptr) continue;
        // The pool places this object itself: putting back its first pose would undo every later spawn's.
        if (t != &transform()) {
            // A child moved elsewhere goes back to its recorded parent first, because the local
            // pose and scale set next are relative to that parent.
            t->SetParent(state._parent.Get(), false);
            t->SetLocalPosition(state._position);
            t->SetLocalRotation(state._rotation);
            t->SetLocalScale(state._scale);
        }
        // Applies to this object as well, unlike the pose.
        t->sceneObject().SetActive(state._active);
    }
    for (const RigidbodyState& state : _originalRigidbodyStates) {
        Engine::RigidBody* b = state._rigidbody.Get();
        if (b == nullptr) continue;
        b->SetIsKinematic(state._isKinematic);
        // On a later spawn these first-spawn velocities replace the zeros that PrefabPool::Spawn
        // wrote before its callbacks.
        b->SetVelocity(state._velocity);
        b->SetAngularVelocity(state._angularVelocity);
        b->SetMass(state._mass);
        b->SetUseGravity(state._useGravity);
        b->SetCollisionDetectionMode(state._collisionDetectionMode);
    }
}

} // namespace Verrin::Scene
