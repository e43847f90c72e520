#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"

#include "engine/core/TypeRegistry.h"
#include "packages/entities/core/components/ComponentRegistryCore.h"
#include "packages/entities/core/dispatch/EventListenerStore.h"
#include "packages/entities/core/dispatch/ListenerOrder.h"

namespace Verrin::Entities::Components {

// ---- The face of one registry -----------------------------------------------------------------------

using EventKind = ComponentTypeInfo::EventKind;

namespace {

// A type-erased subscription: hears the event's target. Equal to another around an equal handler.
class TargetHandler final : public Events::IEntityEventHandler<void> {
public:
    explicit TargetHandler(RegistryNonGeneric::EntityEventHandler handler) : Handler(std::move(handler)) {}
    bool Equals(const Events::IEntityEventHandler<void>& other) const noexcept override {
        if (&other == this) return true;
        const auto* typed = dynamic_cast<const TargetHandler*>(&other);
        return typed != nullptr && typed->Handler == Handler;
    }
    RegistryNonGeneric::EntityEventHandler Handler;
};

class TargetHandlerListener final : public Events::EventListenerBase {
public:
    TargetHandlerListener(std::shared_ptr<TargetHandler> handler, int32_t order)
        : EventListenerBase(&Run, handler.get(), order), _handler(std::move(handler)) {}

private:
    static void Run(EventListenerBase& listener, void*, Entity targetEntity, Entity) {
        // A listener removed during its own call stays alive until the dispatch ends.
        static_cast<TargetHandlerListener&>(listener)._handler->Handler(targetEntity);
    }
    std::shared_ptr<TargetHandler> _handler;
};

void Subscribe(const ComponentTypeInfo& info, EventKind kind, Entity target, const RegistryNonGeneric::EntityEventHandler& handler,
               int32_t order) {
    Events::EventListenerStore& store = *info.EventStores[static_cast<int>(kind)];
    auto listener = std::make_shared<TargetHandlerListener>(std::make_shared<TargetHandler>(handler),
                                                            Events::ListenerOrder::OffsetFromAfter(order));
    if (target.IsNull())
        store.Add(std::move(listener));
    else
        store.AddTarget(target, std::move(listener));
}

void Unsubscribe(const ComponentTypeInfo& info, EventKind kind, Entity target, const RegistryNonGeneric::EntityEventHandler& handler) {
    Events::EventListenerStore& store = *info.EventStores[static_cast<int>(kind)];
    const TargetHandler probe(handler);
    if (target.IsNull())
        store.Remove(probe);
    else
        store.RemoveTarget(target, probe);
}

} // namespace

Engine::TypeId RegistryNonGeneric::ComponentType() const noexcept { return _core->Type(); }

bool RegistryNonGeneric::Has(Entity entity, bool includeDisabled) {
    return _core->Contains(entity) && (includeDisabled || _core->IsComponentEnabled(entity));
}

bool RegistryNonGeneric::TryGet(Entity entity, BoxedValue& component, bool includeDisabled) {
    if (!Has(entity, includeDisabled)) {
        component = _core->Info().Box(nullptr);
        return false;
    }
    component = _core->Info().Box(_core->Info().Get(entity));
    return true;
}

void RegistryNonGeneric::Set(Entity entity, const BoxedValue& component) { _core->Info().SetBoxed(entity, component); }
bool RegistryNonGeneric::Remove(Entity entity) { return _core->Info().Remove(entity); }
bool RegistryNonGeneric::IsOverridden(Entity entity) { return _core->IsOverridden(entity); }
bool RegistryNonGeneric::IsComponentDisabled(Entity entity) { return _core->IsComponentDisabled(entity); }
EntityComponentIterator RegistryNonGeneric::GetEntities(bool includeDisabled) {
    return EntityComponentIterator(_core, includeDisabled);
}

void RegistryNonGeneric::SubscribeToComponentAddedEvent(Entity target, const EntityEventHandler& handler, int32_t order) {
    Subscribe(_core->Info(), EventKind::Added, target, handler, order);
}
void RegistryNonGeneric::SubscribeToComponentChangedEvent(Entity target, const EntityEventHandler& handler, int32_t order) {
    Subscribe(_core->Info(), EventKind::Changed, target, handler, order);
}
void RegistryNonGeneric::SubscribeToComponentRemovedEvent(Entity target, const EntityEventHandler& handler, int32_t order) {
    Subscribe(_core->Info(), EventKind::Removed, target, handler, order);
}
void RegistryNonGeneric::UnsubscribeFromComponentAddedEvent(Entity target, const EntityEventHandler& handler) {
    Unsubscribe(_core->Info(), EventKind::Added, target, handler);
}
void RegistryNonGeneric::UnsubscribeFromComponentChangedEvent(Entity target, const EntityEventHandler& handler) {
    Unsubscribe(_core->Info(), EventKind::Changed, target, handler);
}
void RegistryNonGeneric::UnsubscribeFromComponentRemovedEvent(Entity target, const EntityEventHandler& handler) {
    Unsubscribe(_core->Info(), EventKind::Removed, target, handler);
}

void* RegistryNonGeneric::GetRaw(Entity entity) { return _core->Info().Get(entity); }
void RegistryNonGeneric::SetRaw(Entity entity, const void* bytes) { _core->Info().SetRaw(entity, bytes); }

void RegistryNonGeneric::CheckLayout(Engine::TypeId type, bool triviallyCopyable, std::size_t size,
                                     std::size_t alignment) const {
    const ComponentTypeInfo& info = _core->Info();
    if (type == info.Type) return;
    if (triviallyCopyable && info.TriviallyCopyable && size == info.Size && alignment <= info.Alignment) return;
    throw Engine::InvalidCastException("A '" + std::string(type.CompilerName()) + "' does not have the layout of the component '" +
                                       std::string(info.Type.CompilerName()) + "'.");
}

// ---- By run-time type -----------------------------------------------------------------------------

namespace {

struct Factory {
    void (*initialize)() = nullptr;
    void (*prewarm)(int32_t) = nullptr;
};

// Function-local: filled from static initialisers of the typed registries.
Engine::TypeTable<Factory>& Factories() {
    static Engine::TypeTable<Factory> table;
    return table;
}

} // namespace

Engine::TypeTable<RegistryNonGeneric*>& EntityComponentsRegistryNonGeneric::Registries() {
    static Engine::TypeTable<RegistryNonGeneric*> table;
    return table;
}

bool EntityComponentsRegistryNonGeneric::RegisterFactory(Engine::TypeId componentType, void (*initialize)(),
                                                         void (*prewarm)(int32_t)) {
    Factories().Set(componentType, Factory{initialize, prewarm});
    return true;
}

bool EntityComponentsRegistryNonGeneric::IsRegistered(Engine::TypeId componentType) {
    return Factories().Contains(componentType) || Registries().Contains(componentType);
}

RegistryNonGeneric& EntityComponentsRegistryNonGeneric::GetRegistry(Engine::TypeId componentType) {
    if (RegistryNonGeneric** face = Registries().Find(componentType)) return **face;
    if (const Factory* factory = Factories().Find(componentType)) factory->initialize();
    if (RegistryNonGeneric** face = Registries().Find(componentType)) return **face;
    throw Engine::Exception("Failed to get component registry for " + Engine::TypeRegistry::FullName(componentType));
}

void EntityComponentsRegistryNonGeneric::Prewarm(Engine::TypeId componentType, int32_t count) {
    if (const Factory* factory = Factories().Find(componentType)) {
        factory->prewarm(count);
        return;
    }
    GetRegistry(componentType);  // fails with the look-up error
}

bool EntityComponentsRegistryNonGeneric::Has(Entity entity, Engine::TypeId componentType) {
    return GetRegistry(componentType).Has(entity, true);
}

BoxedValue EntityComponentsRegistryNonGeneric::Get(Entity entity, Engine::TypeId componentType, bool includeDisabled) {
    BoxedValue component;
    if (!GetRegistry(componentType).TryGet(entity, component, includeDisabled)) return BoxedValue();
    return component;
}

void EntityComponentsRegistryNonGeneric::Set(Entity entity, const BoxedValue& component) {
    if (!component.HasValue()) throw Engine::NullReferenceException();
    GetRegistry(component.Type()).Set(entity, component);
}

void EntityComponentsRegistryNonGeneric::AddOrReplace(Entity entity, const BoxedValue& component) {
    if (!component.HasValue()) return;
    RegistryNonGeneric& registry = GetRegistry(component.Type());
    registry.Remove(entity);
    registry.Set(entity, component);
}

bool EntityComponentsRegistryNonGeneric::TryAdd(Entity entity, const BoxedValue& component) {
    if (!component.HasValue()) return false;
    RegistryNonGeneric& registry = GetRegistry(component.Type());
    if (registry.Has(entity, true)) return false;
    registry.Set(entity, component);
    return true;
}

bool EntityComponentsRegistryNonGeneric::Remove(Entity entity, Engine::TypeId componentType) {
    return GetRegistry(componentType).Remove(entity);
}

bool EntityComponentsRegistryNonGeneric::IsOverridden(Entity entity, Engine::TypeId componentType) {
    return GetRegistry(componentType).IsOverridden(entity);
}

bool EntityComponentsRegistryNonGeneric::IsComponentDisabled(Entity entity, Engine::TypeId componentType) {
    return GetRegistry(componentType).IsComponentDisabled(entity);
}

EntityComponentIterator EntityComponentsRegistryNonGeneric::GetEntitiesWith(Engine::TypeId componentType,
                                                                            bool includeDisabled) {
    return GetRegistry(componentType).GetEntities(includeDisabled);
}

void EntityComponentsRegistryNonGeneric::SubscribeToComponentAddedEvent(Entity targetEntity, Engine::TypeId componentType,
                                                                       const EntityEventHandler& eventHandler, int32_t order) {
    GetRegistry(componentType).SubscribeToComponentAddedEvent(targetEntity, eventHandler, order);
}
void EntityComponentsRegistryNonGeneric::SubscribeToComponentChangedEvent(Entity targetEntity, Engine::TypeId componentType,
                                                                         const EntityEventHandler& eventHandler, int32_t order) {
    GetRegistry(componentType).SubscribeToComponentChangedEvent(targetEntity, eventHandler, order);
}
void EntityComponentsRegistryNonGeneric::SubscribeToComponentRemovedEvent(Entity targetEntity, Engine::TypeId componentType,
                                                                         const EntityEventHandler& eventHandler, int32_t order) {
    GetRegistry(componentType).SubscribeToComponentRemovedEvent(targetEntity, eventHandler, order);
}
void EntityComponentsRegistryNonGeneric::UnsubscribeFromComponentAddedEvent(Entity targetEntity, Engine::TypeId componentType,
                                                                           const EntityEventHandler& eventHandler) {
    GetRegistry(componentType).UnsubscribeFromComponentAddedEvent(targetEntity, eventHandler);
}
void EntityComponentsRegistryNonGeneric::UnsubscribeFromComponentChangedEvent(Entity targetEntity, Engine::TypeId componentType,
                                                                             const EntityEventHandler& eventHandler) {
    GetRegistry(componentType).UnsubscribeFromComponentChangedEvent(targetEntity, eventHandler);
}
void EntityComponentsRegistryNonGeneric::UnsubscribeFromComponentRemovedEvent(Entity targetEntity, Engine::TypeId componentType,
                                                                             const EntityEventHandler& eventHandler) {
    GetRegistry(componentType).UnsubscribeFromComponentRemovedEvent(targetEntity, eventHandler);
}

} // namespace Verrin::Entities::Components
