/*
 * Registers the installer type and its field copier with the engine's component types when the
 * first instance is constructed.
 */
#include "game/agents/golem/reactions/GolemWakeupInstaller.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::Golem {

GolemWakeupInstaller::GolemWakeupInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<GolemWakeupInstaller>(&GolemWakeupInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave::Agents::Golem
