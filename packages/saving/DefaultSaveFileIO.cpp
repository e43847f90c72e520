/*
 * Turns each entry name into a path directly inside one folder, and refuses names that could lead
 * elsewhere before touching the disk. A write marks the folder as unsynced, and Flush then syncs
 * it once for however many writes came before. An unreadable entry is renamed to the first free
 * ".corrupt" name.
 */
#include "packages/saving/DefaultSaveFileIO.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/files/File.h"

namespace Verrin::Saving {

namespace fs = std::filesystem;

fs::path DefaultSaveFileIO::PathOf(const std::string& filename) const {
    // Names are made from hashes; anything else would be a programming error that must not leave the folder.
    if (filename.empty() || filename.find('/') != std::string::npos || filename == "." || filename == "..")
        throw Engine::ArgumentException("'" + filename + "' is not a save file name.", "filename");
    return _directory / filename;
}

bool DefaultSaveFileIO::TryReadAllText(const std::string& filename, std::string& text) {
    if (Engine::File::TryReadAllText(PathOf(filename), text)) return true;
    // Clears whatever the caller passed in, so a missing entry does not leave old text behind.
    text.clear();
    return false;
}

void DefaultSaveFileIO::WriteAllText(const std::string& filename, const std::string& text) {
    const fs::path path = PathOf(filename);
    Engine::Directory::CreateDirectory(_directory);
    // Raised before the write, so a write that throws still leaves the next Flush a sync to do.
    _unsynced = true;
    Engine::File::WriteAllText(path, text, Engine::File::FolderSync::Deferred);
}

void DefaultSaveFileIO::Flush() {
    if (_unsynced.exchange(false)) Engine::Directory::Sync(_directory);
}

void DefaultSaveFileIO::Delete(const std::string& filename) { Engine::File::Delete(PathOf(filename)); }

std::string DefaultSaveFileIO::KeepAside(const std::string& filename) {
    const fs::path path = PathOf(filename);
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = filename + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        const fs::path target = _directory / kept;
        // Never over an earlier kept file, also when another process keeps one at the same moment.
        int result = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL) {
            // A file system without the no-replace flag: check first.
            std::error_code error;
            // The plain rename below would replace an existing target. symlink_status does not
            // follow links, so a dangling link also counts as a taken name.
            if (fs::exists(fs::symlink_status(target, error))) continue;
            result = std::rename(path.c_str(), target.c_str());
        }
        if (result == 0) return kept;
        // Only a taken name moves on to the next suffix: with ".corrupt" present, n = 2 tries
        // ".corrupt-2". Other errors, such as a missing entry, throw.
        if (errno == EEXIST) continue;
        throw Engine::IOException("Could not keep '" + path.string() + "' aside as '" + kept +
                                  "': " + std::error_code(errno, std::generic_category()).message());
    }
    throw Engine::IOException("Could not keep '" + path.string() + "' aside: every name for it is taken.");
}

} // namespace Verrin::Saving
