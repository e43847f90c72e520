#pragma once
// The value a binding carries between a data source and an element's property: nothing, a bool, a
// 32-bit int, a float or UTF-8 text. Conversions between kinds follow the built-in rules of
// UIValues::Convert unless a converter group says otherwise.
#include <cstdint>
#include <string>
#include <variant>

namespace Engine::UIElements {

using UIValue = std::variant<std::monostate, bool, int32_t, float, std::string>;

enum class UIValueKind { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

namespace UIValues {
inline UIValueKind KindOf(const UIValue& v) noexcept { return static_cast<UIValueKind>(v.index()); }
const char* KindName(UIValueKind kind) noexcept;
// Text for dumps and logs: bools as true/false, floats shortest round-trip, text as is.
std::string ToString(const UIValue& v);
// Built-in conversion to `kind`: numbers and bools between each other, anything to text, text to a
// number when it parses whole. False when there is no rule (the value is then left unchanged).
bool Convert(const UIValue& from, UIValueKind kind, UIValue& out);
} // namespace UIValues

} // namespace Engine::UIElements
