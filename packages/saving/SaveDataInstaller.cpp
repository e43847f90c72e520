#include "packages/saving/SaveDataInstaller.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <set>
#include <utility>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Sha256.h"
#include "engine/files/Folders.h"
#include "packages/saving/DefaultSaveFileIO.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/saving/SaveEncryptionSettings.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/SaveWriter.h"

namespace Verrin::Saving {

namespace {

constexpr const char* kFileNameSuffix = "pemsu";
constexpr std::size_t kFileNameDigestBytes = 9;

// What a save writes of a listed record besides its text, worked out when the record is listed.
struct ListedName {
    std::string filename;
    std::string fullName;
};

struct State {
    std::vector<std::shared_ptr<SaveData>> saveDatas;
    std::vector<ListedName> names; // saveDatas' file names and class names, index for index
    std::unique_ptr<SaveDataInstaller::Encryptor> encryptor;
    Engine::Sha256 sha256;
    std::shared_ptr<ISaveFileIO> saveFileIO;
    std::string stringBuilder;
    // Unreadable entries that could not be kept aside: never written over in this run.
    std::set<std::string, std::less<>> heldBack;
    // Writes the saves on its thread; made for the storage in use at the first save.
    std::unique_ptr<SaveWriter> writer;
    // A write of an earlier storage's writer failed, not yet told by Flush.
    bool earlierWriterFailed = false;
    // Kept for their capacity: a record's JSON before it is enciphered, the batch of a storage written
    // on the main thread, and the size of the last batch (what a fresh batch reserves).
    std::string json;
    SaveBatch mainThreadBatch;
    std::size_t lastBatchBytes = 0;

    bool configured = false;
    // The configured key and vector until the cipher is made from them; wiped then, as the cipher holds
    // its own copy.
    std::array<uint8_t, SaveEncryptionSettings::KeySize> key{};
    std::array<uint8_t, SaveEncryptionSettings::VectorSize> vector{};

    ~State() { ForgetKey(); }
    void WipeKeyCopy() {
        OPENSSL_cleanse(key.data(), key.size());
        OPENSSL_cleanse(vector.data(), vector.size());
    }
    void ForgetKey() {
        WipeKeyCopy();
        configured = false;
    }
};

// Services rank: installers and records freed with the scene content still save through it.
State& S() { return Engine::EngineState::Get<State>(Engine::TeardownRank::Services); }

// While a save is queued the storage is the writer's: the main thread waits for it before it reads,
// writes or removes entries itself, so it sees (and orders itself after) every earlier save. A failed
// write is kept for the next Flush to tell.
void WaitForWriter() {
    State& s = S();
    if (s.writer) s.writer->Wait();
}

SaveWriter& WriterFor(const std::shared_ptr<ISaveFileIO>& saveFileIO) {
    State& s = S();
    if (!s.writer || s.writer->saveFileIO() != saveFileIO) {
        // What the earlier storage still had queued is written first.
        if (s.writer && !s.writer->Drain()) s.earlierWriterFailed = true;
        s.writer.reset();
        s.writer = std::make_unique<SaveWriter>(saveFileIO);
    }
    return *s.writer;
}

std::string FullNameOf(const SaveData& saveData) { return SaveDataTypes::FullName(std::type_index(typeid(saveData))); }

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// The identifier as ASCII: each character outside ASCII becomes one '?' per UTF-16 code unit.
void AppendAscii(std::string& out, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.append(length == 4 ? "??" : "?");
        while (length > 1 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            ++i;
            --length;
        }
    }
}

void KeepAsideUnreadable(ISaveFileIO& saveFileIO, const std::string& filename, const SaveData& saveData, const std::string& reason) {
    try {
        const std::string kept = saveFileIO.KeepAside(filename);
        Engine::Log::Warning("The save file '" + filename + "' of " + FullNameOf(saveData) + " could not be used (" + reason +
                             "); it was kept as '" + kept + "'.");
    } catch (...) {
        S().heldBack.insert(filename);
        Engine::Log::Error("The save file '" + filename + "' of " + FullNameOf(saveData) + " could not be used (" + reason +
                           ") nor kept aside (" + Describe(std::current_exception()) +
                           "); it is left as it is and the record is not saved in this run.");
    }
}

} // namespace

// ---- Encryptor ----

