#pragma once
// Several values of one component type on one entity, each under its own key. Each value is an
// ordinary component of a hidden proxy entity of its own (so it has overrides and component events
// like any other); the multi-component itself is an ordinary component of the owner that maps keys to
// proxies and raises the keyed events on the owner. Copies share the one key map.
//
// The key map is borrowed from the shared collection pool and goes back when the multi-component is
// removed from its entity (Dispose); its nodes are pooled too, so keys come and go without allocating
// once warm. Proxies of removed keys are abandoned, never reused. Main thread
// only.
#include <cstdint>
#include <iterator>
#include <memory_resource>
#include <type_traits>
#include <unordered_map>

#include "engine/core/CollectionPool.h"
#include "engine/base/Exceptions.h"
#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/components/EntityMultiComponentEvents.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::Entities::Components {

namespace Detail {

// A key map whose nodes come from one node store per key type, so that adding and removing keys
// allocates nothing once warm. The store is never destroyed: maps idle in the shared pool may outlive
// any static.
template <class TKey>
class MultiComponentKeyMap : public std::pmr::unordered_map<TKey, Entity> {
public:
    MultiComponentKeyMap() : std::pmr::unordered_map<TKey, Entity>(&Nodes()) {}

    // Bumped whenever a key comes or goes or the map goes back to the pool, so that a walk over it
    // notices any change (also a remove followed by an add, which keeps the size).
    uint64_t Version = 0;

private:
    static std::pmr::memory_resource& Nodes() {
        static auto* nodes = new std::pmr::unsynchronized_pool_resource();
        return *nodes;
    }
};

} // namespace Detail

template <class TKey, class TComponent>
struct MultiComponent {
    using Map = Detail::MultiComponentKeyMap<TKey>;
    // The shared collection pool of key maps.
    using Pool = Engine::CollectionPool<Map>;

    // The keys of the map, in its order.
    class KeyCollection {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = TKey;
            using difference_type = std::ptrdiff_t;
            using pointer = const TKey*;
            using reference = const TKey&;
            iterator() = default;
            explicit iterator(typename Map::const_iterator it) : _it(it) {}
            const TKey& operator*() const { return _it->first; }
            iterator& operator++() {
                ++_it;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++_it;
                return before;
            }
            friend bool operator==(const iterator&, const iterator&) = default;

        private:
            typename Map::const_iterator _it{};
        };

        explicit KeyCollection(const Map* map) noexcept : _map(map) {}
        iterator begin() const { return _map ? iterator(_map->begin()) : iterator(); }
        iterator end() const { return _map ? iterator(_map->end()) : iterator(); }
        int32_t Count() const noexcept { return _map ? static_cast<int32_t>(_map->size()) : 0; }

