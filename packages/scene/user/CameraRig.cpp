/*
 * Registers the component type from the constructor and, after a clone, replaces each of the three
 * handles with what the remap returns for it.
 */
#include "packages/scene/user/CameraRig.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::Scene::User {

namespace {
void RegisterCopy() {
    // The static initialiser runs once, however many rigs are built.
    static const bool registered = (Engine::ComponentTypes::Register<CameraRig>(), true);
    (void)registered;
}
} // namespace

CameraRig::CameraRig() { RegisterCopy(); }

void CameraRig::OnAfterClone(const Engine::ComponentRemap& remap) {
    _camera = remap.Map(_camera.Get());
    _leftHandContainer = remap.Map(_leftHandContainer.Get());
    _rightHandContainer = remap.Map(_rightHandContainer.Get());
}

} // namespace Verrin::Scene::User
