/*
 * Runs save records through whole rounds: install into a container, resolve a record, change it,
 * save, then look at the stored entry or read it back in a second run. The record list, the
 * storage and the cipher are reached statically through SaveDataInstaller, so a new run is played
 * by ResetState, Teardown or the fixture's Restart. Tests on a bound MemorySaveFileIO look at its
 * entries straight after SaveAll, while a look at a file just saved on disk goes through
 * SaveAllAndWait first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Object.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "packages/saving/DefaultSaveFileIO.h"
#include "packages/saving/PlayStationSaveFileIO.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace Verrin::Saving::Tests {
namespace {

namespace fs = std::filesystem;

// Written by hand from the format: the JSON below, enciphered with the openssl tool under the test key
// and vector (`openssl enc -aes-256-cbc -K <key> -iv <vector> -base64 -A`); the name is the first 18 hex
// digits of `printf pinnedpemsu | sha256sum`.
const std::string kPinnedJson =
    R"({"_version":2,"count":7,"label":"moss","ratio":0.5,"tags":["a","b"],"mode":2,"inner":{"flag":true}})";
// The JSON is 99 bytes, which padding brings to 112, seven blocks of 16; in Base64 that is 152
// characters ending in two equals signs. A change to kPinnedJson needs this text made again.
const std::string kPinnedContent =
    "yQ3vXuxbWCoSqaPC5dwGMpxnwNRjgXI3++kUhZFZncAgMTy1mcoHCx4P4bWrGg0p9k+NJjcIye7PIQBJT1ejemf8Fk0yb1BKIBAmbWE4+tHHmN6"
    "9jTiXRBEA8OB1faB0yhmmvLyNt27dya6a7OgI4g==";

const std::string kFailedPinned = "Failed to parse Verrin.Saving.Tests.PinnedSaveData file, using default.";

class SaveDataInstallerTest : public SavingFixture {};

// Both directions are pinned: a trailing newline in the stored text must be accepted on reading,
// and the save must give the same text back without it. The fixed vector makes the same JSON
// encipher to the same bytes, so field order and number format count too.
TEST_F(SaveDataInstallerTest, ReadsAndWritesTheHandWrittenFileByteForByte) {
    Engine::Directory::CreateDirectory(SavesFolder());
    Engine::File::WriteAllText(SavesFolder() / kPinnedFile, kPinnedContent + "\n");
    auto container = Install();

    auto record = container->Resolve<PinnedSaveData>();
    EXPECT_EQ(record->count, 7);
    EXPECT_EQ(record->label, "moss");
    EXPECT_FLOAT_EQ(record->ratio, 0.5f);
    EXPECT_EQ(record->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(record->mode, Mode::Teleport);
    EXPECT_TRUE(record->inner.flag);
    EXPECT_EQ(record->upgradedFrom, 2);
    EXPECT_EQ(container->Resolve<PinnedSaveData>(), record) << "one record per class";

    ASSERT_TRUE(SaveAllAndWait());
    EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / kPinnedFile), kPinnedContent);
}

TEST_F(SaveDataInstallerTest, AFirstRunHasDefaultsAndItsFirstSaveMakesOneFilePerRecordAskedFor) {
    auto container = Install();
    auto pinned = container->Resolve<PinnedSaveData>();
    auto counter = container->Resolve<CounterSaveData>();
    EXPECT_EQ(pinned->label, "none");
    EXPECT_EQ(pinned->upgradedFrom, -1) << "nothing read, no upgrade";
    EXPECT_EQ(counter->runs, 0);
    // Asked before the save, because resolving records must leave the disk alone; the folder comes
    // with the first write.
    EXPECT_FALSE(fs::exists(SavesFolder()));
    EXPECT_EQ(SaveDataInstaller::SaveDatas().size(), 2u);

    ASSERT_TRUE(SaveAllAndWait());
    EXPECT_EQ(FileNames(SavesFolder()), (std::vector<std::string>{kPinnedFile, kCounterFile})) << "nothing for the unused record";
}

TEST_F(SaveDataInstallerTest, RecordsSurviveARestartVersionIncluded) {
    {
        auto container = Install();
        auto pinned = container->Resolve<PinnedSaveData>();
        pinned->count = 41;
        pinned->label = "tower";
        pinned->tags = {"x"};
        pinned->mode = Mode::Run;
        container->Resolve<CounterSaveData>()->runs = 3;
        // The save is not waited for: Restart has to let the queued batch finish before the state
        // goes, or the second run would find defaults.
        ASSERT_TRUE(SaveData::SaveAll());
    }
    Restart();
    auto container = Install();
    auto pinned = container->Resolve<PinnedSaveData>();
    EXPECT_EQ(pinned->count, 41);
    EXPECT_EQ(pinned->label, "tower");
    EXPECT_EQ(pinned->tags, std::vector<std::string>{"x"});
    EXPECT_EQ(pinned->mode, Mode::Run);
    EXPECT_EQ(pinned->StoredVersion(), 2);
    EXPECT_EQ(pinned->upgradedFrom, 2);
    EXPECT_EQ(container->Resolve<CounterSaveData>()->runs, 3);
}

// The end of the engine's run is a restart too: the queued save is written, and the next run starts
// from the files alone.
TEST_F(SaveDataInstallerTest, ReleasingTheEngineStateWritesTheQueuedSaveAndForgetsTheRun) {
    {
        auto container = Install();
        container->Resolve<CounterSaveData>()->runs = 5;
        ASSERT_TRUE(SaveDataInstaller::SaveAll());
    }
    // Restart would clear the saving state itself, so it could not show that Teardown alone does.
    Engine::EngineState::Teardown();
    EXPECT_TRUE(SaveDataInstaller::SaveDatas().empty());
    EXPECT_EQ(SaveDataInstaller::SaveFileIO(), nullptr);
    EXPECT_FALSE(SaveDataInstaller::Encryptor::IsConfigured());

    // Teardown forgot the folder and the cipher as well; without both set again the next container
    // would look elsewhere or read with another key.
    Engine::Folders::SetPersistentDataPath(root / "persistent");
    SaveDataInstaller::Encryptor::Configure(kKey, kVector);
    auto container = Install();
    EXPECT_EQ(container->Resolve<CounterSaveData>()->runs, 5);
    EXPECT_EQ(SaveDataInstaller::SaveDatas().size(), 1u);
}

TEST_F(SaveDataInstallerTest, AnOlderRecordIsUpgradedWhileReadAndStoredInTheCurrentLayout) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    // Layout 1 with one field: label, ratio, mode and inner are absent and keep their defaults,
    // and since 1 < 2 the upgrade step adds from-v1 to the empty tags.
    memory->entries[kPinnedFile] = Encrypt(R"({"_version":1,"count":5})");
    auto container = Install(memory);
    auto pinned = container->Resolve<PinnedSaveData>();
    EXPECT_EQ(pinned->upgradedFrom, 1);
    EXPECT_EQ(pinned->tags, std::vector<std::string>{"from-v1"});
    EXPECT_EQ(SaveDataInstaller::SaveFileIO(), memory) << "a bound storage is used";

    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    Engine::Aes256Cbc cipher(kKey, kVector);
    // The save writes the class's own version, 2, not the 1 that was read; with 1 stored the next
    // read would add a second from-v1.
    EXPECT_EQ(cipher.DecryptFromBase64(memory->entries[kPinnedFile]),
              R"({"_version":2,"count":5,"label":"none","ratio":1.0,"tags":["from-v1"],"mode":0,"inner":{"flag":false}})");
}

// Each unreadable entry is reported once, kept aside as it was, and the record starts from defaults;
// the next save writes a fresh file beside the kept one.
TEST_F(SaveDataInstallerTest, AnUnreadableFileIsReportedAndKeptAsideBeforeDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The cases fail at later and later stages of reading. 40 Base64 characters are 30 bytes, no
    // multiple of the 16-byte block. 64 characters are 48 bytes, three whole blocks, but byte 48
    // of the plain text is the first digit of 0.5, character code 48, which is no padding length
    // from 1 to 16. The last three decipher well and fail in the JSON.
    const Case cases[] = {
        {"not Base64", "this is *not* Base64"},
        {"a torn cipher text", kPinnedContent.substr(0, 40)},
        {"a cipher text of whole blocks with bad padding", kPinnedContent.substr(0, 64)},
        {"JSON that does not parse", Encrypt(R"({"count":)")},
        {"JSON that is no object", Encrypt("[1,2]")},
        {"a member of the wrong form", Encrypt(R"({"count":"seven"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a restart the run would hand back the record made for the previous case and
        // never read this file.
        Restart();
        // Takes the previous case's kept file away too; otherwise this one would go to .corrupt-2
        // and the check on .corrupt would read the older content.
        fs::remove_all(SavesFolder());
        Engine::Directory::CreateDirectory(SavesFolder());
        Engine::File::WriteAllText(SavesFolder() / kPinnedFile, c.content);
        Engine::LogCapture log;
        auto container = Install();

        auto pinned = container->Resolve<PinnedSaveData>();
        EXPECT_EQ(pinned->count, 0);
        EXPECT_EQ(pinned->label, "none");
        std::size_t reports = 0;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.type == Engine::LogType::Error && e.message == kFailedPinned) ++reports;
        EXPECT_EQ(reports, 1u);
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "kept as '" + kPinnedFile + ".corrupt'"));
        EXPECT_FALSE(fs::exists(SavesFolder() / kPinnedFile));
        EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / (kPinnedFile + ".corrupt")), c.content);

        pinned->count = 9;
        ASSERT_TRUE(SaveAllAndWait());
        EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / (kPinnedFile + ".corrupt")), c.content) << "never overwritten";
        EXPECT_TRUE(fs::exists(SavesFolder() / kPinnedFile));
    }
}

TEST_F(SaveDataInstallerTest, AnEntryThatCannotBeReadAtAllIsKeptAsideToo) {
    // A folder where the file should be: it exists but cannot be read as text.
    Engine::Directory::CreateDirectory(SavesFolder() / kPinnedFile);
    Engine::LogCapture log;
    auto container = Install();
    EXPECT_EQ(container->Resolve<PinnedSaveData>()->label, "none");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, kFailedPinned));
    // The folder itself is moved aside whole. Had it stayed, the save below could not put a file
    // at that name.
    EXPECT_TRUE(fs::is_directory(SavesFolder() / (kPinnedFile + ".corrupt")));
    EXPECT_TRUE(SaveAllAndWait());
    EXPECT_TRUE(fs::is_regular_file(SavesFolder() / kPinnedFile));
}

TEST_F(SaveDataInstallerTest, ASecondBadFileIsKeptUnderTheNextFreeName) {
    Engine::Directory::CreateDirectory(SavesFolder());
    Engine::File::WriteAllText(SavesFolder() / (kPinnedFile + ".corrupt"), "first");
    // The name .corrupt is already taken, so this file must go to the next one, numbered from 2.
    // Its six characters are no whole number of Base64 groups of four, so it cannot be read as a
    // record.
    Engine::File::WriteAllText(SavesFolder() / kPinnedFile, "second");
    auto container = Install();
    container->Resolve<PinnedSaveData>();
    EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / (kPinnedFile + ".corrupt")), "first");
    EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / (kPinnedFile + ".corrupt-2")), "second");
}

TEST_F(SaveDataInstallerTest, ABadFileThatCannotBeKeptAsideIsNeverWrittenOverInThatRun) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    memory->failKeepAside = true;
    memory->entries[kPinnedFile] = "garbage";
    Engine::LogCapture log;
    auto container = Install(memory);
    auto pinned = container->Resolve<PinnedSaveData>();
    container->Resolve<CounterSaveData>()->runs = 4;
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "nor kept aside (Read-only file system)"));

    pinned->count = 1;
    // False because of the pinned record alone: writing it would destroy the unreadable text, so
    // its entry is refused for the run while the counter and the flush go ahead.
    EXPECT_FALSE(SaveDataInstaller::SaveAll());
    EXPECT_EQ(memory->entries[kPinnedFile], "garbage");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save Verrin.Saving.Tests.PinnedSaveData"));
    EXPECT_EQ(memory->entries.count(kCounterFile), 1u) << "the other records are still written";
    EXPECT_EQ(memory->flushes, 1);
}

TEST_F(SaveDataInstallerTest, AFailedWriteIsLoggedAndTheOtherRecordsAreStillWrittenAndFlushed) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    memory->failWrites = {kPinnedFile};
    auto container = Install(memory);
    container->Resolve<PinnedSaveData>();
    container->Resolve<CounterSaveData>()->runs = 2;
    // A record whose text cannot be stored fails on its own as well.
    Engine::LogCapture log;
    EXPECT_FALSE(SaveDataInstaller::SaveAll());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save Verrin.Saving.Tests.PinnedSaveData: No space left on device"));
    EXPECT_EQ(memory->entries.count(kPinnedFile), 0u);
    EXPECT_EQ(memory->entries.count(kCounterFile), 1u);
    EXPECT_EQ(memory->flushes, 1);

    // With the storage working again, a second failure has to come from the record: the bytes ff
    // and fe occur in no valid UTF-8 text, so the label cannot be stored as JSON.
    memory->failWrites.clear();
    container->Resolve<PinnedSaveData>()->label = std::string("\xff\xfe", 2);
    log.Clear();
    EXPECT_FALSE(SaveDataInstaller::SaveAll());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save Verrin.Saving.Tests.PinnedSaveData"));
    EXPECT_EQ(memory->flushes, 2);
}

TEST_F(SaveDataInstallerTest, AWriteCutOffBeforeItsRenameLeavesThePreviousSaveWhole) {
    {
        auto container = Install();
        container->Resolve<PinnedSaveData>()->count = 1;
        container->Resolve<CounterSaveData>()->runs = 1;
        ASSERT_TRUE(SaveAllAndWait());

        container->Resolve<PinnedSaveData>()->count = 2;
        container->Resolve<CounterSaveData>()->runs = 2;
        // The hook gets the temporary file just before it would be renamed over the entry. The
        // temporary's name contains the entry's name, hence the search; the counter's file does
        // not match and goes through.
        Engine::Detail::FileWriteHooks::SetBeforeCommit([](const fs::path& temporary) {
            if (temporary.filename().string().find(kPinnedFile) != std::string::npos)
                throw Engine::IOException("power lost");
        });
        Engine::LogCapture log;
        EXPECT_FALSE(SaveAllAndWait());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "power lost"));
        Engine::Detail::FileWriteHooks::Clear();
    }
    EXPECT_EQ(FileNames(SavesFolder()), (std::vector<std::string>{kPinnedFile, kCounterFile})) << "no temporary left";
    Restart();
    auto container = Install();
    EXPECT_EQ(container->Resolve<PinnedSaveData>()->count, 1) << "the old file, whole";
    // A save is whole per file, not across files: the counter is at its second value while the
    // pinned record is at its first.
    EXPECT_EQ(container->Resolve<CounterSaveData>()->runs, 2);
}

// A record whose fields survive the progress reset, so Reset is no way back to its defaults.
class ConsentSaveData : public SaveData {
public:
    bool accepted = false;
    bool optedOut = false;
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "consent"; }
    void Reset() override {}
    // The order matters to the test below: accepted is read before optedOut, so a file with a bad
    // optedOut fails when accepted has already been read.
    void SerializeFields(SaveFields& fields) override {
        fields("accepted", accepted);
        fields("optedOut", optedOut);
    }
};

TEST_F(SaveDataInstallerTest, AFileWhoseSecondFieldFailsLeavesTheRecordAsItWas) {
    SaveDataTypes::Register<ConsentSaveData>();
    auto memory = std::make_shared<MemorySaveFileIO>();
    {
        auto container = Install(memory);
        container->Resolve<ConsentSaveData>();
        // Saves good defaults first, just to learn the entry's name, which is a hash and not
        // written out here.
        ASSERT_TRUE(SaveDataInstaller::SaveAll());
    }
    ASSERT_EQ(memory->entries.size(), 1u);
    const std::string file = memory->entries.begin()->first;
    // accepted is valid and differs from the default; optedOut is a string where a bool belongs. A
    // read that filled the record field by field would leave accepted true.
    const std::string bad = Encrypt(R"({"_version":0,"accepted":true,"optedOut":"no"})");
    memory->entries[file] = bad;
    Restart();
    Engine::LogCapture log;
    auto container = Install(memory);

    // A record the installer makes keeps its defaults.
    auto consent = container->Resolve<ConsentSaveData>();
    // Reset is empty in this class, so a false here cannot come from calling it after the failed
    // read.
    EXPECT_FALSE(consent->accepted);
    EXPECT_FALSE(consent->optedOut);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ConsentSaveData file, using default."));
    EXPECT_EQ(memory->entries[file + ".corrupt"], bad);

    // A record read again keeps what it held.
    consent->optedOut = true;
    // The failed read moved the entry aside, so it has to be put back for the second try.
    memory->entries[file] = bad;
    EXPECT_FALSE(SaveDataInstaller::TryRead(*memory, *consent));
    EXPECT_FALSE(consent->accepted);
    EXPECT_TRUE(consent->optedOut);
}

TEST_F(SaveDataInstallerTest, AChangedKeyMakesEveryRecordFallBackToDefaultsKeepingTheOldFiles) {
    {
        auto container = Install();
        container->Resolve<CounterSaveData>()->runs = 8;
        ASSERT_TRUE(SaveDataInstaller::SaveAll());
    }
    Restart();
    std::vector<uint8_t> otherKey = kKey;
    // The first key byte goes from 00 to 5a; one changed byte is enough for the stored text to
    // decipher to noise. Key, vector and text are fixed, so the outcome does not vary between
    // runs.
    otherKey[0] ^= 0x5A;
    SaveDataInstaller::Encryptor::Configure(otherKey, kVector);
    Engine::LogCapture log;
    auto container = Install();
    EXPECT_EQ(container->Resolve<CounterSaveData>()->runs, 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to parse Verrin.Saving.Tests.CounterSaveData file, using default."));
    EXPECT_TRUE(fs::exists(SavesFolder() / (kCounterFile + ".corrupt")));
}

TEST_F(SaveDataInstallerTest, TwoClassesWithOneIdentifierShareAnEntryAndTheLastWrittenWins) {
    SaveDataTypes::Register<TwinCounterSaveData>();
    auto memory = std::make_shared<MemorySaveFileIO>();
    auto container = Install(memory);
    container->Resolve<CounterSaveData>()->runs = 1;
    container->Resolve<TwinCounterSaveData>()->runs = 2;
    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    EXPECT_EQ(memory->entries.size(), 1u);
    Engine::Aes256Cbc cipher(kKey, kVector);
    // The twin was asked for second and is written second, so its 2 replaces the 1.
    EXPECT_EQ(cipher.DecryptFromBase64(memory->entries[kCounterFile]), R"({"_version":1,"runs":2})");
}

TEST_F(SaveDataInstallerTest, TheFileNameHashesTheIdentifierAsAscii) {
    class Accented : public CounterSaveData {
    public:
        // Three question marks stand for two characters: the accented e is one UTF-16 unit and the
        // emoji is a pair, two units, and a question mark takes the place of each unit. Counting
        // code points would give 2, UTF-8 bytes 6.
        std::string Identifier() const override { return "caf\u00e9\U0001F600"; }
    };
    class Questioned : public CounterSaveData {
    public:
        std::string Identifier() const override { return "caf???"; }
    };
    auto memory = std::make_shared<MemorySaveFileIO>();
    Accented accented;
    Questioned questioned;
    SaveDataInstaller::Write(accented, *memory);
    SaveDataInstaller::Write(questioned, *memory);
    ASSERT_EQ(memory->entries.size(), 1u);
    const std::string name = memory->entries.begin()->first;
    // 18 hex digits and the four characters of .dat. The dot at index 18 is the first character
    // that is no hex digit, though d and a after it would be.
    EXPECT_EQ(name.size(), 22u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 18u);
    EXPECT_EQ(name.substr(18), ".dat");

    SaveDataInstaller::Delete(questioned, *memory);
    EXPECT_TRUE(memory->entries.empty());
}

TEST_F(SaveDataInstallerTest, ResetAllPutsEveryRecordBackAndWritesIt) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    auto container = Install(memory);
    container->Resolve<CounterSaveData>()->runs = 5;
    ASSERT_TRUE(SaveDataInstaller::ResetAll());
    EXPECT_EQ(container->Resolve<CounterSaveData>()->runs, 0);
    Engine::Aes256Cbc cipher(kKey, kVector);
    EXPECT_EQ(cipher.DecryptFromBase64(memory->entries[kCounterFile]), R"({"_version":1,"runs":0})");
    EXPECT_EQ(memory->flushes, 1);
}

TEST_F(SaveDataInstallerTest, ReadingByTypeGivesAnUnlistedRecord) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    memory->entries[kCounterFile] = Encrypt(R"({"_version":1,"runs":6})");
    Install(memory);
    bool read = false;
    auto record = SaveDataInstaller::TryRead(*memory, typeid(CounterSaveData), read);
    EXPECT_TRUE(read);
    EXPECT_EQ(std::dynamic_pointer_cast<CounterSaveData>(record)->runs, 6);
    EXPECT_TRUE(SaveDataInstaller::SaveDatas().empty());
    // read is still true from the call above, so the false must be set by this one; the class is
    // registered but has no entry.
    SaveDataInstaller::TryRead(*memory, typeid(UnusedSaveData), read);
    EXPECT_FALSE(read);
    EXPECT_THROW(SaveDataInstaller::TryRead(*memory, typeid(TwinCounterSaveData), read), Engine::ArgumentException);
}

TEST_F(SaveDataInstallerTest, TheConsoleVariantKeepsEntriesInThePreferences) {
    auto console = std::make_shared<PlayStationSaveFileIO>();
    // An entry with an empty text must count as none at all; taken for a bad file it would log an
    // error and be kept aside.
    Engine::Preferences::SetString(kPinnedFile, "");
    Engine::Preferences::SetString(kCounterFile, Encrypt(R"({"_version":1,"runs":3})"));
    auto container = Install(console);
    Engine::LogCapture log;
    EXPECT_EQ(container->Resolve<PinnedSaveData>()->label, "none");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "an empty string is no entry";
    auto counter = container->Resolve<CounterSaveData>();
    EXPECT_EQ(counter->runs, 3);

    counter->runs = 4;
    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    // Drops the values held in memory, so the next GetString can succeed just by loading what the
    // save flushed.
    Engine::Preferences::Reset();
    EXPECT_EQ(Engine::Preferences::GetString(kCounterFile), Encrypt(R"({"_version":1,"runs":4})")) << "flushed to disk";

    Engine::Preferences::SetString(kCounterFile, "broken");
    bool read = true;
    SaveDataInstaller::TryRead(*console, typeid(CounterSaveData), read);
    EXPECT_FALSE(read);
    EXPECT_FALSE(Engine::Preferences::HasKey(kCounterFile));
    EXPECT_EQ(Engine::Preferences::GetString(kCounterFile + ".corrupt"), "broken");
}

TEST_F(SaveDataInstallerTest, WithoutConfigurationTheInstallationsSettingsAreMadeAndUsed) {
    SaveDataInstaller::ResetState();
    EXPECT_FALSE(SaveDataInstaller::Encryptor::IsConfigured());
    auto container = Install();
    container->Resolve<CounterSaveData>()->runs = 2;
    ASSERT_TRUE(SaveDataInstaller::SaveAll());
    EXPECT_TRUE(SaveDataInstaller::Encryptor::IsConfigured());
    EXPECT_TRUE(fs::exists(root / "persistent" / "save-encryption.json"));

    // Restart would configure the test key and hide the point. If a new key were made here instead
    // of the stored one read, the counter would fall back to 0.
    SaveDataInstaller::ResetState();
    Engine::Application::Reset();
    UseTestFolder();
    auto again = Install();
    EXPECT_EQ(again->Resolve<CounterSaveData>()->runs, 2) << "the same settings are read back";
}

TEST_F(SaveDataInstallerTest, EveryMomentWritesOnceAndNothingElseDoes) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
    auto container = Install(memory);
    // The plain LoadScene further down unloads the current scene; without this the installer's
    // object would go with it.
    installer->sceneObject().SurviveSceneLoads();
    container->Resolve<CounterSaveData>();
    // Returns the flushes one moment added, so earlier moments do not count. Leaving and coming
    // back, for focus and for pause, must give 1 together, not 2.
    auto writesOf = [&](const std::function<void()>& moment) {
        const int before = memory->flushes;
        moment();
        return memory->flushes - before;
    };
    EXPECT_EQ(writesOf([] {
                  Engine::Application::SetFocus(false);
                  Engine::Application::SetFocus(true);
              }),
              1);
    EXPECT_EQ(writesOf([] {
                  Engine::Application::SetPause(true);
                  Engine::Application::SetPause(false);
              }),
              1);
    EXPECT_EQ(writesOf([] { Engine::SceneManager::LoadScene("Next", Engine::LoadSceneMode::Additive); }), 1);
    EXPECT_EQ(writesOf([] { Engine::SceneManager::LoadScene("Next"); }), 1);
    EXPECT_EQ(writesOf([] { Engine::Application::Quit(); }), 1);
    // Destroying the installer saves once more even after Quit, and ends its listening, so the
    // load after it adds 0.
    EXPECT_EQ(writesOf([&] { Engine::Object::DestroyImmediate(&installer->sceneObject()); }), 1);
    EXPECT_EQ(writesOf([] { Engine::SceneManager::LoadScene("Next"); }), 0) << "unsubscribed with the installer";
    EXPECT_EQ(memory->writes, memory->flushes) << "one record, one write per moment";
}

TEST_F(SaveDataInstallerTest, ADisabledInstallerIgnoresSceneLoads) {
    auto memory = std::make_shared<MemorySaveFileIO>();
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
    Install(memory);
    installer->SetEnabled(false);
    Engine::SceneManager::LoadScene("Next", Engine::LoadSceneMode::Additive);
    // No record was asked for, so writes would be 0 either way; the flush count is what can show a
    // save.
    EXPECT_EQ(memory->flushes, 0);
}

// Each scene's context installs the framework again: the run keeps one record of a class, so a change
// made through the first scene's is what the next scene reads and what is saved.
TEST_F(SaveDataInstallerTest, ARecordIsOneForTheRunWhateverContainerAsksForIt) {
    auto first = Install();
    auto counter = first->Resolve<CounterSaveData>();
    auto second = Install();
    EXPECT_EQ(second->Resolve<CounterSaveData>(), counter);
    EXPECT_EQ(SaveDataInstaller::SaveDatas().size(), 1u) << "made and read once";
    counter->runs = 9;
    ASSERT_TRUE(SaveAllAndWait());
    Restart();
    EXPECT_EQ(Install()->Resolve<CounterSaveData>()->runs, 9) << "the one record was saved";
}

TEST_F(SaveDataInstallerTest, SessionRecordsAreMadeOncePerContainerAndReset) {
    auto container = Engine::DI::DiContainer::Create();
    container->Install<SessionSaveDataInstaller>();
    auto session = container->Resolve<SessionCounter>();
    session->taps = 3;
    EXPECT_EQ(container->Resolve<SessionCounter>(), session);
    session->ResetSessionData();
    EXPECT_EQ(session->taps, 0);
    auto other = Engine::DI::DiContainer::Create();
    other->Install<SessionSaveDataInstaller>();
    // Unlike save records, which the test above shares across containers, session state belongs to
    // its container, so the other one starts at 0.
    EXPECT_NE(other->Resolve<SessionCounter>(), session) << "one per container";
}

} // namespace
} // namespace Verrin::Saving::Tests
