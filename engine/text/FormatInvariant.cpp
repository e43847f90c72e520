/*
 * Writes numbers with fmt and reads them back with std::from_chars, neither of which consults the
 * locale here. The writers share NonFinite, which settles NaN and the infinities before fmt sees
 * the value. The reader takes those same words itself and checks the shape of everything else
 * before converting.
 */
#include "engine/text/FormatInvariant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
// Sets `text` and returns true just for NaN and infinities; for a finite value `text` stays as it
// was.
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
    // The inner braces take `decimals` as the precision.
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
    // Formatted as a float on purpose: 0.1f gives "0.1", while widened to double it would give
    // "0.10000000149011612".
    return fmt::format("{}", value);
}

bool TryParseInvariant(std::string_view text, double& value) noexcept {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // Tested before the sign is removed, so "-NaN" is refused.
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // from_chars does not accept a leading "+", so the sign is taken off here and applied to
        // the result.
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // from_chars alone would also take "inf", "nan" and hexadecimal forms: check the shape first.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together: ".5" and "5." pass, "." does not.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != text.size()) return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // An out-of-range number such as "1e999" ends here with `value` untouched, since the result
    // went to a local.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace Engine
