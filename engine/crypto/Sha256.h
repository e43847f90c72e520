#pragma once
// SHA-256 through OpenSSL. One hasher may be kept and reused for any number of hashes (main thread only;
// an instance is not safe for concurrent use).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    using Digest = std::array<uint8_t, DigestSize>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    Digest ComputeHash(std::span<const uint8_t> data);
    // The bytes of the text as they are (UTF-8 text hashes its UTF-8 bytes).
    Digest ComputeHash(std::string_view text);

    // One-off hashes without keeping a hasher.
    static Digest HashData(std::span<const uint8_t> data);
    static Digest HashData(std::string_view text);

    // Lower-case hexadecimal, two digits per byte.
    static std::string ToHex(std::span<const uint8_t> bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
