// The key file of the save files ("save-encryption.json"). A file that is there is read or refused,
// never replaced.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "packages/saving/SaveEncryptionSettings.h"

using Verrin::Saving::SaveEncryptionSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path path = Fuzz::ScratchFolder() / SaveEncryptionSettings::FileName;
    const std::string bytes(Fuzz::Text(data, size));
    Fuzz::WriteScratch(path, bytes);
    try {
        (void)SaveEncryptionSettings::LoadOrCreate(path);
    } catch (const Engine::FormatException&) {
    }
    if (Fuzz::ReadScratch(path) != bytes) std::abort();
    return 0;
}
