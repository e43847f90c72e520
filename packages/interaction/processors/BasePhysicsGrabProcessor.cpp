/*
 * Finds the body a processor acts on, puts a bounciness overrider on that body's colliders and
 * takes it off again. Adding records a handle for each collider it touched and removal works from
 * that record, so a caller must hand the same overrider and the same list to both.
 */
#include "packages/interaction/processors/BasePhysicsGrabProcessor.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"

namespace Verrin::Interaction::Processors::Detail {

namespace {
// Scratch shared by every processor, used within one call.
std::vector<Engine::Collider*> _colliders;
} // namespace

Common::PhysicsBody PhysicsGrabLayer::FindBody(const Engine::Component& processor) {
    // The lookup's result is not passed on, so callers learn of a missing body through IsNull.
    Common::PhysicsBody body;
    Common::TryGetPhysicsBody(processor, body);
    return body;
}

void PhysicsGrabLayer::AddOverrider(const Common::PhysicsBody& body, BouncinessOverrider& overrider,
                                    std::vector<Engine::Handle<Engine::Collider>>& colliders) {
    _colliders.clear();
    body.gameObject()->GetComponentsInChildren(_colliders, false);
    for (Engine::Collider* collider : _colliders) {
        Common::PhysicMaterialOverrides::AddMaterialOverrider(*collider, overrider, BouncinessPriority);
        // A handle rather than a pointer, since the collider may be destroyed before the removal,
        // which then skips it.
        colliders.emplace_back(collider);
    }
    _colliders.clear();
}

void PhysicsGrabLayer::RemoveOverrider(BouncinessOverrider& overrider,
                                       std::vector<Engine::Handle<Engine::Collider>>& colliders) {
    for (const Engine::Handle<Engine::Collider>& handle : colliders)
        if (Engine::Collider* collider = handle.Get()) Common::PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, overrider);
    colliders.clear();
}

void PhysicsGrabLayer::LogNoBody(const Engine::Component& processor) {
    Engine::Log::Error("A physics grab processor needs a rigid body or an articulated body on its object.",
                       &processor);
}

} // namespace Verrin::Interaction::Processors::Detail
