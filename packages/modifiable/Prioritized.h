#pragma once
// A value with an integer priority, for lists of competing requests ordered highest first. Ordering
// (CompareTo) looks at the priority alone, equality and hashing at the value alone.
// `auto [value, priority] = entry;` takes it apart. Stored as {"Priority", "Value"}.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Verrin::Common {

template <class T>
struct Prioritized {
    int32_t Priority = 0;
    T Value{};

    Prioritized() = default;
    Prioritized(int32_t priority, T value) : Priority(priority), Value(std::move(value)) {}

    // The other's priority compared with this one's: sorting ascending by it puts the highest first.
    int CompareTo(const Prioritized& other) const noexcept {
        if (other.Priority < Priority) return -1;
        if (other.Priority > Priority) return 1;
        return 0;
    }

    bool Equals(const Prioritized& other) const { return Value == other.Value; }
    friend bool operator==(const Prioritized& a, const Prioritized& b) { return a.Equals(b); }

    std::size_t GetHashCode() const { return std::hash<T>{}(Value); }

    template <std::size_t I>
    decltype(auto) get() const {
        static_assert(I < 2);
        if constexpr (I == 0) return (Value);
        else return (Priority);
    }

    friend void to_json(nlohmann::json& json, const Prioritized& entry) {
        json = nlohmann::json::object();
        json["Priority"] = entry.Priority;
        json["Value"] = entry.Value;
    }
    // Missing fields keep what the entry holds.
    friend void from_json(const nlohmann::json& json, Prioritized& entry) {
        Prioritized read = entry;
        if (auto it = json.find("Priority"); it != json.end()) it->get_to(read.Priority);
        if (auto it = json.find("Value"); it != json.end()) it->get_to(read.Value);
        entry = std::move(read);
    }
};

} // namespace Verrin::Common

template <class T>
struct std::tuple_size<Verrin::Common::Prioritized<T>> : std::integral_constant<std::size_t, 2> {};
template <class T>
struct std::tuple_element<0, Verrin::Common::Prioritized<T>> {
    using type = const T;
};
template <class T>
struct std::tuple_element<1, Verrin::Common::Prioritized<T>> {
    using type = const int32_t;
};

template <class T>
struct std::hash<Verrin::Common::Prioritized<T>> {
    std::size_t operator()(const Verrin::Common::Prioritized<T>& entry) const { return entry.GetHashCode(); }
};
