#pragma once
// Front ends over the engine's shared collection pool: borrow a temporary list, hash set or hash map
// and give it back. A borrowed collection is always empty; giving it back clears it. The scoped form
// gives the collection back exactly once when the handle is disposed or goes out of scope. The caller
// must not touch a collection after giving it back. Main thread only.
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/CollectionPool.h"

namespace Verrin::Common {

template <class T>
class ListPool {
public:
    using Collection = std::vector<T>;
    using Pool = Engine::CollectionPool<Collection>;
    using Scoped = typename Pool::Scoped;

    static Collection* Get() { return Pool::Get(); }
    static Scoped Get(Collection*& list) { return Pool::Get(list); }
    static void Release(Collection* list) { Pool::Release(list); }
};

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class HashSetPool {
public:
    using Collection = std::unordered_set<T, Hash, Eq>;
    using Pool = Engine::CollectionPool<Collection>;
    using Scoped = typename Pool::Scoped;

    static Collection* Get() { return Pool::Get(); }
    static Scoped Get(Collection*& set) { return Pool::Get(set); }
    static void Release(Collection* set) { Pool::Release(set); }
};

template <class TKey, class TValue, class Hash = std::hash<TKey>, class Eq = std::equal_to<TKey>>
class DictionaryPool {
public:
    using Collection = std::unordered_map<TKey, TValue, Hash, Eq>;
    using Pool = Engine::CollectionPool<Collection>;
    using Scoped = typename Pool::Scoped;

    static Collection* Get() { return Pool::Get(); }
    static Scoped Get(Collection*& map) { return Pool::Get(map); }
    static void Release(Collection* map) { Pool::Release(map); }
};

} // namespace Verrin::Common
