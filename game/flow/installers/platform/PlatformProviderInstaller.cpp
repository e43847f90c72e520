/*
 * Binds one PlatformProvider for the container under its interfaces alone; the concrete type
 * itself is not bound.
 */
#include "game/flow/installers/platform/PlatformProviderInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/flow/PlatformProvider.h"

namespace Verrin::WildWeave {

void PlatformProviderInstaller::InstallBindings() { Container().BindInterfacesTo<PlatformProvider>().AsSingle(); }

} // namespace Verrin::WildWeave
