#pragma once
// The save framework's installer, a scene component placed in a scene context.
//
// Installing binds the storage (the ISaveFileIO already bound, else files in "Saves" under the
// persistent-data folder) and every registered SaveData class to itself, cached: a record is made, read
// from storage (and upgraded) and listed the first time anything asks a container for it in the run;
// every container after (the next scene's) hands out that same record. A record class nobody asks for
// is neither read nor written.
//
// Every record made so far is saved, then the storage flushed, when the application loses focus, is
// paused or quits, after every scene load, when the installer is destroyed, and whenever SaveAll is
// called (the scene loader before each load, the progress reset). A save is a snapshot taken on the main
// thread (each record's enciphered text); an I/O worker (SaveWriter) writes the snapshots in the order
// they were taken and flushes the storage after each save (a storage that is not thread-safe is
// written on the main thread within SaveAll). Pausing, quitting, destroying the installer
// and the progress reset wait for the writes (Flush). A record that fails to write is logged, its
// previous entry stays as it was, and the others are still written and flushed.
//
// Files: the name is the first 9 bytes of SHA-256(Identifier + "pemsu") as lower-case hexadecimal plus
// ".dat"; the content is one line of Base64 of AES-256-CBC (PKCS#7, every record from the same vector)
// over the UTF-8 JSON of the record. An entry that cannot be read or deciphered is logged ("Failed to
// parse <type> file, using default.") and kept aside under a ".corrupt" name, and the record keeps its
// defaults (a read that fails part way changes no field); when the entry cannot be kept aside, the
// record is not written in this run, so that entry is never replaced.
//
// All state is class-wide, shared by every instance and kept in the engine's state: records live until
// it is released (the end of the run or an engine reset), which first writes what is still queued. Main
// thread only, apart from the writer's thread, which uses nothing but the storage and the queued texts;
// the main thread waits for the writer before it uses the storage itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "packages/saving/ISaveFileIO.h"
#include "packages/saving/SaveData.h"

namespace Verrin::Saving {

class SaveBatch;

class SaveDataInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // The cipher of the save files, exactly what the stored format needs and no more: AES-256-CBC with
    // one key and one vector for every record and every write, and no authentication. It keeps the files
    // from being read or edited in passing; it keeps nothing secret from whoever can read the
    // persistent-data folder, where the key is stored beside the saves (SaveEncryptionSettings). Equal
    // records give equal files, and a changed file is noticed only when it no longer deciphers or parses.
    //
    // The framework's own copies of the key (the configured one until the cipher is made from it, the
    // settings, the JSON values they are read from and written to) are overwritten once used; the
    // cipher's copy lives in OpenSSL's contexts until ResetState or the release of the engine's state.
    // Copies that the file streams and the JSON library make internally while the settings are read or
    // written are not wiped.
    class Encryptor {
    public:
        // The installation's key (32 bytes) and vector (16 bytes); ArgumentException for other lengths.
        // The next use makes the cipher from them.
        static void Configure(std::span<const uint8_t> key, std::span<const uint8_t> vector);
        // Reads (or on a fresh installation makes) SaveEncryptionSettings at their default path and
        // configures them; the errors of SaveEncryptionSettings::LoadOrCreate. Also what the first use
        // does when nothing was configured.
        static void ConfigureFromInstallation();
        static bool IsConfigured() noexcept;

        Encryptor(std::span<const uint8_t> key, std::span<const uint8_t> vector);
        ~Encryptor();
        Encryptor(const Encryptor&) = delete;
        Encryptor& operator=(const Encryptor&) = delete;

        // UTF-8 bytes, encrypt, Base64.
        std::string Encrypt(const std::string& unencrypted);
        // The same text appended to `out`: no allocation but `out`'s growth.
        void Encrypt(std::string_view unencrypted, std::string& out);
        // Base64, decrypt, UTF-8 text: Engine::FormatException for bad Base64,
        // Engine::CryptographicException for a bad cipher text.
        std::string Decrypt(const std::string& encrypted);
        std::vector<uint8_t> Encrypt(std::span<const uint8_t> buffer);
        std::vector<uint8_t> Decrypt(std::span<const uint8_t> buffer);

    private:
        struct Impl;
        std::unique_ptr<Impl> _impl;
    };

    void InstallBindings() override;

    // Snapshots every record made so far and queues them for the writer; false when a record could not
    // be snapshotted (logged; the others are still queued). Flush tells when they are stored. A storage
    // that is not thread-safe (ISaveFileIO::IsThreadSafe) is written at once instead, and then false
    // also tells of a failed write or flush.
    static bool SaveAll();
    // Waits until every save queued so far is written and the storage flushed; false when a write or a
    // flush failed since the last Flush (every failure is logged).
    static bool Flush();
    // Resets every record made so far and saves each, then waits for the writes; false when anything
    // could not be snapshotted or written.
    static bool ResetAll();

    // Fills the record from storage; false when nothing was read (no entry, or an unreadable one, which
    // is logged and kept aside), and then the record is as it was before the call.
    static bool TryRead(ISaveFileIO& saveFileIO, SaveData& saveData);
    // A fresh record of a registered class with its defaults (not listed, so never written by SaveAll),
    // filled from storage. ArgumentException for a class that is not registered.
    static std::shared_ptr<SaveData> TryRead(ISaveFileIO& saveFileIO, std::type_index saveDataType, bool& readSavedData);
    // Writes one record at once (after the queued saves) and flushes the storage; throws when it cannot.
    static void Write(SaveData& saveData, ISaveFileIO& saveFileIO);
    // Removes the record's entry.
    static void Delete(SaveData& saveData, ISaveFileIO& saveFileIO);

    // The records made so far, in order of creation.
    static std::vector<std::shared_ptr<SaveData>> SaveDatas();
    // The storage in use; null before the first install.
    static std::shared_ptr<ISaveFileIO> SaveFileIO();

    // Forgets the records, the storage, the cipher and its configuration. For tests, which stand for a
    // restart with it.
    static void ResetState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static std::string GetFilename(const SaveData& saveData);
    // Adds the record's entry (its enciphered text) to the batch; throws, adding nothing, when the
    // record cannot be stored.
    static void Snapshot(SaveData& saveData, std::string_view filename, std::string_view fullName, SaveBatch& batch);
    static bool QueueEach(bool reset);
    static void SaveAllAndFlush();
    static Encryptor& GetEncryptor();
    static std::shared_ptr<SaveData> RecordFor(std::type_index type, const std::function<std::shared_ptr<SaveData>()>& make);
    static void OnCreatedSaveData(const std::shared_ptr<SaveData>& saveData);
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
};

} // namespace Verrin::Saving
