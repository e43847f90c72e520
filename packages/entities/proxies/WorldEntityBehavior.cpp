/*
 * Applies the world proxy's component list to the world entity as the proxy is created. The
 * constructor makes the type known to the engine and stores the list; the creation hook then adds
 * the entries in list order, and the default name last.
 */
#include "packages/entities/proxies/WorldEntityBehavior.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"

namespace Verrin::Entities {

namespace {
void RegisterWorldEntityBehaviorCopy() {
    static const bool registered = [] {
        Engine::ComponentTypes::Register<WorldEntityBehavior>();
        return true;
    }();
    (void)registered;
}
} // namespace

WorldEntityBehavior::WorldEntityBehavior(std::vector<BoxedValue> components)
    : SerializedEntityProxy(std::move(components)) {
    RegisterWorldEntityBehaviorCopy();
}

WorldEntityBehavior::WorldEntityBehavior(const WorldEntityBehavior& other) : SerializedEntityProxy(other) {}

void WorldEntityBehavior::OnComponentCreated() {
    // Not EntityProxy's hook: the world is found by its constant, not through the map.
    Engine::SceneComponent::OnComponentCreated();
    const ::Verrin::Entities::Entity world = ::Verrin::Entities::Entity::World;
    // Each element has its own try block, so one that fails is logged with this proxy as context
    // and the rest, and the name, are still added.
    for (const BoxedValue& component : _components) {
        try {
            Components::EntityComponentsRegistryNonGeneric::TryAdd(world, component);
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), this);
        }
    }
    // After the list on purpose: a NameComponent in the list gets in first and this TryAdd leaves
    // it alone.
    world.TryAdd(Components::NameComponent("World"));
}

} // namespace Verrin::Entities
