#pragma once
// A 32-bit FNV-1a hash over UTF-16 code units. It depends on nothing but the code units, so it is the
// same in every run and on every machine and may be stored and compared later. UTF-8 text is hashed
// over its UTF-16 form, never over its bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Verrin::Common {

class HashHelpers {
public:
    static constexpr uint32_t kOffsetBasis = 2166136261u;
    static constexpr uint32_t kPrime = 16777619u;

    // The hash itself: every whole 16-bit unit is mixed in, first to last.
    static constexpr int32_t GetFixedHashCode(std::u16string_view units) noexcept {
        uint32_t hash = kOffsetBasis;
        for (char16_t unit : units) hash = (hash ^ static_cast<uint32_t>(unit)) * kPrime;
        return static_cast<int32_t>(hash);
    }
    static constexpr int32_t GetFixedHashCode(std::span<char16_t> units) noexcept {
        return GetFixedHashCode(std::u16string_view(units.data(), units.size()));
    }
    static constexpr int32_t GetFixedHashCode(const std::u16string& units) noexcept {
        return GetFixedHashCode(std::u16string_view(units));
    }
    static constexpr int32_t GetFixedHashCode(const char16_t* units) noexcept {
        return units == nullptr ? GetFixedHashCode(std::u16string_view()) : GetFixedHashCode(std::u16string_view(units));
    }

    // UTF-8 text, hashed over its UTF-16 code units. A null pointer hashes as the empty text.
    static int32_t GetFixedHashCode(std::string_view utf8);
    static int32_t GetFixedHashCode(const std::string& utf8) { return GetFixedHashCode(std::string_view(utf8)); }
    static int32_t GetFixedHashCode(const char* utf8) {
        return utf8 == nullptr ? GetFixedHashCode(std::u16string_view()) : GetFixedHashCode(std::string_view(utf8));
    }
};

} // namespace Verrin::Common
