/*
 * Hands the framework's OnInitialize functions to RuntimeInitialize, each as a load type, a name
 * and a function pointer. Nothing is initialised during the call itself; the subscriptions and
 * set-up happen when the engine runs the hooks.
 */
#include "packages/entities/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/EntityPerformanceMonitor.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/physics-state/KinematicHandler.h"
#include "packages/entities/physics-state/MassHandler.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"

namespace Verrin::Entities {

// The list takes in the hooks of RegisterPhysicsStateLoadTimeHooks and RegisterProxyLoadTimeHooks,
// so a bootstrap calling this function needs neither of those; calling them too would pass the
// same hooks to the engine again.
void RegisterLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    RuntimeInitialize::Register(LoadType::BeforeSplashScreen, "ParentEntityComponent.OnInitialize",
                                &Components::ParentEntityComponent::OnInitialize);
    // The destruction handlers are subscribed only at this stage, so an entity destroyed before
    // the first scene has loaded gets no marker through this hook.
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "EntityDestroyComponentAdder.OnInitialize",
                                &Components::EntityDestroyComponentAdder::OnInitialize);
    RuntimeInitialize::Register(LoadType::SubsystemRegistration, "EntityPerformanceMonitor.OnInitialize",
                                &EntityPerformanceMonitor::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "EntityProxy.OnInitialize", &EntityProxy::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "KinematicHandler.OnInitialize",
                                &Components::KinematicHandler::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "MassHandler.OnInitialize",
                                &Components::MassHandler::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "ZeroGravityHandler.OnInitialize",
                                &Components::ZeroGravityHandler::OnInitialize);
}

} // namespace Verrin::Entities
