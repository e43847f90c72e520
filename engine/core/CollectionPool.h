#pragma once
// The engine's shared pool of temporary collections, one pool per collection type. Get() yields an empty
// collection, reused when one is idle; Release() clears it and keeps it for the next caller.
// Main thread only.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {

template <class Collection>
class CollectionPool {
public:
    // The collection stays owned by the pool; give it back with Release.
    static Collection* Get() {
        auto& idle = Idle();
        if (!idle.empty()) {
            Collection* c = idle.back().release();
            idle.pop_back();
            return c;
        }
        return new Collection();
    }

    static void Release(Collection* collection) {
        if (collection == nullptr) return;
        collection->clear();
        Idle().emplace_back(collection);
    }

    // Gives the collection back exactly once, when disposed or destroyed.
    class Scoped {
    public:
        Scoped() noexcept = default;
        explicit Scoped(Collection* c) noexcept : _collection(c) {}
        Scoped(Scoped&& other) noexcept : _collection(std::exchange(other._collection, nullptr)) {}
        Scoped& operator=(Scoped&& other) noexcept {
            if (this != &other) {
                Dispose();
                _collection = std::exchange(other._collection, nullptr);
            }
            return *this;
        }
        ~Scoped() { Dispose(); }
        void Dispose() {
            if (_collection != nullptr) Release(std::exchange(_collection, nullptr));
        }
        Collection* get() const noexcept { return _collection; }

    private:
        Collection* _collection = nullptr;
    };

    static Scoped Get(Collection*& out) {
        out = Get();
        return Scoped(out);
    }

    static std::size_t IdleCount() { return Idle().size(); }

private:
    static std::vector<std::unique_ptr<Collection>>& Idle() {
        static std::vector<std::unique_ptr<Collection>> idle;
        return idle;
    }
};

template <class T>
using ListCollectionPool = CollectionPool<std::vector<T>>;
template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
using HashSetCollectionPool = CollectionPool<std::unordered_set<T, Hash, Eq>>;
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using HashMapCollectionPool = CollectionPool<std::unordered_map<K, V, Hash, Eq>>;

} // namespace Engine
