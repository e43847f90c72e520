#pragma once
// The game's uniform random choices over lists, all drawn from the engine's global generator: a pick,
// a pick that avoids one item, a pick without quick repeats, an in-place shuffle, a random index and a
// random 32-bit value. Main thread only.
//
// A list is anything with size() and operator[]. GetBetterRandom remembers each list by its address
// until the next ClearCache (each scene load) or the release of the engine's state, so pass the same
// list object every time.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Random.h"

namespace Verrin::Common {

class RandomUtil {
public:
    template <class List>
    using ElementOf = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

    // Any value but the largest.
    static int32_t intValue() noexcept {
        return Engine::Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }

    // [0, count); 0 for an empty list.
    template <class List>
    static int32_t GetRandomIndex(const List& list) noexcept {
        return Engine::Random::Range(0, static_cast<int32_t>(list.size()));
    }

    // The empty value for an empty list; the element of a one-element list without a draw.
    template <class List>
    static ElementOf<List> GetRandom(const List& list) {
        const std::size_t count = list.size();
        if (count == 0) return ElementOf<List>{};
        if (count == 1) return list[0];
        return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(count)))];
    }

    // An element that is not equal to `avoid`, which then becomes it. When every element equals
    // `avoid`, a single draw decides. An empty list gives the empty value and leaves `avoid` alone.
    template <class List>
    static ElementOf<List> GetRandom(const List& list, ElementOf<List>& avoid) {
        const std::size_t count = list.size();
        if (count == 0) return ElementOf<List>{};
        if (count == 1) {
            avoid = list[0];
            return list[0];
        }
        bool anyOther = false;
        for (std::size_t i = 0; i < count && !anyOther; ++i) anyOther = !(list[i] == avoid);
        std::size_t index;
        do {
            index = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(count)));
        } while (anyOther && list[index] == avoid);
        avoid = list[index];
        return list[index];
    }

    // A pick without quick repeats: each element once in every run of count picks, and the first pick
    // of a run never repeats the last pick of the one before.
    template <class List>
    static ElementOf<List> GetBetterRandom(const List& list) {
        const int32_t index = NextBetterIndex(&list, static_cast<int32_t>(list.size()));
        if (index < 0) return ElementOf<List>{};
        return list[static_cast<std::size_t>(index)];
    }

    // Swaps each position i, from the last down, with one drawn below it, so every element leaves its
    // place.
    template <class List>
    static void Shuffle(List& list) {
        using std::swap;
        for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
            const int32_t j = Engine::Random::Range(0, i);
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // Forgets every list GetBetterRandom has seen.
    static void ClearCache() noexcept;

private:
    // The index GetBetterRandom returns for the list at `key` holding `count` elements; -1 when it is
    // empty.
    static int32_t NextBetterIndex(const void* key, int32_t count);
};

} // namespace Verrin::Common
