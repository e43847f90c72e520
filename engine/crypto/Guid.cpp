#include "engine/crypto/Guid.h"

#include <openssl/rand.h>

#include "engine/base/Exceptions.h"
#include "engine/crypto/CryptographicException.h"

namespace Engine {
namespace {

int HexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads 32 hex digits, with hyphens after the 8th, 12th, 16th and 20th when `hyphens` is set.
bool ReadDigits(std::string_view text, bool hyphens, std::array<uint8_t, 16>& out) noexcept {
    std::size_t at = 0;
    for (int digit = 0; digit < 32; ++digit) {
        if (hyphens && (digit == 8 || digit == 12 || digit == 16 || digit == 20)) {
            if (at >= text.size() || text[at] != '-') return false;
            ++at;
        }
        if (at >= text.size()) return false;
        const int value = HexValue(text[at++]);
        if (value < 0) return false;
        if (digit % 2 == 0) out[digit / 2] = static_cast<uint8_t>(value << 4);
        else out[digit / 2] = static_cast<uint8_t>(out[digit / 2] | value);
    }
    return at == text.size();
}

} // namespace

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw CryptographicException("The system's random generator failed to make an identifier.");
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::array<uint8_t, 16> bytes{};
    bool read = false;
    if (text.size() == 32) read = ReadDigits(text, false, bytes);
    else if (text.size() == 36) read = ReadDigits(text, true, bytes);
    else if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        read = ReadDigits(text.substr(1, 36), true, bytes);
    if (!read) return std::nullopt;
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    throw FormatException("\"" + std::string(text.substr(0, 64)) + "\" is not an identifier of 32 hex digits, plain, hyphenated, in braces or in parentheses.");
}

std::string Guid::ToString(char format) const {
    const char lower = static_cast<char>(format | 0x20);
    if (lower != 'n' && lower != 'd' && lower != 'b' && lower != 'p') throw ArgumentException(std::string("Unknown identifier format '") + format + "'; use N, D, B or P.", "format");
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(38);
    if (lower == 'b') text += '{';
    if (lower == 'p') text += '(';
    for (int i = 0; i < 16; ++i) {
        if (lower != 'n' && (i == 4 || i == 6 || i == 8 || i == 10)) text += '-';
        text += Digits[_bytes[i] >> 4];
        text += Digits[_bytes[i] & 0x0F];
    }
    if (lower == 'b') text += '}';
    if (lower == 'p') text += ')';
    return text;
}

} // namespace Engine
