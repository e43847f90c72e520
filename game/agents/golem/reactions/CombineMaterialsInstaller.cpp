/*
 * Registers CopyFields as the copier for this component type on first construction; the static
 * flag makes later constructions skip the registration.
 */
#include "game/agents/golem/reactions/CombineMaterialsInstaller.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::Golem {

CombineMaterialsInstaller::CombineMaterialsInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<CombineMaterialsInstaller>(&CombineMaterialsInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave::Agents::Golem
