#pragma once
// Parsing an enumeration value by name, with a fallback.
//
// An enumeration takes part by declaring, beside it (found by argument-dependent look-up):
//     constexpr std::array<std::pair<std::string_view, MyEnum>, N> EnumNames(MyEnum) { return {{...}}; }
// listing each value's name, in declaration order.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/text/Unicode.h"

namespace Verrin::Common {

template <class TEnum>
concept NamedEnum = std::is_enum_v<TEnum> && requires(TEnum e) {
    { EnumNames(e).begin()->first } -> std::convertible_to<std::string_view>;
    { EnumNames(e).begin()->second } -> std::convertible_to<TEnum>;
};

// The value whose name is text (compared after invariant lower-casing of both when ignoreCase is
// set); defaultValue for an empty text or one that names no value. Only names are accepted: digits,
// lists of names and surrounding blanks give defaultValue.
template <NamedEnum TEnum>
TEnum ToEnum(std::string_view text, bool ignoreCase, TEnum defaultValue) {
    if (text.empty()) return defaultValue;
    const auto names = EnumNames(defaultValue);
    if (!ignoreCase) {
        for (const auto& [name, value] : names) {
            if (std::string_view(name) == text) return value;
        }
        return defaultValue;
    }
    const std::string lowered = Engine::Unicode::ToLowerInvariant(text);
    for (const auto& [name, value] : names) {
        if (Engine::Unicode::ToLowerInvariant(std::string_view(name)) == lowered) return value;
    }
    return defaultValue;
}

} // namespace Verrin::Common
