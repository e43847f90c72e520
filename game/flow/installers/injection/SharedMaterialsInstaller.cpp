/*
 * Registers the component type with its copy function when the first instance is constructed;
 * later instances find it already registered.
 */
#include "game/flow/installers/injection/SharedMaterialsInstaller.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

SharedMaterialsInstaller::SharedMaterialsInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SharedMaterialsInstaller>(&SharedMaterialsInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave
