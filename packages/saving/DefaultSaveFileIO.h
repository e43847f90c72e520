#pragma once
// Save entries as files in one folder ("Saves" in the persistent-data folder for the game). Each write
// is atomic (Engine::File): a temporary file beside the entry, flushed, then renamed over it, so a crash
// mid-write leaves the previous file whole. The folder is synced once by Flush, after a save's writes,
// which makes their renames durable.
#include <atomic>
#include <filesystem>
#include <string>

#include "packages/saving/ISaveFileIO.h"

namespace Verrin::Saving {

class DefaultSaveFileIO final : public ISaveFileIO {
public:
    explicit DefaultSaveFileIO(std::filesystem::path directory) : _directory(std::move(directory)) {}

    const std::filesystem::path& Directory() const noexcept { return _directory; }

    bool TryReadAllText(const std::string& filename, std::string& text) override;
    // Makes the folder when it is missing.
    void WriteAllText(const std::string& filename, const std::string& text) override;
    void Delete(const std::string& filename) override;
    // Syncs the folder when anything was written since the last Flush.
    void Flush() override;
    std::string KeepAside(const std::string& filename) override;
    // Files only: any thread may write them.
    bool IsThreadSafe() const noexcept override { return true; }

private:
    std::filesystem::path PathOf(const std::string& filename) const;

    const std::filesystem::path _directory;
    // Written by the saves' worker, or by the main thread once the worker is idle.
    std::atomic<bool> _unsynced{false};
};

} // namespace Verrin::Saving
