#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include "engine/core/MainThread.h"
#include "engine/crypto/CryptographicException.h"

namespace Engine {

struct Sha256::Impl {
    EVP_MD_CTX* context = nullptr;
    ~Impl() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : _impl(std::make_unique<Impl>()) {
    WW_ASSERT_MAIN_THREAD("Sha256::Sha256");
    _impl->context = EVP_MD_CTX_new();
    if (_impl->context == nullptr) throw CryptographicException("Could not create a SHA-256 context.");
}

Sha256::~Sha256() = default;

Sha256::Digest Sha256::ComputeHash(std::span<const uint8_t> data) {
    WW_ASSERT_MAIN_THREAD("Sha256::ComputeHash");
    Digest digest{};
    unsigned int length = 0;
    EVP_MD_CTX* c = _impl->context;
    if (EVP_DigestInit_ex(c, EVP_sha256(), nullptr) != 1 || EVP_DigestUpdate(c, data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(c, digest.data(), &length) != 1 || length != DigestSize)
        throw CryptographicException("SHA-256 hashing failed.");
    return digest;
}

Sha256::Digest Sha256::ComputeHash(std::string_view text) {
    WW_ASSERT_MAIN_THREAD("Sha256::ComputeHash");
    return ComputeHash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Sha256::Digest Sha256::HashData(std::span<const uint8_t> data) {
    WW_ASSERT_MAIN_THREAD("Sha256::HashData");
    Sha256 hasher;
    return hasher.ComputeHash(data);
}

Sha256::Digest Sha256::HashData(std::string_view text) {
    WW_ASSERT_MAIN_THREAD("Sha256::HashData");
    Sha256 hasher;
    return hasher.ComputeHash(text);
}

std::string Sha256::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

} // namespace Engine
