// The saves' I/O worker, with the installer that feeds it: a save returns before its writes, the writes
// of one record land in the order they were saved, and a failed write keeps the old file.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/crypto/Aes256Cbc.h"
#include "engine/files/File.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/scene/Application.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/SaveWriter.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace Verrin::Saving::Tests {
namespace {

namespace fs = std::filesystem;

// A storage for the worker's thread: every write noted in order, each held until the gate opens (open
// from the start unless closed) and then slowed a little, so that saves queue up behind it.
class SlowSaveFileIO : public ISaveFileIO {
public:
    bool IsThreadSafe() const noexcept override { return true; }

    bool TryReadAllText(const std::string& filename, std::string& text) override {
        std::lock_guard lock(_mutex);
        const auto it = _entries.find(filename);
        if (it == _entries.end()) return false;
        text = it->second;
        return true;
    }
    void WriteAllText(const std::string& filename, const std::string& text) override {
        std::unique_lock lock(_mutex);
        _gateChanged.wait(lock, [this] { return _open; });
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        lock.lock();
        _entries[filename] = text;
        _writes.emplace_back(filename, text);
    }
    void Delete(const std::string& filename) override {
        std::lock_guard lock(_mutex);
        _entries.erase(filename);
    }
    void Flush() override {
        std::lock_guard lock(_mutex);
        ++_flushes;
    }
    std::string KeepAside(const std::string& filename) override { return filename + ".corrupt"; }

    void SetOpen(bool open) {
        {
            std::lock_guard lock(_mutex);
            _open = open;
        }
        _gateChanged.notify_all();
    }
    std::vector<std::pair<std::string, std::string>> Writes() {
        std::lock_guard lock(_mutex);
        return _writes;
    }
    int Flushes() {
        std::lock_guard lock(_mutex);
        return _flushes;
    }

private:
    std::mutex _mutex;
    std::condition_variable _gateChanged;
    bool _open = true;
    std::map<std::string, std::string> _entries;
    std::vector<std::pair<std::string, std::string>> _writes;
    int _flushes = 0;
};

int32_t CountIn(const std::string& enciphered) {
    Engine::Aes256Cbc cipher(kKey, kVector);
    PinnedSaveData record;
    SaveJson::FromJsonOverwrite(cipher.DecryptFromBase64(enciphered), record);
    return record.count;
}

class SaveWriterThreaded : public SavingFixture {};

TEST_F(SaveWriterThreaded, ASaveReturnsBeforeItsWritesAndLaterSavesOfARecordLandInOrder) {
    auto storage = std::make_shared<SlowSaveFileIO>();
    auto container = Install(storage);
    auto pinned = container->Resolve<PinnedSaveData>();
    container->Resolve<CounterSaveData>();

    storage->SetOpen(false);
    constexpr int kSaves = 20;
    for (int i = 1; i <= kSaves; ++i) {
        pinned->count = i;
        ASSERT_TRUE(SaveDataInstaller::SaveAll());
    }
    EXPECT_TRUE(storage->Writes().empty()) << "the saves are queued, none written on the main thread";
    storage->SetOpen(true);
    ASSERT_TRUE(SaveDataInstaller::Flush());

    std::vector<int32_t> counts;
    for (const auto& [filename, text] : storage->Writes())
        if (filename == kPinnedFile) counts.push_back(CountIn(text));
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(kSaves));
    for (int i = 0; i < kSaves; ++i) EXPECT_EQ(counts[static_cast<std::size_t>(i)], i + 1) << "write " << i;
    EXPECT_EQ(storage->Writes().size(), static_cast<std::size_t>(2 * kSaves)) << "both records, every save";
    EXPECT_EQ(storage->Flushes(), kSaves) << "one flush per save";
}

// The main thread's own use of the storage comes after every queued save: a read sees the last one, and
// quitting returns with everything written.
TEST_F(SaveWriterThreaded, AReadAndQuittingWaitForTheQueuedSaves) {
    auto storage = std::make_shared<SlowSaveFileIO>();
    auto container = Install(storage);
    auto pinned = container->Resolve<PinnedSaveData>();
    for (int i = 1; i <= 5; ++i) {
        pinned->count = i;
        SaveDataInstaller::SaveAll();
    }
    bool read = false;
    auto again = SaveDataInstaller::TryRead(*storage, typeid(PinnedSaveData), read);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::static_pointer_cast<PinnedSaveData>(again)->count, 5);

    pinned->count = 6;
    Engine::Application::Quit();
    ASSERT_FALSE(storage->Writes().empty());
    EXPECT_EQ(CountIn(storage->Writes().back().second), 6) << "written before Quit returned";
}

