#pragma once
// Records, storage fakes and a fixture for the saving tests: a fresh persistent-data folder, a fresh
// engine and a known cipher per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/di/DiContainer.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TempFolder.h"
#include "packages/saving/ISaveFileIO.h"
#include "packages/saving/SaveData.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/saving/SessionSaveData.h"

namespace Verrin::Saving::Tests {

inline std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Test material only; the game reads its key from the installation's configuration.
inline const std::vector<uint8_t> kKey = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
inline const std::vector<uint8_t> kVector = FromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");

enum class Mode : int32_t { Walk = 0, Run = 1, Teleport = 2 };

struct Inner {
    bool flag = false;
    void SerializeFields(SaveFields& fields) { fields("flag", flag); }
};

// A record with every value form.
class PinnedSaveData : public SaveData {
public:
    int32_t count = 0;
    std::string label = "none";
    float ratio = 1.0f;
    std::vector<std::string> tags;
    Mode mode = Mode::Walk;
    Inner inner;

    // What the upgrade step saw last; -1 before any read.
    int32_t upgradedFrom = -1;

    int32_t Version() const override { return 2; }
    std::string Identifier() const override { return "pinned"; }
    void Reset() override {
        count = 0;
        label = "none";
        ratio = 1.0f;
        tags.clear();
        mode = Mode::Walk;
        inner = Inner{};
    }
    void SerializeFields(SaveFields& fields) override {
        fields("count", count);
        fields("label", label);
        fields("ratio", ratio);
        fields("tags", tags);
        fields("mode", mode);
        fields("inner", inner);
    }

protected:
    // Layout 1 had no tags; its records get one marking the upgrade.
    void OnAfterDeserialize(int32_t version) override {
        upgradedFrom = version;
        if (version < 2) tags.push_back("from-v1");
    }
};

class CounterSaveData : public SaveData {
public:
    int32_t runs = 0;
    int32_t Version() const override { return 1; }
    std::string Identifier() const override { return "counter"; }
    void Reset() override { runs = 0; }
    void SerializeFields(SaveFields& fields) override { fields("runs", runs); }
};

// Another class under the same identifier as CounterSaveData.
class TwinCounterSaveData : public CounterSaveData {};

// Registered but never asked for in the tests that install it.
class UnusedSaveData : public SaveData {
public:
    int32_t value = 0;
    int32_t Version() const override { return 1; }
    std::string Identifier() const override { return "unused"; }
    void Reset() override { value = 0; }
    void SerializeFields(SaveFields& fields) override { fields("value", value); }
};

class SessionCounter : public SessionSaveData {
public:
    int32_t taps = 0;

protected:
    void Reset() override { taps = 0; }
};

// Entries in memory, with counts and failures on request.
class MemorySaveFileIO : public ISaveFileIO {
public:
    std::map<std::string, std::string> entries;
    std::set<std::string> failWrites;
    bool failKeepAside = false;
    int writes = 0;
    int flushes = 0;

    bool TryReadAllText(const std::string& filename, std::string& text) override {
        const auto it = entries.find(filename);
        if (it == entries.end()) return false;
        text = it->second;
        return true;
    }
    void WriteAllText(const std::string& filename, const std::string& text) override {
        if (failWrites.count(filename) != 0) throw Engine::IOException("No space left on device");
        ++writes;
        entries[filename] = text;
    }
    void Delete(const std::string& filename) override { entries.erase(filename); }
    void Flush() override { ++flushes; }
    std::string KeepAside(const std::string& filename) override {
        if (failKeepAside) throw Engine::IOException("Read-only file system");
        const std::string kept = filename + ".corrupt";
        entries[kept] = entries[filename];
        entries.erase(filename);
        return kept;
    }
};

inline const std::string kPinnedFile = "3554a5cf1494e74155.dat";
inline const std::string kCounterFile = "8821bab72980fbd622.dat";

class SavingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        UseTestFolder();
        Engine::Preferences::Reset();
        SaveDataInstaller::ResetState();
        SaveDataTypes::Clear();
        SaveDataTypes::Register<PinnedSaveData>();
        SaveDataTypes::Register<CounterSaveData>();
        SaveDataTypes::Register<UnusedSaveData>();
        SaveDataTypes::Register<SessionCounter>();
        SaveDataInstaller::Encryptor::Configure(kKey, kVector);
    }
    void TearDown() override {
        Engine::Detail::FileWriteHooks::Clear();
        SaveDataInstaller::ResetState();
        Engine::Application::Reset();
        SaveDataTypes::Clear();
        Engine::Preferences::Reset();
        Engine::Folders::SetPersistentDataPath({});
    }

    std::filesystem::path SavesFolder() const { return root / "persistent" / "Saves"; }

    // A container with the save installer run in it, as a scene context would.
    std::shared_ptr<Engine::DI::DiContainer> Install(const std::shared_ptr<ISaveFileIO>& saveFileIO = nullptr) {
        auto container = Engine::DI::DiContainer::Create();
        if (saveFileIO) container->Bind<ISaveFileIO>().FromInstance(saveFileIO);
        Engine::SceneObject* holder = Engine::SceneObject::Create("Save Data");
        installer = holder->AddComponent<SaveDataInstaller>();
        container->Install(*installer);
        return container;
    }

    // A save whose files the test then reads: queued, then waited for. False when any part failed.
    static bool SaveAllAndWait() {
        const bool queued = SaveDataInstaller::SaveAll();
        return SaveDataInstaller::Flush() && queued;
    }

    // A new run: the framework's state is gone, the files stay.
    void Restart() {
        SaveDataInstaller::ResetState();
        Engine::Application::Reset();
        UseTestFolder();
        SaveDataInstaller::Encryptor::Configure(kKey, kVector);
    }

    // The test's own persistent-data folder. A reset of the engine forgets it, as a new run would.
    void UseTestFolder() const { Engine::Folders::SetPersistentDataPath(root / "persistent"); }

    static std::string Encrypt(const std::string& json) {
        Engine::Aes256Cbc cipher(kKey, kVector);
        return cipher.EncryptToBase64(json);
    }

    static std::vector<std::string> FileNames(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const EngineTesting::TempFolder root{"ww-saving"};
    SaveDataInstaller* installer = nullptr;
};

} // namespace Verrin::Saving::Tests
