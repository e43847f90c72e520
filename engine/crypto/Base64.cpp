/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the checks and
 * length corrections they leave to the caller. Encoding goes through EncodeAppend, which writes
 * directly into the caller's string. Decoding first makes a copy without white space, validates
 * it, and then removes the bytes that stand for padding.
 */
#include "engine/crypto/Base64.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/crypto/CryptographicException.h"

namespace Engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string Base64::Encode(std::span<const uint8_t> data) {
    std::string out;
    EncodeAppend(data, out);
    return out;
}

void Base64::EncodeAppend(std::span<const uint8_t> data, std::string& out) {
    // Empty input appends nothing, so `out` keeps its contents.
    if (data.empty()) return;
    // Three bytes become four characters, so this limit of 1610612733 bytes gives 2147483644
    // characters, which still fits the int that OpenSSL returns.
    if (data.size() > static_cast<std::size_t>(INT32_MAX / 4 * 3))
        throw ArgumentOutOfRangeException("data", "The data is too large to encode in one call.");
    const std::size_t start = out.size();
    // EVP_EncodeBlock writes a terminating zero after the text.
    out.resize(start + 4 * ((data.size() + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start), data.data(), static_cast<int>(data.size()));
    out.resize(start + static_cast<std::size_t>(written));
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    // The working copy may be a key's text: overwritten on every way out.
    std::string clean;
    // Declared after `clean`, so it is destroyed first, while the string's memory still exists.
    struct Wiped {
        std::string& text;
        ~Wiped() { OPENSSL_cleanse(text.data(), text.size()); }
    } wiped{clean};
    // Reserving the full length up front prevents a reallocation, which would release an earlier
    // copy of the text without wiping it.
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) clean.push_back(c);
    if (clean.empty()) return {};
    if (clean.size() % 4 != 0)
        throw FormatException("The input is not a valid Base64 string: its length (" + std::to_string(clean.size()) +
                              " characters without white space) is not a multiple of 4.");
    if (clean.size() > static_cast<std::size_t>(INT32_MAX))
        throw ArgumentOutOfRangeException("text", "The text is too large to decode in one call.");
    std::size_t padding = 0;
    // Once a '=' has been seen, only more of them may follow, so "QQ==" passes and "Q=Q=" fails at
    // position 2. Positions count characters after white space is removed.
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !IsAlphabet(c))
            throw FormatException("The input is not a valid Base64 string: unexpected character at position " +
                                  std::to_string(i) + ".");
    }
    if (padding > 2) throw FormatException("The input is not a valid Base64 string: too much padding.");
    // Sized for full groups, since the decoder writes three bytes per four characters even when
    // padded: "QQ==" gives 3 bytes, and removing 2 for the padding leaves 1.
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0 || static_cast<std::size_t>(written) != out.size())
        throw FormatException("The input is not a valid Base64 string.");
    // The decoder writes zero bytes for the padding; they are not data.
    out.resize(out.size() - padding);
    return out;
}

} // namespace Engine
