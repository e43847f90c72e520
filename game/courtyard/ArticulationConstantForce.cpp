#include "game/courtyard/ArticulationConstantForce.h"

namespace WildWeave {

void ArticulationConstantForce::FixedUpdate() {
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr) return;
    const Engine::Vector3 force = _force * _forceMultiplier;
    if (_isLocal)
        body->AddRelativeForce(force);
    else
        body->AddForce(force);
}

} // namespace WildWeave
