#pragma once
// Text files and folders. Writes are atomic: the text goes to a temporary file beside the target,
// is flushed to the disk, and then renamed over the target, so a reader (or the next run after a crash
// or power loss) sees either the whole old file or the whole new one, never a part. Failures throw
// IOException (or its FileNotFound/DirectoryNotFound kinds) naming the path and the reason; a failed
// write leaves the old file as it was and removes its temporary file.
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
    // Creates or replaces the file atomically. DirectoryNotFoundException when its folder is missing.
    static void WriteAllText(const std::filesystem::path& path, std::string_view text);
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
};

} // namespace Engine
