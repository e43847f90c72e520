#pragma once
// Filtering a hash map without allocating a map: the kept entries go into a spare map, and the two
// maps trade places.
#include <utility>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

// Empties spare, copies into it (in map's enumeration order) every entry for which condition is
// false, then swaps the two: map holds the kept entries and spare the input, unchanged, for reuse
// next time. Returns map. condition takes the entry (key/value pair).
// ArgumentException when map and spare are the same object.
template <class Map, class Condition>
Map& RemoveWhere(Map& map, Condition&& condition, Map& spare) {
    if (&map == &spare) throw Engine::ArgumentException("The spare map must be another map.", "spare");
    spare.clear();
    for (const auto& entry : map) {
        if (!condition(entry)) spare.emplace(entry.first, entry.second);
    }
    using std::swap;
    swap(map, spare);
    return map;
}

} // namespace Verrin::Common
