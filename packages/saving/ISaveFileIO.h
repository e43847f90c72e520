#pragma once
// Where save records are stored: named text entries.
#include <string>

namespace Verrin::Saving {

class ISaveFileIO {
public:
    virtual ~ISaveFileIO() = default;

    // True and the stored text when the entry exists. Throws (Engine::IOException) when it exists but
    // cannot be read.
    virtual bool TryReadAllText(const std::string& filename, std::string& text) = 0;
    // Stores the text under the name, replacing what was there.
    virtual void WriteAllText(const std::string& filename, const std::string& text) = 0;
    // Removes the entry; a missing entry is no error.
    virtual void Delete(const std::string& filename) = 0;
    // Commits pending writes.
    virtual void Flush() = 0;
    // Moves an entry that could not be read out of the way, so the next write does not replace it:
    // renames it with the suffix ".corrupt" (".corrupt-2", ... when that is taken) and returns the new
    // name. Throws when it cannot.
    virtual std::string KeepAside(const std::string& filename) = 0;
    // Whether the saves' I/O worker may write and flush through this storage on its own thread while the
    // main thread goes on. A storage that says no is written on the main thread, within SaveAll.
    virtual bool IsThreadSafe() const noexcept { return false; }
};

} // namespace Verrin::Saving
