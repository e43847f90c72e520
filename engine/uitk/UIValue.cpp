/*
 * Names, prints and converts the values that bindings carry. A conversion to the same kind is a
 * plain copy and one to text uses the printed form; the rest go through a double, which holds any
 * 32-bit int or float exactly.
 */
#include "engine/uitk/UIValue.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Engine::UIElements::UIValues {

const char* KindName(UIValueKind kind) noexcept {
    switch (kind) {
        case UIValueKind::None: return "none";
        case UIValueKind::Bool: return "bool";
        case UIValueKind::Int: return "int";
        case UIValueKind::Float: return "float";
        case UIValueKind::String: return "string";
    }
    return "?";
}

std::string ToString(const UIValue& v) {
    switch (KindOf(v)) {
        case UIValueKind::None: return "";
        case UIValueKind::Bool: return std::get<bool>(v) ? "true" : "false";
        case UIValueKind::Int: return std::to_string(std::get<int32_t>(v));
        case UIValueKind::Float: {
            char buffer[32];
            // The longest shortest-form floats, such as -1.1754944e-38, need far fewer than 32
            // characters. to_chars writes no terminator, so the end pointer gives the length.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(v));
            return std::string(buffer, r.ptr);
        }
        case UIValueKind::String: return std::get<std::string>(v);
    }
    return "";
}

bool Convert(const UIValue& from, UIValueKind kind, UIValue& out) {
    const UIValueKind source = KindOf(from);
    if (source == kind) {
        out = from;
        return true;
    }
    if (kind == UIValueKind::String) {
        out = ToString(from);
        return source != UIValueKind::None;
    }
    double number = 0.0;
    switch (source) {
        case UIValueKind::None: return false;
        case UIValueKind::Bool: number = std::get<bool>(from) ? 1.0 : 0.0; break;
        case UIValueKind::Int: number = std::get<int32_t>(from); break;
        case UIValueKind::Float: number = std::get<float>(from); break;
        case UIValueKind::String: {
            const std::string& s = std::get<std::string>(from);
            const auto r = std::from_chars(s.data(), s.data() + s.size(), number);
            // The whole text has to be a number: "12" passes, while "12px", " 12", "true" and
            // empty text are refused.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return false;
            break;
        }
    }
    switch (kind) {
        case UIValueKind::Bool: out = number != 0.0; return true;
        case UIValueKind::Int:
            // Checked before rounding, because lround has no defined result for a value it cannot
            // represent. NaN needs isfinite, as both comparisons are false for it. Halves round
            // away from zero: 2.5 gives 3.
            if (!std::isfinite(number) || number > 2147483647.0 || number < -2147483648.0) return false;
            out = static_cast<int32_t>(std::lround(number));
            return true;
        // Ints beyond 24 bits may lose precision here: 16777217 becomes 16777216.
        case UIValueKind::Float: out = static_cast<float>(number); return true;
        default: return false;
    }
}

} // namespace Engine::UIElements::UIValues
