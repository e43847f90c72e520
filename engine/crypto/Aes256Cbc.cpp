/*
 * Encrypts and decrypts through two long-lived OpenSSL contexts, one per direction, that the
 * constructor loads with the key. Each public call passes its context and the stored vector to
 * RunInto, which rewinds the context, sizes the output, processes the data and trims the result.
 * The Base64 forms wrap the same path. Since calls change the contexts and a shared buffer, the
 * public entry points assert the main thread.
 */
#include "engine/crypto/Aes256Cbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptographicException.h"

namespace Engine {

// Owns both contexts. They start null and freeing null does nothing, so destruction also works
// when the constructor throws before both exist.
struct Aes256Cbc::Impl {
    EVP_CIPHER_CTX* encryptor = nullptr;
    EVP_CIPHER_CTX* decryptor = nullptr;
    std::array<uint8_t, BlockSize> iv{};
    std::vector<uint8_t> cipherText; // EncryptToBase64's, kept for its capacity

    ~Impl() {
        EVP_CIPHER_CTX_free(encryptor);
        EVP_CIPHER_CTX_free(decryptor);
        OPENSSL_cleanse(iv.data(), iv.size());
    }
};

namespace {

// Replaces the contents of `out` with the result. After an exception `out` may hold partial data
// and must not be used.
void RunInto(EVP_CIPHER_CTX* context, const uint8_t* iv, std::span<const uint8_t> input, bool encrypt, std::vector<uint8_t>& out) {
    // Re-initialising with the stored key and the original vector makes each call independent.
    if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) != 1)
        throw CryptographicException("The cipher could not be reset.");
    // OpenSSL takes and reports lengths as int. Leaving one block of room keeps both the input
    // length and written + finalWritten within that range.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - Aes256Cbc::BlockSize)
        throw ArgumentOutOfRangeException(encrypt ? "plain" : "cipher", "The data is too large to process in one call.");
    // Padding adds 1 to 16 bytes, so one extra block is always enough. A 20-byte plain text gets a
    // 36-byte buffer; the update writes 16 bytes, the final step 16 more, and the last resize cuts
    // it to 32.
    out.resize(input.size() + Aes256Cbc::BlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context, out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptographicException(encrypt ? "Encryption failed." : "Decryption failed.");
    // When decrypting, the update holds back the last block until its padding can be checked here.
    // For those 32 bytes it yields 16, and this step yields the remaining 4.
    if (EVP_CipherFinal_ex(context, out.data() + written, &finalWritten) != 1) {
        if (encrypt) throw CryptographicException("Encryption failed.");
        throw CryptographicException("Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
}

// The vector is local, so partial output is discarded if RunInto throws.
std::vector<uint8_t> Run(EVP_CIPHER_CTX* context, const uint8_t* iv, std::span<const uint8_t> input, bool encrypt) {
    std::vector<uint8_t> out;
    RunInto(context, iv, input, encrypt, out);
    return out;
}

// OpenSSL receives bare pointers and reads 32 key bytes and 16 vector bytes, so the caller must
// have checked both lengths. The caller owns the returned context.
EVP_CIPHER_CTX* MakeContext(std::span<const uint8_t> key, std::span<const uint8_t> iv, bool encrypt) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (context == nullptr) throw CryptographicException("Could not create a cipher context.");
    if (EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        EVP_CIPHER_CTX_free(context);
        throw CryptographicException("Could not initialise AES-256-CBC.");
    }
    return context;
}

} // namespace

Aes256Cbc::Aes256Cbc(std::span<const uint8_t> key, std::span<const uint8_t> iv) : _impl(std::make_unique<Impl>()) {
    WW_ASSERT_MAIN_THREAD("Aes256Cbc::Aes256Cbc");
    if (key.size() != KeySize)
        throw ArgumentException("The key must be " + std::to_string(KeySize) + " bytes long; it is " +
                                    std::to_string(key.size()) + ".",
                                "key");
    if (iv.size() != BlockSize)
        throw ArgumentException("The initialisation vector must be " + std::to_string(BlockSize) +
                                    " bytes long; it is " + std::to_string(iv.size()) + ".",
                                "iv");
    // Kept because a context's working vector changes as blocks pass through; RunInto needs the
    // original each time.
    std::copy(iv.begin(), iv.end(), _impl->iv.begin());
    _impl->encryptor = MakeContext(key, iv, true);
    _impl->decryptor = MakeContext(key, iv, false);
}

// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
Aes256Cbc::~Aes256Cbc() = default;

std::vector<uint8_t> Aes256Cbc::Encrypt(std::span<const uint8_t> plain) {
    WW_ASSERT_MAIN_THREAD("Aes256Cbc::Encrypt");
    return Run(_impl->encryptor, _impl->iv.data(), plain, true);
}

std::vector<uint8_t> Aes256Cbc::Decrypt(std::span<const uint8_t> cipher) {
    WW_ASSERT_MAIN_THREAD("Aes256Cbc::Decrypt");
    // Rejects bad lengths such as 0 or 17 before the cipher runs, so they get a message of their
    // own and not the padding error.
    if (cipher.empty() || cipher.size() % BlockSize != 0)
        throw CryptographicException("The cipher text must be a whole, non-zero number of " +
                                     std::to_string(BlockSize) + "-byte blocks; it is " +
                                     std::to_string(cipher.size()) + " bytes long.");
    return Run(_impl->decryptor, _impl->iv.data(), cipher, false);
}

std::string Aes256Cbc::EncryptToBase64(std::string_view plainText) {
    WW_ASSERT_MAIN_THREAD("Aes256Cbc::EncryptToBase64");
    const auto* bytes = reinterpret_cast<const uint8_t*>(plainText.data());
    return Base64::Encode(Encrypt(std::span<const uint8_t>(bytes, plainText.size())));
}

// Encryption finishes before `out` is touched, so a cipher failure leaves the caller's text as it
// was.
void Aes256Cbc::EncryptToBase64(std::string_view plainText, std::string& out) {
    WW_ASSERT_MAIN_THREAD("Aes256Cbc::EncryptToBase64");
    const auto* bytes = reinterpret_cast<const uint8_t*>(plainText.data());
    RunInto(_impl->encryptor, _impl->iv.data(), std::span<const uint8_t>(bytes, plainText.size()), true, _impl->cipherText);
    Base64::EncodeAppend(_impl->cipherText, out);
}

std::string Aes256Cbc::DecryptFromBase64(std::string_view base64) {
    WW_ASSERT_MAIN_THREAD("Aes256Cbc::DecryptFromBase64");
    // Empty or all-white-space text decodes to no bytes, which Decrypt refuses; an encrypted empty
    // string is still one full block.
    const std::vector<uint8_t> plain = Decrypt(Base64::Decode(base64));
    return std::string(plain.begin(), plain.end());
}

} // namespace Engine
