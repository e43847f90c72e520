#include "game/flow/installers/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/flow/installers/MainInstaller.h"

namespace Verrin::WildWeave {

void RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "MainInstaller.OnInit",
                                        &MainInstaller::OnInit);
}

} // namespace Verrin::WildWeave
