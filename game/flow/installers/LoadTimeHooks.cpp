#include "game/flow/installers/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/installers/MainInstaller.h"

namespace Verrin::WildWeave {

void RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "MainInstaller.OnInit",
                                        &MainInstaller::OnInit);
    // The first scene entity, before the project context and the first scene.
    LoadSceneManager::RegisterLoadTimeHooks();
}

} // namespace Verrin::WildWeave
