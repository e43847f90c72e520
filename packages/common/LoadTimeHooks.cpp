/*
 * Registers the start-up functions of three services to run after a scene has loaded. Registering
 * starts nothing by itself, so this must be called before the load that should trigger them, as
 * the audio test fixture does before booting.
 */
#include "packages/common/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/common/CoroutineStarter.h"
#include "packages/common/CustomPhysicsUpdate.h"
#include "packages/common/MainThreadDispatcher.h"

namespace Verrin::Common {

void RegisterLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "CoroutineStarter.Initialize", &CoroutineStarter::Initialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "CustomPhysicsUpdate.OnInitialize",
                                &CustomPhysicsUpdate::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "MainThreadDispatcher.OnInitialize",
                                &MainThreadDispatcher::OnInitialize);
}

} // namespace Verrin::Common
