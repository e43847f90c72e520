#pragma once
// Insertion into a list kept in ascending order, by an upper-bound binary search: a value equal to
// elements already there goes after the last of them, so elements of equal order keep the order in
// which they were inserted. The "unique" family inserts only when no probed element is equal.
//
// A list is any random-access sequence with size(), operator[] and insert(position, value). An
// ordering comparer is called as compare(element, value) and answers <0, 0 or >0; an equality
// comparer is called as equals(value, element). The default ordering is the element's CompareTo
// member when it has one, else operator<; the default equality is operator==.
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

template <class T>
struct DefaultComparer {
    int operator()(const T& a, const T& b) const {
        if constexpr (requires { { a.CompareTo(b) } -> std::convertible_to<int>; }) {
            return static_cast<int>(a.CompareTo(b));
        } else {
            if (a < b) return -1;
            if (b < a) return 1;
            return 0;
        }
    }
};

template <class T>
struct DefaultEqualityComparer {
    bool operator()(const T& a, const T& b) const { return a == b; }
};

namespace Detail {
// Function pointers, std::function and delegates can be empty; plain function objects cannot.
template <class F>
bool IsAbsentCallable(const F& f) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
        return f == nullptr;
    } else if constexpr (std::is_class_v<F> && std::is_constructible_v<bool, const F&> && !std::is_empty_v<F>) {
        return !static_cast<bool>(f);
    } else {
        return false;
    }
}
} // namespace Detail

template <class List, class Compare>
int32_t InsertIntoSortedList(List& list, const typename List::value_type& value, const Compare& compare) {
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(list.size());
    if (hi > 0 && Detail::IsAbsentCallable(compare)) throw Engine::NullReferenceException();
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (compare(list[static_cast<std::size_t>(mid)], value) > 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    list.insert(list.begin() + lo, value);
    return lo;
}

template <class List>
int32_t InsertIntoSortedList(List& list, const typename List::value_type& value) {
    return InsertIntoSortedList(list, value, DefaultComparer<typename List::value_type>{});
}

// index is the insertion index, or -1 when an equal element was met and nothing was inserted.
template <class List, class Compare, class Equals>
bool TryInsertIntoSortedListUnique(List& list, const typename List::value_type& value, const Compare& compare,
                                   const Equals& equals, int32_t& index) {
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(list.size());
    if (hi > 0 && (Detail::IsAbsentCallable(compare) || Detail::IsAbsentCallable(equals)))
        throw Engine::NullReferenceException();
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const auto& element = list[static_cast<std::size_t>(mid)];
        if (equals(value, element)) {
            index = -1;
            return false;
        }
        if (compare(element, value) > 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    list.insert(list.begin() + lo, value);
    index = lo;
    return true;
}

template <class List>
bool TryInsertIntoSortedListUnique(List& list, const typename List::value_type& value, int32_t& index) {
    using T = typename List::value_type;
    return TryInsertIntoSortedListUnique(list, value, DefaultComparer<T>{}, DefaultEqualityComparer<T>{}, index);
}

template <class List>
bool TryInsertIntoSortedListUnique(List& list, const typename List::value_type& value) {
    int32_t index = -1;
    return TryInsertIntoSortedListUnique(list, value, index);
}

} // namespace Verrin::Common
