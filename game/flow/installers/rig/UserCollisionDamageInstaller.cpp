/*
 * Registers the copier with the component types during the first construction, since a
 * function-local static is initialised only once.
 */
#include "game/flow/installers/rig/UserCollisionDamageInstaller.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

UserCollisionDamageInstaller::UserCollisionDamageInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<UserCollisionDamageInstaller>(&UserCollisionDamageInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave
