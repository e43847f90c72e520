#pragma once
// Save entries in the platform's key-value preferences (the console variant): each entry is the
// preference string under the file name. An empty string counts as no entry. Flush saves the
// preferences to disk.
#include <string>

#include "packages/saving/ISaveFileIO.h"

namespace Verrin::Saving {

class PlayStationSaveFileIO final : public ISaveFileIO {
public:
    bool TryReadAllText(const std::string& filename, std::string& text) override;
    void WriteAllText(const std::string& filename, const std::string& text) override;
    void Delete(const std::string& filename) override;
    void Flush() override;
    std::string KeepAside(const std::string& filename) override;
};

} // namespace Verrin::Saving
