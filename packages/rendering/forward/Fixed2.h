#pragma once
// Two values of one type that a job indexes by view (0 or 1). The indexer checks no range: any index
// other than 0 reads the second slot.
namespace Verrin::ForwardRendering::Memory {

template <class T>
struct Fixed2 {
    T item1{};
    T item2{};

    constexpr Fixed2() = default;
    constexpr Fixed2(T first, T second) : item1(first), item2(second) {}

    constexpr T& operator[](int index) { return index == 0 ? item1 : item2; }
    constexpr const T& operator[](int index) const { return index == 0 ? item1 : item2; }
};

} // namespace Verrin::ForwardRendering::Memory
