#pragma once
// A zip archive read from memory (libzip): its entries with their full names, stored CRC-32 and
// lengths, and extraction into a folder.
//
// Extraction is for archives from outside: every entry name is checked before anything is written, and
// an archive with one bad entry writes nothing. Refused: an empty or absolute name, a ".." component,
// a backslash (a separator elsewhere, so its meaning is unclear), a link or other special entry.
// While writing, no folder on the way may be a link and every resolved path must stay inside the
// folder (a link planted in it earlier is refused, not followed). Each file is written beside its
// place, checked against its CRC-32 and then renamed over an existing file, so a failed entry leaves
// the old file whole. Errors are IOException naming the entry.
//
// Thread: one thread at a time per archive.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ZipEntryKind { File, Directory, Link, Other };

struct ZipArchiveEntry {
    // As stored, with "/" between folders; a directory's ends with "/".
    std::string fullName;
    uint32_t crc32 = 0;
    uint64_t length = 0;
    ZipEntryKind kind = ZipEntryKind::File;

    bool IsDirectory() const noexcept { return kind == ZipEntryKind::Directory; }
};

class ZipArchive {
public:
    // IOException when the bytes are not a whole zip archive.
    static ZipArchive FromBytes(std::vector<uint8_t> bytes);
    ~ZipArchive();
    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // In archive order.
    const std::vector<ZipArchiveEntry>& entries() const noexcept { return _entries; }

    // Writes every entry under `folder` (made when missing), replacing files that are there.
    void ExtractToDirectory(const std::filesystem::path& folder) const;

    // Where an entry named `fullName` lands under `folder`, checked as extraction checks it (the folder
    // itself need not exist); IOException when the name is refused or the path leads outside.
    static std::filesystem::path ResolveEntryPath(const std::filesystem::path& folder, std::string_view fullName);

    // The CRC-32 (zip's polynomial, zlib) of a file's whole content. FileNotFoundException when missing.
    static uint32_t FileCrc32(const std::filesystem::path& path);

private:
    struct Handle;
    ZipArchive(std::unique_ptr<Handle> handle, std::vector<ZipArchiveEntry> entries);
    void ExtractFile(uint64_t index, const ZipArchiveEntry& entry, const std::filesystem::path& target) const;

    std::unique_ptr<Handle> _handle;
    std::vector<ZipArchiveEntry> _entries;
};

} // namespace Engine
