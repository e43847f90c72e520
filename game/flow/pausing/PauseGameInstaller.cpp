/*
 * Binds the pause manager as one cached instance for the container.
 */
#include "game/flow/pausing/PauseGameInstaller.h"

#include "game/flow/pausing/PauseManager.h"

namespace Verrin::WildWeave {

void PauseGameInstaller::InstallBindings() { Container().Bind<PauseManager>().AsCached(); }

} // namespace Verrin::WildWeave
