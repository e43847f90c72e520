#pragma once
// A hash map that any thread may use. Mutex-based; values are copied in and out, never handed out by
// reference, so no caller holds an element while another thread changes the map.
#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Engine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class ConcurrentMap {
public:
    ConcurrentMap() = default;
    ConcurrentMap(const ConcurrentMap&) = delete;
    ConcurrentMap& operator=(const ConcurrentMap&) = delete;

    // Adds unless the key is present; false (and no change) when it was.
    bool TryAdd(const K& key, V value) {
        std::lock_guard lock(_mutex);
        return _map.try_emplace(key, std::move(value)).second;
    }

    // Adds or replaces.
    void Set(const K& key, V value) {
        std::lock_guard lock(_mutex);
        _map.insert_or_assign(key, std::move(value));
    }

    bool TryGetValue(const K& key, V& value) const {
        std::lock_guard lock(_mutex);
        auto it = _map.find(key);
        if (it == _map.end()) return false;
        value = it->second;
        return true;
    }

    // Removes the entry and hands its value out; false when the key was absent.
    bool TryRemove(const K& key, V& value) {
        std::lock_guard lock(_mutex);
        auto it = _map.find(key);
        if (it == _map.end()) return false;
        value = std::move(it->second);
        _map.erase(it);
        return true;
    }
    bool TryRemove(const K& key) {
        std::lock_guard lock(_mutex);
        return _map.erase(key) != 0;
    }

    bool ContainsKey(const K& key) const {
        std::lock_guard lock(_mutex);
        return _map.find(key) != _map.end();
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _map.size();
    }
    bool IsEmpty() const { return Count() == 0; }

    void Clear() {
        std::lock_guard lock(_mutex);
        _map.clear();
    }

private:
    mutable std::mutex _mutex;
    std::unordered_map<K, V, Hash, Eq> _map;
};

} // namespace Engine
