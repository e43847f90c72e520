/*
 * Checks the key and vector that saves are encrypted with, from the settings file down to the
 * stored save text. The tests make, read back and damage settings files under the fixture's root,
 * then hand keys straight to the encryptor, and at the end let an installed container meet a
 * broken file. The encryptor is configured through static calls, so its key is shared state, and a
 * test that needs another starting point has to reset or reconfigure it first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/crypto/Base64.h"
#include "engine/files/File.h"
#include "packages/saving/SaveEncryptionSettings.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace Verrin::Saving::Tests {
namespace {

namespace fs = std::filesystem;

class SaveEncryptionSettingsTest : public SavingFixture {};

TEST_F(SaveEncryptionSettingsTest, AFreshInstallationMakesRandomSettingsOnceReadableByItsOwnerOnly) {
    const fs::path path = SaveEncryptionSettings::DefaultPath();
    EXPECT_EQ(path, root / "persistent" / "save-encryption.json");
    ASSERT_FALSE(fs::exists(path));

    const SaveEncryptionSettings made = SaveEncryptionSettings::LoadOrCreate(path);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also carries and leaves the permissions: 0600
    // is read and write for the owner and nothing for the group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = Engine::File::ReadAllText(path);

    const SaveEncryptionSettings read = SaveEncryptionSettings::LoadOrCreate(path);
    EXPECT_EQ(read.key(), made.key());
    EXPECT_EQ(read.vector(), made.vector());
    EXPECT_EQ(Engine::File::ReadAllText(path), text) << "kept, not remade";

    const SaveEncryptionSettings other = SaveEncryptionSettings::LoadOrCreate(root / "other.json");
    EXPECT_NE(other.key(), made.key());
    EXPECT_NE(other.vector(), made.vector());

    // The stored form: both members as Base64, indented by two, one line break at the end.
    EXPECT_EQ(text, "{\n  \"key\": \"" + Engine::Base64::Encode(std::span<const uint8_t>(made.key())) + "\",\n  \"vector\": \"" +
                        Engine::Base64::Encode(std::span<const uint8_t>(made.vector())) + "\"\n}\n");
}

TEST_F(SaveEncryptionSettingsTest, ABadSettingsFileIsAClearErrorAndStaysAsItIs) {
    const std::string key32 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
    const std::string vector16 = "8PHy8/T19vf4+fr7/P3+/w==";
    struct Case {
        std::string text;
        std::string message;
    };
    // Ordered by how far reading gets: parsing, the form of the root, the presence of a member,
    // its Base64 and its decoded length. A member of the wrong type counts as absent, so a vector
    // of 5 gives the same message as a missing one.
    const Case cases[] = {
        {"not json", "are not JSON"},
        {"[1]", "are not a JSON object"},
        {R"({"vector":")" + vector16 + R"("})", "have no \"key\""},
        {R"({"key":")" + key32 + R"(","vector":5})", "have no \"vector\""},
        {R"({"key":"%%%%","vector":")" + vector16 + R"("})", "\"key\" in the save encryption settings"},
        {R"({"key":"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHg==","vector":")" + vector16 + R"("})",
         "is 31 bytes long; it must be 32."},
        {R"({"key":")" + key32 + R"(","vector":"8PHy8/T19vf4+fr7/P3+/3A="})", "is 17 bytes long; it must be 16."},
    };
    const fs::path path = root / "settings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::File::WriteAllText(path, c.text);
        try {
            SaveEncryptionSettings::LoadOrCreate(path);
            ADD_FAILURE() << "no error";
        } catch (const Engine::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
        // A rejected file keeps its text. Replacing it with new random settings would lose the key
        // that existing saves were encrypted with.
        EXPECT_EQ(Engine::File::ReadAllText(path), c.text);
    }

    Engine::File::WriteAllText(path, R"({"key":")" + key32 + R"(","vector":")" + vector16 + R"("})");
    const SaveEncryptionSettings good = SaveEncryptionSettings::LoadOrCreate(path);
    EXPECT_EQ(std::vector<uint8_t>(good.key().begin(), good.key().end()), kKey);
    EXPECT_EQ(std::vector<uint8_t>(good.vector().begin(), good.vector().end()), kVector);
}

TEST_F(SaveEncryptionSettingsTest, TheCipherRefusesAKeyOrVectorOfTheWrongLength) {
    // One byte short of 32 and one byte over 16. Each call pairs one wrong length with a valid
    // partner, so the exception points at the argument under test.
    const std::vector<uint8_t> shortKey(31, 1);
    const std::vector<uint8_t> longVector(17, 1);
    EXPECT_THROW(SaveDataInstaller::Encryptor::Configure(shortKey, kVector), Engine::ArgumentException);
    EXPECT_THROW(SaveDataInstaller::Encryptor::Configure(kKey, longVector), Engine::ArgumentException);
}

// The cipher is made from the configured key at its first use, which then wipes the framework's copy:
// it goes on working, and a key configured later replaces it.
TEST_F(SaveEncryptionSettingsTest, TheCipherOutlivesTheWipedKeyCopyAndANewKeyReplacesIt) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    auto container = Install(memory);
    auto counter = container->Resolve<CounterSaveData>();
    counter->runs = 5;
    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    // The second save runs after the first has used the key, so decrypting its text with kKey
    // below shows that the cipher does not depend on the wiped copy.
    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    EXPECT_TRUE(SaveDataInstaller::Encryptor::IsConfigured());
    EXPECT_EQ(Engine::Aes256Cbc(kKey, kVector).DecryptFromBase64(memory->entries[kCounterFile]), R"({"_version":1,"runs":5})");

    std::vector<uint8_t> otherKey = kKey;
    // Flips the lowest bit of the last of the 32 bytes: a key that differs this little must still
    // count as a new one.
    otherKey[31] ^= 0x01;
    SaveDataInstaller::Encryptor::Configure(otherKey, kVector);
    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    EXPECT_EQ(Engine::Aes256Cbc(otherKey, kVector).DecryptFromBase64(memory->entries[kCounterFile]), R"({"_version":1,"runs":5})");
}

TEST_F(SaveEncryptionSettingsTest, ABrokenInstallationFileFailsTheFirstRecordWithoutTouchingTheSaves) {
    SaveDataInstaller::ResetState();
    // Four Base64 characters carry three bytes, so both members decode and then fail on their
    // length, 3 against 32 and 16.
    Engine::File::WriteAllText(SaveEncryptionSettings::DefaultPath(), R"({"key":"AAAA","vector":"AAAA"})");
    Engine::Directory::CreateDirectory(SavesFolder());
    Engine::File::WriteAllText(SavesFolder() / kCounterFile, "stored");
    auto container = Install();
    EXPECT_ANY_THROW(container->Resolve<CounterSaveData>());
    EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / kCounterFile), "stored");
    // An unusable key says nothing about the save itself, so the file must not be set aside as
    // corrupt.
    EXPECT_FALSE(fs::exists(SavesFolder() / (kCounterFile + ".corrupt")));
}

} // namespace
} // namespace Verrin::Saving::Tests
