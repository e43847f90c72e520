#pragma once
// A reference to one element of a contiguous array of plain values, optionally read as another
// value type of the same size and layout (a job-side three-float vector read as a Vector3).
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

// IndexOutOfRangeException for an index outside the array.
template <class T>
T& ArrayElementByRef(std::span<T> array, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) throw Engine::IndexOutOfRangeException();
    return array[static_cast<std::size_t>(index)];
}

// The element is found by TSource's size and its storage read as TTarget.
template <class TSource, class TTarget>
TTarget& ArrayElementByRef(std::span<TSource> array, int32_t index) {
    using Source = std::remove_cv_t<TSource>;
    static_assert(sizeof(Source) == sizeof(TTarget), "source and target must have the same size");
    static_assert(alignof(TTarget) <= alignof(Source), "the target must not need a stricter alignment");
    static_assert(std::is_trivially_copyable_v<Source> && std::is_trivially_copyable_v<TTarget> &&
                      std::is_standard_layout_v<Source> && std::is_standard_layout_v<TTarget>,
                  "both types must be plain values");
    static_assert(std::is_const_v<TTarget> || !std::is_const_v<TSource>, "a read-only array stays read-only");
    TSource& element = ArrayElementByRef(array, index);
    return *reinterpret_cast<TTarget*>(&element);
}

} // namespace Verrin::Common
