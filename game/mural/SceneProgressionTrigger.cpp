/*
 * Unlocks the configured scene areas in the injected record on the first trigger contact, then
 * deactivates its object. What entered is not checked, so any collider reported to it counts.
 */
#include "game/mural/SceneProgressionTrigger.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

SceneProgressionTrigger::SceneProgressionTrigger() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SceneProgressionTrigger>(&SceneProgressionTrigger::CopyFields), true);
    (void)registered;
}

void SceneProgressionTrigger::CopyFields(const SceneProgressionTrigger& from, SceneProgressionTrigger& to) {
    // The record is not copied; each instance gets it by injection.
    to._scenesToUnlock = from._scenesToUnlock;
}

void SceneProgressionTrigger::InjectMembers(Engine::DI::Injector& in) { in(_progressionSaveData); }

void SceneProgressionTrigger::OnTriggerEnter(Engine::Collider&) {
    // Without a record nothing is unlocked, yet the object still hides.
    if (_progressionSaveData != nullptr) _progressionSaveData->Unlock(_scenesToUnlock);
    sceneObject().SetActive(false);
}

} // namespace Verrin::WildWeave
