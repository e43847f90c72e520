/*
 * Collects the bodies under its object and writes one sleep threshold to them, from Start and from
 * later changes of the value; `_started` keeps the setter from doing so earlier.
 */
#include "game/courtyard/structure/PerObjectSleepThreshold.h"

#include <vector>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

PerObjectSleepThreshold::PerObjectSleepThreshold() {
    static const bool registered = (Engine::ComponentTypes::Register<PerObjectSleepThreshold>(), true);
    (void)registered;
}

void PerObjectSleepThreshold::Start() {
    _started = true;
    Reapply();
}

void PerObjectSleepThreshold::SetSleepThresholdToSet(float value) {
    _sleepThresholdToSet = value;
    // Scene data sets the value before the object wakes; Start applies it then.
    if (_started) Reapply();
}

void PerObjectSleepThreshold::Reapply() {
    // The bodies are looked up anew on each call and not kept, so one attached later has its own
    // threshold until the next Reapply.
    std::vector<Engine::RigidBody*> rigidBodies;
    sceneObject().GetComponentsInChildren(rigidBodies, true);
    for (Engine::RigidBody* body : rigidBodies) body->SetSleepThreshold(_sleepThresholdToSet);
    std::vector<Engine::ArticulationBody*> articulationBodies;
    sceneObject().GetComponentsInChildren(articulationBodies, true);
    for (Engine::ArticulationBody* body : articulationBodies) body->SetSleepThreshold(_sleepThresholdToSet);
}

} // namespace WildWeave