struct SaveDataInstaller::Encryptor::Impl {
    Impl(std::span<const uint8_t> key, std::span<const uint8_t> vector) : cipher(key, vector) {}
    Engine::Aes256Cbc cipher;
};

SaveDataInstaller::Encryptor::Encryptor(std::span<const uint8_t> key, std::span<const uint8_t> vector)
    : _impl(std::make_unique<Impl>(key, vector)) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Encryptor");
}

SaveDataInstaller::Encryptor::~Encryptor() = default;

std::string SaveDataInstaller::Encryptor::Encrypt(const std::string& unencrypted) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Encrypt");
    return _impl->cipher.EncryptToBase64(unencrypted);
}

void SaveDataInstaller::Encryptor::Encrypt(std::string_view unencrypted, std::string& out) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Encrypt");
    _impl->cipher.EncryptToBase64(unencrypted, out);
}

std::string SaveDataInstaller::Encryptor::Decrypt(const std::string& encrypted) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Decrypt");
    return _impl->cipher.DecryptFromBase64(encrypted);
}

std::vector<uint8_t> SaveDataInstaller::Encryptor::Encrypt(std::span<const uint8_t> buffer) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Encrypt");
    return _impl->cipher.Encrypt(buffer);
}

std::vector<uint8_t> SaveDataInstaller::Encryptor::Decrypt(std::span<const uint8_t> buffer) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Decrypt");
    return _impl->cipher.Decrypt(buffer);
}

void SaveDataInstaller::Encryptor::Configure(std::span<const uint8_t> key, std::span<const uint8_t> vector) {
    WW_ASSERT_MAIN_THREAD("Encryptor::Configure");
    if (key.size() != SaveEncryptionSettings::KeySize)
        throw Engine::ArgumentException("The save key must be " + std::to_string(SaveEncryptionSettings::KeySize) +
                                            " bytes long; it is " + std::to_string(key.size()) + ".",
                                        "key");
    if (vector.size() != SaveEncryptionSettings::VectorSize)
        throw Engine::ArgumentException("The save initialisation vector must be " + std::to_string(SaveEncryptionSettings::VectorSize) +
                                            " bytes long; it is " + std::to_string(vector.size()) + ".",
                                        "vector");
    State& s = S();
    std::copy(key.begin(), key.end(), s.key.begin());
    std::copy(vector.begin(), vector.end(), s.vector.begin());
    s.configured = true;
    s.encryptor.reset();
}

void SaveDataInstaller::Encryptor::ConfigureFromInstallation() {
    WW_ASSERT_MAIN_THREAD("Encryptor::ConfigureFromInstallation");
    const SaveEncryptionSettings settings = SaveEncryptionSettings::LoadOrCreate(SaveEncryptionSettings::DefaultPath());
    Configure(settings.key(), settings.vector());
}

bool SaveDataInstaller::Encryptor::IsConfigured() noexcept { return S().configured; }

SaveDataInstaller::Encryptor& SaveDataInstaller::GetEncryptor() {
    State& s = S();
    if (!s.encryptor) {
        if (!s.configured) Encryptor::ConfigureFromInstallation();
        s.encryptor = std::make_unique<Encryptor>(s.key, s.vector);
        s.WipeKeyCopy();
    }
    return *s.encryptor;
}

// ---- Installing ----

void SaveDataInstaller::InstallBindings() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::InstallBindings");
    State& s = S();
    Engine::DI::DiContainer& container = Container();
    if (container.HasBinding<ISaveFileIO>()) {
        s.saveFileIO = container.Resolve<ISaveFileIO>();
    } else {
        s.saveFileIO = std::make_shared<DefaultSaveFileIO>(Engine::Folders::persistentDataPath() / "Saves");
        container.Bind<ISaveFileIO>().FromInstance(s.saveFileIO);
    }
    for (const SaveDataTypes::SaveDataType& type : SaveDataTypes::SaveDataClasses()) type.bind(container, &RecordFor);
}

std::shared_ptr<SaveData> SaveDataInstaller::RecordFor(std::type_index type, const std::function<std::shared_ptr<SaveData>()>& make) {
    // One record of a class for the run: a later scene's container hands out the one made first.
    for (const std::shared_ptr<SaveData>& made : S().saveDatas)
        if (made != nullptr && std::type_index(typeid(*made)) == type) return made;
    std::shared_ptr<SaveData> record = make();
    OnCreatedSaveData(record);
    return record;
}

