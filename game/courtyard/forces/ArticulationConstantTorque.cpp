/*
 * Adds a stored torque to the body found at wake-up on each physics step, doing nothing while that
 * handle is empty.
 */
#include "game/courtyard/forces/ArticulationConstantTorque.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

ArticulationConstantTorque::ArticulationConstantTorque() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ArticulationConstantTorque>(&ArticulationConstantTorque::CopyFields), true);
    (void)registered;
}

// Leaves out the body handle, since each copy looks up its own body in Awake.
void ArticulationConstantTorque::CopyFields(const ArticulationConstantTorque& from, ArticulationConstantTorque& to) {
    to._isLocal = from._isLocal;
    to._torque = from._torque;
}

void ArticulationConstantTorque::FixedUpdate() {
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr) return;
    if (_isLocal)
        body->AddRelativeTorque(_torque);
    else
        body->AddTorque(_torque);
}

} // namespace WildWeave
