#pragma once
// A lasting record of the player's state. Each concrete record names itself by Identifier (its storage
// key), carries the Version of its layout, knows its defaults (Reset) and declares its stored fields in
// SerializeFields. Records are made by the injection container the first time something asks for one
// (SaveDataInstaller), read from storage then, and written only at the installer's fixed moments: owners
// change fields in memory and rely on the next general write.
//
// Stored form: one JSON object, "_version" first, then the fields in the order SerializeFields names
// them (see SaveFields.h). Older layouts are upgraded in OnAfterDeserialize, which receives the version
// the record had when it was written (0 when the stored object has none).
#include <cstdint>
#include <string>

#include "packages/saving/SaveFields.h"

namespace Verrin::Saving {

class SaveJson;

class SaveData {
public:
    virtual ~SaveData() = default;

    // The current version of the record's layout.
    virtual int32_t Version() const = 0;
    // The record's storage key, the same for the record's whole life (the installer reads it once, as
    // it lists the record).
    virtual std::string Identifier() const = 0;
    // Puts every field back to its default.
    virtual void Reset() = 0;
    // The stored fields, in the order they are written; a derived record names its base's first.
    virtual void SerializeFields(SaveFields& fields) = 0;

    // The version the record had when it was last written or read.
    int32_t StoredVersion() const noexcept { return _version; }

    // Saves every record made so far: snapshots them and queues them for the I/O worker
    // (SaveDataInstaller::SaveAll). False when a record could not be snapshotted (each failure is
    // logged); SaveDataInstaller::Flush waits for the writes.
    static bool SaveAll();

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    // Fills stored forms of run-time state just before the record is written.
    virtual void OnBeforeSerialize() {}
    // Upgrades data stored by an older layout (version below Version()) and rebuilds derived state.
    virtual void OnAfterDeserialize(int32_t version) { (void)version; }

private:
    friend class SaveJson;

    // The serialiser's callbacks around writing and reading.
    void BeforeSerialize() {
        _version = Version();
        OnBeforeSerialize();
    }
    void AfterDeserialize() { OnAfterDeserialize(_version); }

    int32_t _version = 0;
};

} // namespace Verrin::Saving
