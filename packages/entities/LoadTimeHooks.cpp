#include "packages/entities/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityDestroyComponentAdder.h"
#include "packages/entities/core/EntityPerformanceMonitor.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/physics-state/KinematicHandler.h"
#include "packages/entities/physics-state/MassHandler.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"

namespace Verrin::Entities {

namespace {

void OnSceneUnload(Engine::Scene&) { Entity::InitializeSceneEntity(); }

// The first scene entity, then one per unloaded scene, so that what hangs on it ends with its scene.
void InitializeSceneEntities() {
    Entity::InitializeSceneEntity();
    const auto onUnload = Engine::Delegate<void(Engine::Scene&)>::From(&OnSceneUnload);
    Engine::SceneManager::sceneUnloaded().Remove(onUnload);
    Engine::SceneManager::sceneUnloaded().Add(onUnload);
}

} // namespace

void RegisterLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    RuntimeInitialize::Register(LoadType::BeforeSplashScreen, "ParentEntityComponent.OnInitialize",
                                &Components::ParentEntityComponent::OnInitialize);
    RuntimeInitialize::Register(LoadType::BeforeSceneLoad, "Entity.InitializeSceneEntity", &InitializeSceneEntities);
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
