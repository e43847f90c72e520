#pragma once
// Text files and folders. Writes are atomic: the text goes to a temporary file beside the target,
// is flushed to the disk, and then renamed over the target, so a reader (or the next run after a crash
// or power loss) sees either the whole old file or the whole new one, never a part. Failures throw
// IOException (or its FileNotFound/DirectoryNotFound kinds) naming the path and the reason; a failed
// write leaves the old file as it was and removes its temporary file. Text is taken byte for byte, so
// binary content goes through the same calls.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class File {
public:
    static bool Exists(const std::filesystem::path& path);
    // FileNotFoundException when missing.
    static std::string ReadAllText(const std::filesystem::path& path);
    // False (and an empty text) when the file does not exist; IOException when it exists but cannot be read.
    static bool TryReadAllText(const std::filesystem::path& path, std::string& text);
    // The file's bytes, refusing (IOException, nothing kept) a file longer than maxBytes, so a reader
    // of a format with a known largest size never takes in more. FileNotFoundException when missing.
    static std::string ReadAllBytes(const std::filesystem::path& path, std::size_t maxBytes);
    // Whether a write syncs its folder before it returns, which makes the rename itself durable. A caller
    // that writes several files of one folder may defer it and sync the folder once after them
    // (Directory::Sync); until then each file is still whole, old or new, but a power loss may undo the rename.
    enum class FolderSync { Now, Deferred };
    // Creates or replaces the file atomically. DirectoryNotFoundException when its folder is missing.
    static void WriteAllText(const std::filesystem::path& path, std::string_view text, FolderSync folderSync = FolderSync::Now);
    // Creates the file atomically with these bytes, but never over anything already at the path: false
    // (and nothing written) when the name is taken, also when another writer takes it meanwhile.
    // DirectoryNotFoundException when its folder is missing, IOException for other failures.
    static bool TryCreateNew(const std::filesystem::path& path, std::string_view bytes);
    // A missing file is no error; a folder at the path is.
    static void Delete(const std::filesystem::path& path);
};

class Directory {
public:
    static bool Exists(const std::filesystem::path& path);
    // Makes the folder and its parents; nothing when it exists.
    static void CreateDirectory(const std::filesystem::path& path);
    // Without `recursive` the folder must be empty. A missing folder is DirectoryNotFoundException.
    static void Delete(const std::filesystem::path& path, bool recursive = false);
    // Makes the renames into the folder durable. A folder that cannot be synced costs durability only,
    // not atomicity, so it is no error.
    static void Sync(const std::filesystem::path& path);
};

} // namespace Engine
