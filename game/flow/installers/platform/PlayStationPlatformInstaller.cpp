/*
 * Makes one PlayStationSaveFileIO answer ISaveFileIO in this container, so code that resolves the
 * contract need not name the store.
 */
#include "game/flow/installers/platform/PlayStationPlatformInstaller.h"

#include "engine/di/DiContainer.h"
#include "packages/saving/PlayStationSaveFileIO.h"

namespace Verrin::WildWeave {

void PlayStationPlatformInstaller::InstallBindings() {
    Container().Bind<Saving::ISaveFileIO>().To<Saving::PlayStationSaveFileIO>().AsSingle();
}

} // namespace Verrin::WildWeave
