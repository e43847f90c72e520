#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) through OpenSSL.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> data);
    static std::string Encode(std::string_view bytes);
    // The same text appended to `out` (which grows only when its capacity is short).
    static void EncodeAppend(std::span<const uint8_t> data, std::string& out);
    // Spaces, tabs and line breaks are skipped; the working copy of the text is overwritten before it is
    // freed (the text may be a key's). FormatException when what is left is not a whole number
    // of 4-character groups, holds a character outside the alphabet, or has padding anywhere but at the end.
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace Engine
