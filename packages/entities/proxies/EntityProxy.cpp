/*
 * Maps transforms to their proxies in one table for the whole process and sees that a proxy's
 * destruction hook runs at most once. Creating the component registers it; its destruction runs
 * the hook and removes the entry. A sweep after each scene unload runs the hook for registered
 * proxies whose scene object is gone or going, and a flag in the shared engine state tells the
 * hook that the sweep removes the entries. The same state holds the entity prepared for the next
 * proxy.
 */
#include "packages/entities/proxies/EntityProxy.h"

#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/collections/CollectionPools.h"

namespace Verrin::Entities {

namespace {

using ProxyMap = std::unordered_map<uint64_t, Engine::Handle<EntityProxy>>;

// Never destroyed: proxies freed at exit still find it.
ProxyMap& EntityTransforms() {
    static ProxyMap* map = new ProxyMap();
    return *map;
}

// Slot and generation of the transform's handle: unique for the life of the run, so an entry left
// behind can never be taken for a later transform.
uint64_t KeyOf(const Engine::Transform& transform) noexcept {
    // The cast comes before the shift so that the slot lands in the upper 32 bits: slot 3 with
    // generation 2 gives 0x0000000300000002.
    return (static_cast<uint64_t>(transform.HandleSlot()) << 32) | transform.HandleGeneration();
}

void OnSceneUnloaded(Engine::Scene&) { EntityProxy::CleanUpDestroyedEntityProxies(); }

struct EntityProxyStaticState {
    Entity nextInitializeEntity;
    bool isCleaningUpDestroyedProxies = false;
};

EntityProxyStaticState& EntityProxyStatics() {
    return Engine::EngineState::Get<EntityProxyStaticState>(Engine::TeardownRank::LiveObjects);
}

} // namespace

::Verrin::Entities::Entity EntityProxy::NextInitializeEntity() noexcept { return EntityProxyStatics().nextInitializeEntity; }

void EntityProxy::InitializeNextProxyAs(::Verrin::Entities::Entity entity) noexcept {
    EntityProxyStatics().nextInitializeEntity = entity;
}

bool EntityProxy::IsCleaningUpDestroyedProxies() noexcept { return EntityProxyStatics().isCleaningUpDestroyedProxies; }

// Only the table entry is dropped here. The overridable hook is not run, because a derived class's
// part is already gone when a base destructor runs.
EntityProxy::~EntityProxy() { UnregisterProxy(); }

bool EntityProxy::TryGetSerializedComponent(Engine::TypeId, BoxedValue& component) const {
    WW_ASSERT_MAIN_THREAD("EntityProxy::TryGetSerializedComponent");
    component = BoxedValue();
    return false;
}

void EntityProxy::RegisterProxy() {
    WW_ASSERT_MAIN_THREAD("EntityProxy::RegisterProxy");
    const Engine::Transform& own = transform();
    const uint64_t key = KeyOf(own);
    // A second proxy on the same transform takes over the entry. The first one still holds the
    // same key, which is why UnregisterProxy checks whose entry it found before erasing it.
    EntityTransforms().insert_or_assign(key, Engine::Handle<EntityProxy>(this));
    _registeredKey = key;
}

void EntityProxy::UnregisterProxy() noexcept {
    // Zero stands for not registered, so a repeated call ends here.
    if (_registeredKey == 0) return;
    ProxyMap& map = EntityTransforms();
    if (auto it = map.find(_registeredKey); it != map.end()) {
        // A handle to this proxy reads null once it is released, so the raw slot is compared too.
        const Engine::Handle<EntityProxy>& entry = it->second;
        if (entry.Get() == this || (entry.Slot() == HandleSlot() && entry.Generation() == HandleGeneration()))
            map.erase(it);
    }
    _registeredKey = 0;
}

bool EntityProxy::TryGetEntity(const Engine::Transform& transform, EntityProxy*& proxy) {
    WW_ASSERT_MAIN_THREAD("EntityProxy::TryGetEntity");
    ProxyMap& map = EntityTransforms();
    auto it = map.find(KeyOf(transform));
    // An entry can outlast its proxy; its handle then reads null, and the transform counts as
    // having none.
    proxy = it == map.end() ? nullptr : it->second.Get();
    return proxy != nullptr;
}

// Answers Null for a missing or destroyed proxy or scene object. Otherwise it calls the virtual
// Entity(), which in EntityBehavior may create the entity, so this is not a pure read.
Entity EntityProxy::ToEntity(EntityProxy* proxy) {
    WW_ASSERT_MAIN_THREAD("EntityProxy::ToEntity");
    if (proxy == nullptr || proxy->IsDestroyed()) return Entity::Null;
    if (proxy->sceneObject().IsDestroyed()) return Entity::Null;
    return proxy->Entity();
}

Entity EntityProxy::GetEntityComponent(const Engine::Component& component, Common::GetComponentType getComponentType) {
    WW_ASSERT_MAIN_THREAD("EntityProxy::GetEntityComponent");
    EntityProxy* proxy = nullptr;
    switch (getComponentType) {
        case Common::GetComponentType::Self:
            proxy = component.GetComponent<EntityProxy>();
            break;
        case Common::GetComponentType::InParents:
            proxy = component.GetComponentInParent<EntityProxy>(true);
            break;
        case Common::GetComponentType::InChildren:
            proxy = component.GetComponentInChildren<EntityProxy>(true);
            break;
        default:
            throw Engine::ArgumentOutOfRangeException(
                "getComponentType", "Specified argument was out of the range of valid values. Actual value was " +
                                        std::to_string(static_cast<int32_t>(getComponentType)) + ".");
    }
    if (proxy == nullptr)
        throw Engine::NullReferenceException("No EntityProxy in reach of '" + component.name() + "'.");
    return ToEntity(proxy);
}

// Returns whether the slot was already empty: after InitializeNextProxyAs with a non-Null entity
// the first call gives false and a second gives true.
bool EntityProxy::ClearNextInitializeEntity() noexcept {
    ::Verrin::Entities::Entity& next = EntityProxyStatics().nextInitializeEntity;
    const bool wasNull = next.IsNull();
    next = Entity::Null;
    return wasNull;
}

void EntityProxy::CleanUpDestroyedEntityProxies() {
    WW_ASSERT_MAIN_THREAD("EntityProxy::CleanUpDestroyedEntityProxies");
    // While this is set, the base OnProxyDestroyed leaves the table alone; the keys are noted in
    // the loop and erased together after it.
    EntityProxyStatics().isCleaningUpDestroyedProxies = true;
    struct Entry {
        uint64_t key;
        Engine::Handle<EntityProxy> proxy;
    };
    // Walked over a copy: a destruction raised here may release other proxies.
    std::vector<Entry>* entries = nullptr;
    auto scopedEntries = Common::ListPool<Entry>::Get(entries);
    std::vector<uint64_t>* noted = nullptr;
    auto scopedNoted = Common::ListPool<uint64_t>::Get(noted);
    for (const auto& [key, proxy] : EntityTransforms()) entries->push_back({key, proxy});

    for (const Entry& entry : *entries) {
        try {
            EntityProxy* proxy = entry.proxy.Get();
            if (proxy == nullptr) {
                // Freed without being told (the engine was reset): nothing left to ask.
                noted->push_back(entry.key);
                continue;
            }
            const Engine::SceneObject& owner = proxy->sceneObject();
            if (!owner.IsDestroyed() && !owner.isBeingDestroyed()) continue;
            // A proxy without an entity is passed over with its hook not run, and its key is not
            // noted.
            if (proxy->Entity().IsNull()) continue;
            proxy->RunDestructionHook();
            noted->push_back(entry.key);
        } catch (...) {
            // Caught per entry, so one failing proxy neither stops the rest nor keeps the flag
            // below from being reset.
            Engine::Log::Exception(std::current_exception(), entry.proxy.Get());
        }
    }
    ProxyMap& map = EntityTransforms();
    for (uint64_t key : *noted) map.erase(key);
    EntityProxyStatics().isCleaningUpDestroyedProxies = false;
}

std::size_t EntityProxy::RegisteredProxyCount() noexcept { return EntityTransforms().size(); }

void EntityProxy::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("EntityProxy::OnInitialize");
    const auto onUnloaded = Engine::Delegate<void(Engine::Scene&)>::From(&OnSceneUnloaded);
    // Removing first keeps a single listener registered when this runs more than once.
    Engine::SceneManager::sceneUnloaded().Remove(onUnloaded);
    Engine::SceneManager::sceneUnloaded().Add(onUnloaded);
}

void EntityProxy::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    RegisterProxy();
}

void EntityProxy::OnProxyDestroyed() {
    if (!IsCleaningUpDestroyedProxies()) UnregisterProxy();
}

void EntityProxy::RunDestructionHook() noexcept {
    if (_destructionHandled) return;
    // Set before the call, so a hook that leads back here returns at once, and one that throws is
    // not run again.
    _destructionHandled = true;
    try {
        OnProxyDestroyed();
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

void EntityProxy::OnDestroy() { RunDestructionHook(); }

void EntityProxy::OnObjectDestroy() {
    Engine::SceneComponent::OnObjectDestroy();
    RunDestructionHook();
    // Needed even after the hook: it may have run earlier, during a sweep that left the entry in
    // place, or an override may not have called the base version.
    UnregisterProxy();
}

} // namespace Verrin::Entities
