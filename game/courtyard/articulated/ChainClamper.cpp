/*
 * Each physics step finds the root of the object's articulation, gathers the bodies below it and
 * writes back the joint velocities that break the limit. The object's own body is looked up once
 * in Awake, the links anew each step, so links added later are clamped too.
 */
#include "game/courtyard/articulated/ChainClamper.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

ChainClamper::ChainClamper() {
    static const bool registered = (Engine::ComponentTypes::Register<ChainClamper>(), true);
    (void)registered;
}

void ChainClamper::Awake() { _parentBody = GetComponent<Engine::ArticulationBody>(); }

void ChainClamper::FixedUpdate() {
    Engine::ArticulationBody* body = _parentBody.Get();
    if (body == nullptr) return;
    Engine::ArticulationBody* root = body->root();
    if (root == nullptr) return;
    _links.clear();
    root->sceneObject().GetComponentsInChildren(_links);
    for (Engine::ArticulationBody* link : _links) {
        // Bodies under the root can belong to another articulation, and a body without degrees of
        // freedom has no joint speed.
        if (link->root() != root || link->dofCount() == 0) continue;
        Engine::ArticulationReducedSpace velocity = link->jointVelocity();
        bool changed = false;
        for (int32_t i = 0; i < velocity.dofCount; ++i) {
            // The limit must not be negative, or the bounds cross. At 5, a speed of 7 becomes 5
            // and -3 stays.
            const float clamped = std::clamp(velocity[i], -_clampForce, _clampForce);
            changed = changed || clamped != velocity[i];
            velocity[i] = clamped;
        }
        if (changed) link->SetJointVelocity(velocity);
    }
    _links.clear();
}

} // namespace WildWeave
