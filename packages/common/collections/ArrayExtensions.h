#pragma once
// Insertion into and removal from a fixed array, each building a new array and leaving the input
// as it was. Meant for rare changes: each call allocates one array.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

// One longer, with element at index (0 .. size; size appends). ArgumentOutOfRangeException("index")
// otherwise, before anything is built.
template <class T>
std::vector<T> Insert(const std::vector<T>& array, int32_t index, const T& element) {
    if (index < 0 || static_cast<std::size_t>(index) > array.size()) {
        throw Engine::ArgumentOutOfRangeException("index");
    }
    const auto at = array.begin() + index;
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.insert(result.end(), array.begin(), at);
    result.push_back(element);
    result.insert(result.end(), at, array.end());
    return result;
}

// One shorter, without the element at index (0 .. size - 1). ArgumentOutOfRangeException("index")
// otherwise.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        throw Engine::ArgumentOutOfRangeException("index");
    }
    const auto at = array.begin() + index;
    std::vector<T> result;
    result.reserve(array.size() - 1);
    result.insert(result.end(), array.begin(), at);
    result.insert(result.end(), at + 1, array.end());
    return result;
}

} // namespace Verrin::Common
