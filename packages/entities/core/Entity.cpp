#include "packages/entities/core/Entity.h"

#include <atomic>

#include "packages/entities/core/BasicEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"

namespace Verrin::Entities {

namespace {
// The last id issued; atomic because intent entities are made off the main thread.
std::atomic<uint64_t> g_currentID{1};
// The entity of the scene now loaded; main thread only.
Entity g_sceneEntity;
} // namespace

Entity Entity::CreateEmpty() noexcept { return Entity(g_currentID.fetch_add(1, std::memory_order_relaxed) + 1); }

BasicEntityContext Entity::Build() noexcept { return BasicEntityContext(CreateEmpty()); }

Entity Entity::Scene() noexcept { return g_sceneEntity; }

void Entity::SetScene(Entity scene) noexcept { g_sceneEntity = scene; }

void Entity::InitializeSceneEntity() {
    // What hangs on the scene entity ends with its scene.
    if (!g_sceneEntity.IsNull()) g_sceneEntity.Destroy(g_sceneEntity);
    g_sceneEntity = CreateEmpty();
}

std::string Entity::ToString() const {
    if (ID == 0) return "Null (Entity 0)";
    bool named = false;
    const Components::NameComponent& name = TryGetByRef<Components::NameComponent>(named);
    if (named) return name.Name() + " (Entity " + std::to_string(ID) + ")";
    return "Entity " + std::to_string(ID);
}

} // namespace Verrin::Entities
