#pragma once
// Number text that does not depend on the machine's locale: always "." as the decimal point, no group
// separators. NaN gives "NaN", infinities "Infinity" and "-Infinity".
#include <string>
#include <string_view>

namespace Engine {

// value in fixed-point notation with exactly `decimals` digits after the point ("0.00000" for 0 with
// 5 decimals), correctly rounded from the exact binary value: 2.675 with 2 decimals is "2.67" (it is
// stored slightly below 2.675), and an exact tie goes to the even digit (0.125 gives "0.12").
// ArgumentOutOfRangeException for negative decimals.
std::string FormatInvariant(double value, int decimals);

// The shortest text that reads back as the same value ("0.1", "1.5", "100"); exponent form
// ("1e+20") for very large or small magnitudes.
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);

// Reads a number written as FormatInvariant writes it, or in the usual forms around it: white space
// at either end, an optional sign, digits with at most one "." (digits on at least one side), an
// optional exponent ("1e3", "2.5E-2"), and "NaN", "Infinity", "-Infinity". No group separators, no
// hexadecimal. False, with value left unchanged, for anything else, including out-of-range numbers.
bool TryParseInvariant(std::string_view text, double& value) noexcept;

} // namespace Engine
