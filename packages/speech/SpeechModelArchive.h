#pragma once
// The recognition model as the application ships it: a zip archive whose folder "model" holds the
// model's files, unpacked into a cache folder. An earlier extraction is reused when every entry of the
// archive is there with an equal CRC-32 (directories as directories); otherwise the model folder is
// deleted and the whole archive extracted again.
//
// Extraction stays inside the cache folder: ZipArchive refuses absolute names, ".." components and
// links before anything is written, and the verification resolves names the same way (a refused name
// means extraction, which then fails with the IOException naming the entry). Any thread, one at a time
// per folder.
#include <filesystem>

namespace Engine {
class ZipArchive;
}

namespace Verrin::Speech {

class SpeechModelArchive {
public:
    static constexpr const char* ArchivePath = "vosk/model.zip";
    static constexpr const char* CacheFolderName = "vosk";
    static constexpr const char* ModelFolderName = "model";

    // Whether every entry is in `cacheFolder` as the archive has it. Failures while checking are
    // logged and read as false.
    static bool IsExtracted(const Engine::ZipArchive& archive, const std::filesystem::path& cacheFolder);
    // Extracts when needed; the model folder. IOException when extraction fails.
    static std::filesystem::path Install(const Engine::ZipArchive& archive, const std::filesystem::path& cacheFolder);
};

} // namespace Verrin::Speech
