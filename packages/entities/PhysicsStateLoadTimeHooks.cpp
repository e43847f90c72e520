/*
 * Hands the OnInitialize functions of the three physics state handlers to RuntimeInitialize, all
 * under the same load type, and does no set-up itself.
 */
#include "packages/entities/PhysicsStateLoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/entities/KinematicHandler.h"
#include "packages/entities/MassHandler.h"
#include "packages/entities/ZeroGravityHandler.h"

namespace Verrin::Entities {

void RegisterPhysicsStateLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    // RegisterLoadTimeHooks registers these three hooks as well, so use one of the two functions,
    // or each hook is passed twice.
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "KinematicHandler.OnInitialize",
                                &Components::KinematicHandler::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "MassHandler.OnInitialize",
                                &Components::MassHandler::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "ZeroGravityHandler.OnInitialize",
                                &Components::ZeroGravityHandler::OnInitialize);
}

} // namespace Verrin::Entities
