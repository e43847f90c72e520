/*
 * Hands the engine three start-up functions to call after a scene has loaded; registering runs
 * none of them.
 */
#include "packages/common/timing/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/common/timing/MainThreadDispatcher.h"

namespace Verrin::Common {

void RegisterLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "CoroutineStarter.Initialize", &CoroutineStarter::Initialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "CustomPhysicsUpdate.OnInitialize",
                                &CustomPhysicsUpdate::OnInitialize);
    // Does not rely on running after the host's hook: the update list it subscribes to is kept
    // apart from the host.
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "MainThreadDispatcher.OnInitialize",
                                &MainThreadDispatcher::OnInitialize);
}

} // namespace Verrin::Common
