/*
 * Turns headset type numbers into platform flags and binds the provider through which the rest of
 * the game asks for its platform.
 */
#include "game/flow/PlatformProvider.h"

#include "engine/di/DiContainer.h"
#include "engine/input/HeadsetRuntime.h"

namespace Verrin::WildWeave {

Platform PlatformProvider::FromHeadsetType(int32_t headsetType) {
    // Types 10 and 4103 both give QuestPro; a number not listed gives 0, no flag.
    switch (headsetType) {
    case 8:
    case 4101: return Platform::Quest1;
    case 9:
    case 4102: return Platform::Quest2;
    case 10:
    case 4103: return Platform::QuestPro;
    default: return static_cast<Platform>(0);
    }
}

Platform PlatformProvider::CurrentPlatform() const { return FromHeadsetType(Engine::HeadsetRuntime::headsetType()); }

void PlatformProviderInstaller::InstallBindings() {
    Container().Bind<Scene::IPlatformProvider, PlatformProvider>().To<PlatformProvider>().AsSingle();
}

} // namespace Verrin::WildWeave
