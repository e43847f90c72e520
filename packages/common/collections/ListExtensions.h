#pragma once
// Binary searches over a sorted random-access list (anything with size() and operator[]), and
// swapping two elements. The searches order by the element type's operator<.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

// A position counted from the front (n is index n) or from the back (n is index count - n).
struct IndexPosition {
    int32_t value = 0;
    bool fromEnd = false;

    static constexpr IndexPosition FromStart(int32_t value) { return {value, false}; }
    static constexpr IndexPosition FromEnd(int32_t value) { return {value, true}; }
    constexpr int64_t GetOffset(int64_t count) const { return fromEnd ? count - value : value; }
};

// Start (inclusive) and end (exclusive); the default is the whole list.
struct IndexRange {
    IndexPosition start = IndexPosition::FromStart(0);
    IndexPosition end = IndexPosition::FromEnd(0);

    static constexpr IndexRange All() { return {}; }
};

namespace Detail {
// The searched span as [lo, hi). An empty span is returned as it is (the search then answers its
// start without reading); one that reaches outside the list is refused before any element is read.
template <class List>
std::pair<int64_t, int64_t> ResolveRange(const List& list, IndexRange range) {
    const int64_t count = static_cast<int64_t>(list.size());
    const int64_t lo = range.start.GetOffset(count);
    const int64_t hi = range.end.GetOffset(count);
    if (lo < hi && (lo < 0 || hi > count)) {
        throw Engine::ArgumentOutOfRangeException("range", "The range lies outside the list.");
    }
    return {lo, hi};
}
} // namespace Detail

// The first index in the range whose element is not less than value; the range's end when none is.
template <class List, class T>
int32_t BinarySearchLowerBound(const List& list, const T& value, IndexRange range) {
    auto [lo, hi] = Detail::ResolveRange(list, range);
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (list[static_cast<std::size_t>(mid)] < value) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return static_cast<int32_t>(lo);
}

template <class List, class T>
int32_t BinarySearchLowerBound(const List& list, const T& value) {
    return BinarySearchLowerBound(list, value, IndexRange::All());
}

// The first index in the range whose element is greater than value; the range's end when none is.
template <class List, class T>
int32_t BinarySearchUpperBound(const List& list, const T& value, IndexRange range) {
    auto [lo, hi] = Detail::ResolveRange(list, range);
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (value < list[static_cast<std::size_t>(mid)]) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return static_cast<int32_t>(lo);
}

template <class List, class T>
int32_t BinarySearchUpperBound(const List& list, const T& value) {
    return BinarySearchUpperBound(list, value, IndexRange::All());
}

// ArgumentOutOfRangeException for an index outside the list.
template <class List>
void SwapItems(List& list, int32_t indexA, int32_t indexB) {
    const auto count = static_cast<int64_t>(list.size());
    if (indexA < 0 || indexA >= count) throw Engine::ArgumentOutOfRangeException("indexA");
    if (indexB < 0 || indexB >= count) throw Engine::ArgumentOutOfRangeException("indexB");
    using std::swap;
    swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
}

} // namespace Verrin::Common
