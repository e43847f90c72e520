/*
 * Only the type's registration lives here, done once at the first construction; the base template
 * does the binding.
 */
#include "game/flow/installers/services/RigidbodyInstaller.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

RigidbodyInstaller::RigidbodyInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<RigidbodyInstaller>(&RigidbodyInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave
