/*
 * Applies a tunable force to an articulated body, reading the values anew at each physics step so
 * that a change through SetForce, such as the button's tween, shows at the next step.
 */
#include "game/courtyard/ArticulationConstantForce.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

ArticulationConstantForce::ArticulationConstantForce() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ArticulationConstantForce>(&ArticulationConstantForce::CopyFields), true);
    (void)registered;
}

void ArticulationConstantForce::CopyFields(const ArticulationConstantForce& from, ArticulationConstantForce& to) {
    to._isLocal = from._isLocal;
    to._force = from._force;
    to._forceMultiplier = from._forceMultiplier;
}

void ArticulationConstantForce::FixedUpdate() {
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr) return;
    // A force of (0, 10, 0) with multiplier 0.5 pushes with (0, 5, 0).
    const Engine::Vector3 force = _force * _forceMultiplier;
    if (_isLocal)
        body->AddRelativeForce(force);
    else
        body->AddForce(force);
}

} // namespace WildWeave