    private:
        const Map* _map;
    };

    // Copies each value out of the registry as it goes. Adding or removing keys during the walk fails it.
    class Enumerator {
    public:
        Enumerator() noexcept = default;
        explicit Enumerator(const Map* map) noexcept : _map(map), _version(map ? map->Version : 0) {}

        bool MoveNext() {
            if (_map == nullptr) return false;
            if (_map->Version != _version)
                throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            if (!_started) {
                _proxyEntityEnumerator = _map->begin();
                _started = true;
            } else if (_proxyEntityEnumerator != _map->end()) {
                ++_proxyEntityEnumerator;
            }
            if (_proxyEntityEnumerator == _map->end()) return false;
            _current = EntityComponentsRegistry<TComponent>::Get(_proxyEntityEnumerator->second);
            return true;
        }
        const TComponent& Current() const noexcept { return _current; }

    private:
        const Map* _map = nullptr;
        uint64_t _version = 0;
        typename Map::const_iterator _proxyEntityEnumerator{};
        bool _started = false;
        TComponent _current{};
    };

    MultiComponent() noexcept = default;
    explicit MultiComponent(Entity actualEntity) : _actualEntity(actualEntity), _proxyEntities(Pool::Get()) {}

    int32_t Count() const noexcept { return _proxyEntities ? static_cast<int32_t>(_proxyEntities->size()) : 0; }
    KeyCollection Keys() const noexcept { return KeyCollection(_proxyEntities); }
    bool Has(const TKey& key) const { return _proxyEntities != nullptr && _proxyEntities->count(key) != 0; }

    // The key's value in the registry (overrides applied). MissingComponentException of the
    // multi-component type without a map, of TComponent without the key.
    TComponent& Get(const TKey& key) const {
        if (_proxyEntities == nullptr) throw MissingComponentException<MultiComponent>();
        auto it = _proxyEntities->find(key);
        if (it == _proxyEntities->end()) throw MissingComponentException<TComponent>();
        return EntityComponentsRegistry<TComponent>::Get(it->second);
    }

    // A new key gets a proxy and raises Added (before the value is stored); then the value is added or
    // replaced on the proxy and Changed is raised. Both carry the value given.
    void Set(const TKey& key, const TComponent& component);

    // The value leaves its proxy, the key leaves the map, Removed is raised; when no key is left then,
    // the multi-component removes itself from the owner.
    bool Remove(const TKey& key);

    Enumerator GetEnumerator() const noexcept { return Enumerator(_proxyEntities); }
    Common::EnumeratorIterator<Enumerator> begin() const { return Common::EnumeratorIterator<Enumerator>(GetEnumerator()); }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

    // Run by the registry on removal: the map goes back to the pool; proxies keep their values.
    void Dispose(Entity) noexcept {
        if (_proxyEntities == nullptr) return;
        ++_proxyEntities->Version;
        Pool::Release(_proxyEntities);
        _proxyEntities = nullptr;
    }

    Entity _actualEntity;
    Map* _proxyEntities = nullptr;
};

template <class TKey, class TComponent>
void MultiComponent<TKey, TComponent>::Set(const TKey& key, const TComponent& component) {
    if constexpr (std::is_same_v<TKey, ObjectKey>) {
        if (key.IsNull()) throw Engine::ArgumentNullException("key");
    }
    // Copies first: the arguments may live in storage that listeners change.
    const TKey k = key;
    const TComponent value = component;
    const Entity owner = _actualEntity;
    if (_proxyEntities == nullptr) _proxyEntities = Pool::Get();
    Entity proxy;
    if (auto it = _proxyEntities->find(k); it != _proxyEntities->end()) {
        proxy = it->second;
    } else {
        proxy = Entity::CreateEmpty();
        _proxyEntities->emplace(k, proxy);
        ++_proxyEntities->Version;
        owner.Event(Events::EntityMultiComponentAddedEvent<TKey, TComponent>{k, value}).InvokeImmediately();
    }
    proxy.AddOrReplace(value);
    owner.Event(Events::EntityMultiComponentChangedEvent<TKey, TComponent>{k, value}).InvokeImmediately();
}

template <class TKey, class TComponent>
bool MultiComponent<TKey, TComponent>::Remove(const TKey& key) {
    if (_proxyEntities == nullptr) return false;
    auto it = _proxyEntities->find(key);
    if (it == _proxyEntities->end()) return false;
    const TKey k = key;
    const Entity owner = _actualEntity;
    const Entity proxy = it->second;
    Map* const map = _proxyEntities;
    EntityComponentsRegistry<TComponent>::Remove(proxy);
    // Listeners of the proxy's removal may have removed this multi-component (its slot is then reset).
    if (_proxyEntities == map) {
        map->erase(k);
        ++map->Version;
    }
    owner.Event(Events::EntityMultiComponentRemovedEvent<TKey, TComponent>{k}).InvokeImmediately();
    // Listeners may have added a key again, which keeps the multi-component.
    bool exists = false;
    MultiComponent& stored = EntityComponentsRegistry<MultiComponent>::TryGetByRef(owner, exists);
    if (exists && stored._proxyEntities == map && map->empty()) EntityComponentsRegistry<MultiComponent>::Remove(owner);
    return true;
}

} // namespace Verrin::Entities::Components
