/*
 * Compares an unpacked model with its zip archive and unpacks it again when an entry is absent or
 * differs. Install asks IsExtracted first, so an intact cache costs one checksum pass and no
 * writes. The check goes from the archive's entries to the disk, so an extra file in the folder
 * does not make it fail.
 */
#include "packages/speech/SpeechModelArchive.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/ZipArchive.h"

namespace Verrin::Speech {

namespace fs = std::filesystem;

bool SpeechModelArchive::IsExtracted(const Engine::ZipArchive& archive, const fs::path& cacheFolder) {
    try {
        for (const Engine::ZipArchiveEntry& entry : archive.entries()) {
            const fs::path path = Engine::ZipArchive::ResolveEntryPath(cacheFolder, entry.fullName);
            // symlink_status looks at the link itself, so a link standing where a file or folder
            // belongs counts as a mismatch.
            const fs::file_status status = fs::symlink_status(path);
            if (entry.IsDirectory()) {
                if (!fs::is_directory(status)) return false;
            } else if (!fs::is_regular_file(status) || Engine::ZipArchive::FileCrc32(path) != entry.crc32) {
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        return false;
    }
}

fs::path SpeechModelArchive::Install(const Engine::ZipArchive& archive, const fs::path& cacheFolder) {
    const fs::path modelFolder = cacheFolder / ModelFolderName;
    if (!IsExtracted(archive, cacheFolder)) {
        // remove_all takes a link itself away, never what it points at.
        std::error_code error;
        fs::remove_all(modelFolder, error);
        archive.ExtractToDirectory(cacheFolder);
    }
    return modelFolder;
}

} // namespace Verrin::Speech
