#pragma once
// 128-bit identifiers in the usual text forms. New ones are random (version 4, RFC 4122 variant) from
// OpenSSL's generator, so two runs never share one.
//
// Text forms, as format letters: "N" 32 hex digits; "D" (canonical) 8-4-4-4-12 with hyphens; "B" the
// D form in braces; "P" the D form in parentheses. ToString writes lower case. Parse takes any of the
// four, in either case, with blanks around it; anything else is a FormatException.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Guid {
public:
    // The all-zero identifier.
    constexpr Guid() noexcept = default;
    explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) noexcept : _bytes(bytes) {}

    // CryptographicException when the system's generator fails.
    static Guid NewGuid();
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text) noexcept;

    // format: 'N', 'D', 'B' or 'P' (either case); ArgumentException for any other.
    std::string ToString(char format = 'D') const;
    const std::array<uint8_t, 16>& Bytes() const noexcept { return _bytes; }
    bool IsEmpty() const noexcept { return *this == Guid(); }

    friend constexpr bool operator==(const Guid&, const Guid&) noexcept = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) noexcept = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

} // namespace Engine
