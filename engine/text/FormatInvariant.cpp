#include "engine/text/FormatInvariant.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
template <class F>
bool NonFinite(F value, std::string& text) {
    if (std::isnan(value)) text = "NaN";
    else if (std::isinf(value)) text = value > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}
} // namespace

// fmt never consults the locale unless asked to with the 'L' option.

std::string FormatInvariant(double value, int decimals) {
    if (decimals < 0) throw ArgumentOutOfRangeException("decimals", "The number of decimals must not be negative.");
    std::string text;
    if (NonFinite(value, text)) return text;
    return fmt::format("{:.{}f}", value, decimals);
}

std::string FormatInvariant(double value) {
    std::string text;
    if (NonFinite(value, text)) return text;
    return fmt::format("{}", value);
}

std::string FormatInvariant(float value) {
    std::string text;
    if (NonFinite(value, text)) return text;
    return fmt::format("{}", value);
}

} // namespace Engine