TEST_F(SaveWriterThreaded, AFailedWriteIsLoggedKeepsTheOldFileAndTheNextSaveWritesIt) {
    auto container = Install();
    auto pinned = container->Resolve<PinnedSaveData>();
    auto counter = container->Resolve<CounterSaveData>();
    pinned->count = 1;
    ASSERT_TRUE(SaveAllAndWait());
    const std::string first = Engine::File::ReadAllText(SavesFolder() / kPinnedFile);

    Engine::Detail::FileWriteHooks::SetBeforeCommit([](const fs::path& temporary) {
        if (temporary.filename().string().find(kPinnedFile) != std::string::npos) throw Engine::IOException("power lost");
    });
    Engine::LogCapture log;
    pinned->count = 2;
    counter->runs = 7;
    EXPECT_TRUE(SaveDataInstaller::SaveAll()) << "the snapshot is whole";
    EXPECT_FALSE(SaveDataInstaller::Flush());
    Engine::Detail::FileWriteHooks::Clear();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save Verrin.Saving.Tests.PinnedSaveData"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "power lost"));
    EXPECT_EQ(Engine::File::ReadAllText(SavesFolder() / kPinnedFile), first) << "the old file, whole";
    EXPECT_TRUE(SaveDataInstaller::Flush()) << "a failure is told once";


    ASSERT_TRUE(SaveAllAndWait());
    Restart();
    auto next = Install();
    EXPECT_EQ(next->Resolve<PinnedSaveData>()->count, 2);
    EXPECT_EQ(next->Resolve<CounterSaveData>()->runs, 7);
}

// The main thread's own waits for the writer (before a read, say) leave a failure for Flush to tell.
TEST_F(SaveWriterThreaded, AFailedWriteIsToldByFlushAfterARead) {
    auto container = Install();
    container->Resolve<PinnedSaveData>()->count = 3;
    Engine::Detail::FileWriteHooks::SetBeforeCommit([](const fs::path& temporary) {
        if (temporary.filename().string().find(kPinnedFile) != std::string::npos) throw Engine::IOException("power lost");
    });
    Engine::LogCapture log;
    EXPECT_TRUE(SaveDataInstaller::SaveAll());
    bool read = false;
    SaveDataInstaller::TryRead(*SaveDataInstaller::SaveFileIO(), typeid(CounterSaveData), read);
    Engine::Detail::FileWriteHooks::Clear();
    EXPECT_FALSE(SaveDataInstaller::Flush());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "power lost"));
}

// A save's entries share one buffer, and written batches are taken again for later saves: a record
// that cannot be snapshotted between two others leaves nothing of itself, and each entry holds its own
// record's text, in fresh batches (queued behind a closed storage) and in taken-again ones alike.
TEST_F(SaveWriterThreaded, ARecordThatCannotBeSnapshottedLeavesTheEntriesAroundItWhole) {
    auto storage = std::make_shared<SlowSaveFileIO>();
    auto container = Install(storage);
    auto counter = container->Resolve<CounterSaveData>();
    auto pinned = container->Resolve<PinnedSaveData>();
    auto unused = container->Resolve<UnusedSaveData>();

    std::vector<std::string> expected;
    const auto save = [&](int i) {
        counter->runs = i;
        unused->value = 100 * i + 7;
        const bool fails = i % 2 == 1;
        pinned->ratio = fails ? std::numeric_limits<float>::infinity() : 0.5f;
        pinned->label = std::string(static_cast<std::size_t>(i * 40), 'x'); // texts of changing lengths
        expected.push_back(R"({"_version":1,"runs":)" + std::to_string(i) + "}");
        if (!fails) expected.push_back(SaveJson::ToJson(*pinned));
        expected.push_back(R"({"_version":1,"value":)" + std::to_string(100 * i + 7) + "}");
        EXPECT_EQ(SaveDataInstaller::SaveAll(), !fails) << "save " << i;
    };
    Engine::LogCapture log;
    storage->SetOpen(false);
    for (int i = 1; i <= 3; ++i) save(i);
    storage->SetOpen(true);
    for (int i = 4; i <= 8; ++i) {
        ASSERT_TRUE(SaveDataInstaller::Flush());
        save(i);
    }
    ASSERT_TRUE(SaveDataInstaller::Flush());

    Engine::Aes256Cbc cipher(kKey, kVector);
    std::vector<std::string> written;
    for (const auto& [filename, text] : storage->Writes()) written.push_back(cipher.DecryptFromBase64(text));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(storage->Flushes(), 8);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save Verrin.Saving.Tests.PinnedSaveData"));
}

} // namespace
} // namespace Verrin::Saving::Tests
