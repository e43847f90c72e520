// Save files: the stored entry as it is on disk (Base64 of the cipher text), and, so that the JSON
// reader behind the cipher is reached as well, the same bytes as the plain text of a well-enciphered
// entry. An entry that is not read leaves the record as it was.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSaveData.h"
#include "fuzz/FuzzSupport.h"
#include "packages/saving/ISaveFileIO.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveJson.h"

namespace {

using namespace Verrin::Saving;
using Fuzz::FuzzSaveData;
using Fuzz::Key;
using Fuzz::Vector;

class MemorySaveFileIO final : public ISaveFileIO {
public:
    std::map<std::string, std::string> entries;
    bool TryReadAllText(const std::string& filename, std::string& text) override {
        const auto it = entries.find(filename);
        if (it == entries.end()) return false;
        text = it->second;
        return true;
    }
    void WriteAllText(const std::string& filename, const std::string& text) override { entries[filename] = text; }
    void Delete(const std::string& filename) override { entries.erase(filename); }
    void Flush() override {}
    std::string KeepAside(const std::string& filename) override {
        const std::string kept = filename + ".corrupt";
        entries[kept] = entries[filename];
        entries.erase(filename);
        return kept;
    }
};

// Reads the entry into a fresh record: either all of it was read, or the record still has its
// defaults and the entry was kept aside.
void ReadEntry(const std::string& stored) {
    MemorySaveFileIO io;
    FuzzSaveData record;
    SaveDataInstaller::Write(record, io);
    const std::string filename = io.entries.begin()->first;
    const std::string defaults = SaveJson::ToJson(record);
    io.entries[filename] = stored;
    if (!SaveDataInstaller::TryRead(io, record)) {
        if (SaveJson::ToJson(record) != defaults) std::abort();
        if (io.entries.count(filename) != 0 || io.entries.count(filename + ".corrupt") == 0) std::abort();
        return;
    }
    // What was read can be written again.
    SaveDataInstaller::Write(record, io);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    static const bool configured = [] {
        SaveDataInstaller::Encryptor::Configure(Key, Vector);
        return true;
    }();
    (void)configured;
    const std::string bytes(Fuzz::Text(data, size));
    ReadEntry(bytes);
    static SaveDataInstaller::Encryptor encryptor(Key, Vector);
    ReadEntry(encryptor.Encrypt(bytes));
    return 0;
}
