#pragma once
// Save entries as files in one folder ("Saves" in the persistent-data folder for the game). Each write
// is atomic (Engine::File): a temporary file beside the entry, flushed, then renamed over it, so a crash
// mid-write leaves the previous file whole. Flush has nothing left to do.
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
    void Flush() override {}
    std::string KeepAside(const std::string& filename) override;

private:
    std::filesystem::path PathOf(const std::string& filename) const;

    const std::filesystem::path _directory;
};

} // namespace Verrin::Saving
