#pragma once
// A run-time identity for a C++ type: stable for the life of the process, cheap to copy, compare and
// hash, usable as a map key. TypeId::Of<T>() ignores const, volatile and references.
// The null TypeId names no type.
//
// One per process however the libraries are linked: the identity is the address of one vague-linkage
// object per type, which the dynamic linker unifies across shared libraries (g++ marks it
// STB_GNU_UNIQUE). That holds while such objects keep default visibility and are not bound locally: no
// -fvisibility=hidden, -Bsymbolic or the like for the engine's libraries. A type in an anonymous
// namespace, or a local class, is a distinct type in each file and has an identity of its own there,
// although two such types may share a CompilerName.
#include <compare>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace Detail {

template <class T>
constexpr std::string_view CompilerTypeName() noexcept {
    // g++ spells this function "... [with T = <type>; std::string_view = ...]".
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = pretty.find(marker);
    if constexpr (start == std::string_view::npos) {
        return pretty;
    } else {
        constexpr std::size_t from = start + marker.size();
        constexpr std::size_t semicolon = pretty.find(';', from);
        constexpr std::size_t end = semicolon != std::string_view::npos ? semicolon : pretty.rfind(']');
        return pretty.substr(from, end - from);
    }
}

struct TypeIdInfo {
    std::string_view compilerName;
};

template <class T>
struct TypeIdTag {
    static constexpr TypeIdInfo info{CompilerTypeName<T>()};
};

} // namespace Detail

class TypeId {
public:
    constexpr TypeId() noexcept = default;

    template <class T>
    static constexpr TypeId Of() noexcept {
        return TypeId(&Detail::TypeIdTag<std::remove_cvref_t<T>>::info);
    }

    constexpr bool IsNull() const noexcept { return _info == nullptr; }
    constexpr explicit operator bool() const noexcept { return _info != nullptr; }

    // The C++ spelling of the type as the compiler writes it ("Engine::Vector3"); empty for null.
    constexpr std::string_view CompilerName() const noexcept {
        return _info == nullptr ? std::string_view{} : _info->compilerName;
    }

    constexpr friend bool operator==(TypeId a, TypeId b) noexcept { return a._info == b._info; }
    friend std::strong_ordering operator<=>(TypeId a, TypeId b) noexcept {
        return std::compare_three_way{}(a._info, b._info);
    }

    std::size_t Hash() const noexcept { return std::hash<const void*>{}(_info); }

private:
    constexpr explicit TypeId(const Detail::TypeIdInfo* info) noexcept : _info(info) {}
    const Detail::TypeIdInfo* _info = nullptr;
};

} // namespace Engine

template <>
struct std::hash<Engine::TypeId> {
    std::size_t operator()(Engine::TypeId id) const noexcept { return id.Hash(); }
};