void SaveDataInstaller::OnCreatedSaveData(const std::shared_ptr<SaveData>& saveData) {
    State& s = S();
    // The record holds stored data (or its defaults) before anyone receives it.
    if (s.saveFileIO) TryRead(*s.saveFileIO, *saveData);
    s.names.push_back(ListedName{GetFilename(*saveData), FullNameOf(*saveData)});
    s.saveDatas.push_back(saveData);
}

// ---- Reading and writing ----

std::string SaveDataInstaller::GetFilename(const SaveData& saveData) {
    State& s = S();
    std::string& builder = s.stringBuilder;
    builder.clear();
    AppendAscii(builder, saveData.Identifier());
    builder.append(kFileNameSuffix);
    const Engine::Sha256::Digest digest = s.sha256.ComputeHash(std::string_view(builder));
    builder.clear();
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < kFileNameDigestBytes; ++i) {
        builder.push_back(kHex[digest[i] >> 4]);
        builder.push_back(kHex[digest[i] & 0x0F]);
    }
    builder.append(".dat");
    return builder;
}

bool SaveDataInstaller::TryRead(ISaveFileIO& saveFileIO, SaveData& saveData) {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::TryRead");
    WaitForWriter();
    const std::string filename = GetFilename(saveData);
    // A missing or broken configuration is no fault of the file: it propagates and the file stays.
    Encryptor& encryptor = GetEncryptor();
    std::string reason;
    try {
        std::string text;
        if (!saveFileIO.TryReadAllText(filename, text)) return false;
        const std::string json = encryptor.Decrypt(text);
        SaveJson::FromJsonOverwrite(json, saveData);
        return true;
    } catch (...) {
        reason = Describe(std::current_exception());
    }
    Engine::Log::Error("Failed to parse " + FullNameOf(saveData) + " file, using default.");
    // Reading is all or nothing, so the record is as it was: a record the installer has just made keeps
    // its defaults. Reset is no way back to them, as it is the progress reset (some records keep their
    // fields through it).
    KeepAsideUnreadable(saveFileIO, filename, saveData, reason);
    return false;
}

std::shared_ptr<SaveData> SaveDataInstaller::TryRead(ISaveFileIO& saveFileIO, std::type_index saveDataType, bool& readSavedData) {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::TryRead");
    const SaveDataTypes::SaveDataType* type = SaveDataTypes::Find(saveDataType);
    if (type == nullptr)
        throw Engine::ArgumentException("'" + SaveDataTypes::FullName(saveDataType) + "' is not a registered save record class.", "saveDataType");
    std::shared_ptr<SaveData> saveData = type->create();
    readSavedData = TryRead(saveFileIO, *saveData);
    return saveData;
}

void SaveDataInstaller::Snapshot(SaveData& saveData, std::string_view filename, std::string_view fullName, SaveBatch& batch) {
    State& s = S();
    if (s.heldBack.find(filename) != s.heldBack.end())
        throw Engine::IOException("The save file '" + std::string(filename) + "' could not be read nor kept aside; it is not replaced.");
    // Taken out while the record's own code runs, so that a save it starts has a buffer of its own.
    std::string json = std::move(s.json);
    json.clear();
    std::string& text = batch.Begin(filename, fullName);
    try {
        SaveJson::AppendJson(saveData, json);
        GetEncryptor().Encrypt(json, text);
    } catch (...) {
        batch.DropLast();
        S().json = std::move(json);
        throw;
    }
    S().json = std::move(json);
}

void SaveDataInstaller::Write(SaveData& saveData, ISaveFileIO& saveFileIO) {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::Write");
    const std::string filename = GetFilename(saveData);
    SaveBatch batch;
    Snapshot(saveData, filename, FullNameOf(saveData), batch);
    WaitForWriter();
    saveFileIO.WriteAllText(filename, std::string(batch.text(0)));
    saveFileIO.Flush();
}

void SaveDataInstaller::Delete(SaveData& saveData, ISaveFileIO& saveFileIO) {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::Delete");
    WaitForWriter();
    saveFileIO.Delete(GetFilename(saveData));
}

