/*
 * Hands the performance monitor's and the proxies' OnInitialize functions to RuntimeInitialize,
 * each under its own load type.
 */
#include "packages/entities/ProxyLoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/entities/EntityPerformanceMonitor.h"
#include "packages/entities/EntityProxy.h"

namespace Verrin::Entities {

// RegisterLoadTimeHooks makes both registrations too, so calling it as well would pass each hook
// twice.
void RegisterProxyLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    RuntimeInitialize::Register(LoadType::SubsystemRegistration, "EntityPerformanceMonitor.OnInitialize",
                                &EntityPerformanceMonitor::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "EntityProxy.OnInitialize", &EntityProxy::OnInitialize);
}

} // namespace Verrin::Entities
