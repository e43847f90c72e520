#pragma once
// Two values of one type that a job indexes by view (0 or 1). Only debug builds check the index; in a
// release build any index other than 0 reads the second slot, so callers pass 0 or 1.
#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::ForwardRendering::Memory {

template <class T>
struct Fixed2 {
    T item1{};
    T item2{};

    constexpr Fixed2() = default;
    constexpr explicit Fixed2(T item) : item1(item), item2(item) {}
    constexpr Fixed2(T first, T second) : item1(first), item2(second) {}

    constexpr T& operator[](int index) {
        CheckRange(index);
        return index == 0 ? item1 : item2;
    }
    constexpr const T& operator[](int index) const {
        CheckRange(index);
        return index == 0 ? item1 : item2;
    }

    static constexpr void CheckRange([[maybe_unused]] int index) {
#ifndef NDEBUG
        if (index < 0 || index > 1)
            throw Engine::ArgumentOutOfRangeException("index", "Index " + std::to_string(index) + " is not 0 or 1.");
#endif
    }
};

} // namespace Verrin::ForwardRendering::Memory