// Snapshots every listed record (resetting each first when asked) and queues them for the writer, which
// flushes after them. One failure does not stop the others.
bool SaveDataInstaller::QueueEach(bool reset) {
    State& s = S();
    if (!s.saveFileIO) return true;
    bool ok = true;
    const std::shared_ptr<ISaveFileIO> saveFileIO = s.saveFileIO;
    const bool threaded = saveFileIO->IsThreadSafe();
    SaveBatch batch = threaded ? WriterFor(saveFileIO).TakeBatch() : std::move(s.mainThreadBatch);
    batch.Clear();
    // A record's own code runs while it is snapshotted and may ask for more records: those made
    // meanwhile wait for the next save.
    const std::size_t count = s.saveDatas.size();
    batch.Reserve(count, S().lastBatchBytes);
    for (std::size_t i = 0; i < count; ++i) {
        State& state = S();
        const std::shared_ptr<SaveData> record = state.saveDatas[i];
        try {
            if (reset) record->Reset();
            // The batch copies both names before the record's code runs, which may grow the list.
            const ListedName& listed = S().names[i];
            Snapshot(*record, listed.filename, listed.fullName, batch);
        } catch (...) {
            ok = false;
            Engine::Log::Error("Could not save " + FullNameOf(*record) + ": " + Describe(std::current_exception()));
        }
    }
    State& state = S();
    state.lastBatchBytes = std::max(state.lastBatchBytes, batch.bytes());
    if (threaded) {
        WriterFor(saveFileIO).Enqueue(std::move(batch));
        return ok;
    }
    // A storage of the main thread is written at once.
    WaitForWriter();
    ok = SaveWriter::WriteBatch(*saveFileIO, batch) && ok;
    S().mainThreadBatch = std::move(batch);
    return ok;
}

bool SaveDataInstaller::SaveAll() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::SaveAll");
    return QueueEach(false);
}

bool SaveDataInstaller::Flush() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::Flush");
    State& s = S();
    const bool ok = (!s.writer || s.writer->Drain()) && !s.earlierWriterFailed;
    s.earlierWriterFailed = false;
    return ok;
}

bool SaveDataInstaller::ResetAll() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::ResetAll");
    // The progress reset is on disk when it returns.
    const bool queued = QueueEach(true);
    return Flush() && queued;
}

bool SaveData::SaveAll() { return SaveDataInstaller::SaveAll(); }

std::vector<std::shared_ptr<SaveData>> SaveDataInstaller::SaveDatas() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::SaveDatas");
    return S().saveDatas;
}

std::shared_ptr<ISaveFileIO> SaveDataInstaller::SaveFileIO() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::SaveFileIO");
    return S().saveFileIO;
}

void SaveDataInstaller::ResetState() {
    WW_ASSERT_MAIN_THREAD("SaveDataInstaller::ResetState");
    State& s = S();
    s.writer.reset(); // writes what is still queued
    s.earlierWriterFailed = false;
    s.saveDatas.clear();
    s.names.clear();
    s.encryptor.reset();
    s.saveFileIO.reset();
    s.heldBack.clear();
    s.ForgetKey();
}

// ---- The component's moments ----

void SaveDataInstaller::OnEnable() {
    Engine::SceneManager::sceneLoaded().Add(
        Engine::Delegate<void(Engine::Scene&, Engine::LoadSceneMode)>::From<&SaveDataInstaller::OnSceneLoaded>(this));
}

void SaveDataInstaller::OnDisable() {
    Engine::SceneManager::sceneLoaded().Remove(
        Engine::Delegate<void(Engine::Scene&, Engine::LoadSceneMode)>::From<&SaveDataInstaller::OnSceneLoaded>(this));
}

// Where the game must know its saves are on disk, the save is waited for.
void SaveDataInstaller::SaveAllAndFlush() {
    SaveAll();
    Flush();
}

void SaveDataInstaller::OnDestroy() { SaveAllAndFlush(); }

void SaveDataInstaller::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveAll();
}

void SaveDataInstaller::OnApplicationPause(bool paused) {
    // A paused application may be ended without another word.
    if (paused) SaveAllAndFlush();
}

void SaveDataInstaller::OnApplicationQuit() { SaveAllAndFlush(); }

void SaveDataInstaller::OnSceneLoaded(Engine::Scene&, Engine::LoadSceneMode) { SaveAll(); }

} // namespace Verrin::Saving
