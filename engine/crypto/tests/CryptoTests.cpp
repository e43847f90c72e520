#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptographicException.h"
#include "engine/crypto/Sha256.h"

namespace CryptoTests {

using namespace Engine;

namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Hex(const std::vector<uint8_t>& bytes) { return Sha256::ToHex(bytes); }

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Test material only (the published AES-256-CBC example vectors); the game reads its key from configuration.
const std::vector<uint8_t> kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<uint8_t> kIv = FromHex("000102030405060708090a0b0c0d0e0f");

} // namespace

TEST(Sha256Test, KnownAnswers) {
    struct Case {
        std::string message;
        std::string digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    Sha256 reused;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto digest = reused.ComputeHash(c.message);
        EXPECT_EQ(Sha256::ToHex(digest), c.digest);
        EXPECT_EQ(Sha256::HashData(c.message), digest);
    }
    // A million 'a's spans many internal blocks.
    EXPECT_EQ(Sha256::ToHex(reused.ComputeHash(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Aes256CbcTest, KnownAnswerVectorAndPaddingBlock) {
    const std::vector<uint8_t> plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    Aes256Cbc aes(kKey, kIv);
    const std::vector<uint8_t> cipher = aes.Encrypt(plain);
    ASSERT_EQ(cipher.size(), plain.size() + Aes256Cbc::BlockSize);  // a whole block of padding
    EXPECT_EQ(Hex(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 64)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    EXPECT_EQ(aes.Decrypt(cipher), plain);
    // Each call starts again from the vector: the same plain text gives the same cipher text.
    EXPECT_EQ(aes.Encrypt(plain), cipher);
}

TEST(Aes256CbcTest, PaddingRoundTripsEveryLength) {
    Aes256Cbc aes(kKey, kIv);
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);
        const std::vector<uint8_t> cipher = aes.Encrypt(plain);
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(aes.Decrypt(cipher), plain);
    }
}

TEST(Aes256CbcTest, TextRoundTripThroughBase64) {
    Aes256Cbc aes(kKey, kIv);
    const std::string json = "{\"_version\":2,\"name\":\"Zaubertrank \xC3\xA4\"}";
    const std::string stored = aes.EncryptToBase64(json);
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    EXPECT_EQ(aes.DecryptFromBase64(stored), json);
}

TEST(Aes256CbcTest, WrongKeyOrVectorLengthIsRefused) {
    try {
        Aes256Cbc aes(std::vector<uint8_t>(16, 1), kIv);
        FAIL() << "a 16-byte key was taken";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "key");
        EXPECT_NE(std::string(e.what()).find("32 bytes"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("it is 16"), std::string::npos);
    }
    EXPECT_THROW(Aes256Cbc(std::vector<uint8_t>(33, 1), kIv), ArgumentException);
    try {
        Aes256Cbc aes(kKey, std::vector<uint8_t>(8, 1));
        FAIL() << "an 8-byte vector was taken";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "iv");
    }
}

TEST(Aes256CbcTest, BadCipherTextsFailCleanly) {
    Aes256Cbc aes(kKey, kIv);
    const std::vector<uint8_t> cipher = aes.Encrypt(Bytes("some record"));
    EXPECT_THROW(aes.Decrypt({}), CryptographicException);
    EXPECT_THROW(aes.Decrypt(std::vector<uint8_t>(cipher.begin(), cipher.end() - 1)), CryptographicException);

    // Another key: the padding check fails (the usual result of a changed key).
    std::vector<uint8_t> otherKey = kKey;
    otherKey[0] ^= 0xff;
    Aes256Cbc other(otherKey, kIv);
    bool refused = false;
    try {
        const std::vector<uint8_t> garbage = other.Decrypt(cipher);
        refused = garbage != Bytes("some record");
    } catch (const CryptographicException&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    // The failed call leaves the instance usable.
    EXPECT_EQ(aes.Decrypt(cipher), Bytes("some record"));
}

TEST(Base64Test, KnownAnswers) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
    }
    const std::vector<uint8_t> binary = {0x00, 0xff, 0xfe, 0x3e, 0x3f};
    EXPECT_EQ(Base64::Encode(binary), "AP/+Pj8=");
    EXPECT_EQ(Base64::Decode("AP/+Pj8="), binary);
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\n"), Bytes("foobar"));
}

TEST(Base64Test, BadTextIsAFormatError) {
    for (const char* bad : {"Zm9", "Zm9v!", "Zm=v", "Z===", "Zg==Zg==", "Zm9vY", "\xC3\xA4\xC3\xA4"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Base64::Decode(bad), FormatException);
    }
    Aes256Cbc aes(kKey, kIv);
    EXPECT_THROW(aes.DecryptFromBase64("not base64"), FormatException);
}

} // namespace CryptoTests
