#pragma once
// A map from a run-time type to one value per type: the dispatch tables (type -> dispatcher, factory,
// registry face) that code knowing a type only at run time goes through. Main thread only.
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "engine/base/TypeId.h"

namespace Engine {

template <class Value>
class TypeTable {
public:
    using Map = std::unordered_map<TypeId, Value>;

    TypeTable() = default;
    explicit TypeTable(std::size_t initialCapacity) { _map.reserve(initialCapacity); }

    // Null when the type has no entry.
    Value* Find(TypeId type) noexcept {
        auto it = _map.find(type);
        return it == _map.end() ? nullptr : &it->second;
    }
    const Value* Find(TypeId type) const noexcept {
        auto it = _map.find(type);
        return it == _map.end() ? nullptr : &it->second;
    }
    template <class T>
    Value* Find() noexcept {
        return Find(TypeId::Of<T>());
    }

    bool TryGetValue(TypeId type, Value& value) const {
        const Value* found = Find(type);
        if (found == nullptr) return false;
        value = *found;
        return true;
    }

    bool Contains(TypeId type) const noexcept { return _map.find(type) != _map.end(); }

    // Adds the entry unless the type has one; false (and no change) when it had.
    bool TryAdd(TypeId type, Value value) { return _map.try_emplace(type, std::move(value)).second; }
    // Adds or replaces.
    void Set(TypeId type, Value value) { _map.insert_or_assign(type, std::move(value)); }

    // The type's entry, made by make() when it has none.
    template <class Make>
    Value& GetOrAdd(TypeId type, Make&& make) {
        auto it = _map.find(type);
        if (it == _map.end()) it = _map.emplace(type, make()).first;
        return it->second;
    }

    bool Remove(TypeId type) { return _map.erase(type) != 0; }
    void Clear() noexcept { _map.clear(); }
    std::size_t Count() const noexcept { return _map.size(); }
    bool Empty() const noexcept { return _map.empty(); }

    typename Map::iterator begin() noexcept { return _map.begin(); }
    typename Map::iterator end() noexcept { return _map.end(); }
    typename Map::const_iterator begin() const noexcept { return _map.begin(); }
    typename Map::const_iterator end() const noexcept { return _map.end(); }

private:
    Map _map;
};

} // namespace Engine
