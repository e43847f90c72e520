// Zip archives from outside (the speech model archive): listing, then extraction into a scratch folder.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/files/ZipArchive.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Fuzz::ScratchFolder() / "extract";
    try {
        const Engine::ZipArchive archive = Engine::ZipArchive::FromBytes(std::vector<uint8_t>(data, data + size));
        archive.ExtractToDirectory(folder);
    } catch (const Engine::IOException&) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
