#pragma once
// AES with a 256-bit key in CBC mode with PKCS#7 padding, through OpenSSL. The key and the
// initialisation vector are given once (they come from configuration, never from code); every
// Encrypt and Decrypt call starts again from that vector, so equal plain texts give equal cipher texts.
// Main thread only: an instance is not safe for concurrent use.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Aes256Cbc {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    // ArgumentException (parameter "key" or "iv") unless the key is 32 and the vector 16 bytes long.
    Aes256Cbc(std::span<const uint8_t> key, std::span<const uint8_t> iv);
    ~Aes256Cbc();
    Aes256Cbc(const Aes256Cbc&) = delete;
    Aes256Cbc& operator=(const Aes256Cbc&) = delete;

    // The padded cipher text: always a whole number of blocks, at least one.
    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain);
    // CryptographicException for a cipher text that is empty, not a whole number of blocks, or whose
    // padding is wrong (which is also what a wrong key or vector usually gives).
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher);

    // Text forms: UTF-8 bytes in, Base64 out, and back (FormatException for bad Base64).
    std::string EncryptToBase64(std::string_view plainText);
    std::string DecryptFromBase64(std::string_view base64);
    // EncryptToBase64's text appended to `out`; the cipher text goes through a buffer the instance
    // keeps, so only `out`'s growth allocates.
    void EncryptToBase64(std::string_view plainText, std::string& out);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
