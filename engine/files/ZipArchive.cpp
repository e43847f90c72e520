/*
 * Opens a zip archive over a buffer it owns, lists the entries once, and unpacks them by their
 * libzip index. FromBytes builds the list and sorts entries into kinds; ExtractToDirectory checks
 * the whole list before it writes, then resolves each path again and passes files to ExtractFile.
 * ResolveEntryPath is the one place where a name becomes a path, for both passes and for outside
 * callers. Failures travel as exceptions, and the owners of the libzip handle, the open entry and
 * the partial file clean up while the stack unwinds.
 */
#include "engine/files/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <array>
#include <initializer_list>
#include <fstream>
#include <system_error>

#include "engine/base/Exceptions.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// Also ends the error, so call it once per error. The text belongs to the error and must be copied
// before zip_error_fini frees it.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// Joined with appends: g++ 12 in Release warns falsely (-Wrestrict) on a literal + a temporary string.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) out += part;
    return out;
}

[[noreturn]] void Refuse(std::string_view fullName, const std::string& why) {
    throw IOException("The archive entry '" + std::string(fullName) + "' is refused: " + why + ".");
}

// Closes a file descriptor and removes the partial file unless released.
struct PartialFile {
    fs::path path;
    int fd = -1;
    bool keep = false;
    ~PartialFile() {
        // ExtractFile sets fd to -1 once it has closed the file itself, so that the descriptor is
        // not closed twice.
        if (fd >= 0) ::close(fd);
        if (!keep) {
            std::error_code ignored;
            // Takes an error code because a throw from a destructor during unwinding would end the
            // program.
            fs::remove(path, ignored);
        }
    }
};

} // namespace

// libzip reads straight from bytes, so the buffer must stay unchanged and outlive zip. The
// destructor body runs before the members are destroyed, which gives that order. Moving a
// ZipArchive moves only the pointer to this object.
struct ZipArchive::Handle {
    std::vector<uint8_t> bytes;
    zip_t* zip = nullptr;
    ~Handle() {
        if (zip != nullptr) zip_discard(zip);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle, std::vector<ZipArchiveEntry> entries)
    : _handle(std::move(handle)), _entries(std::move(entries)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Handle to delete it.
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;

ZipArchive ZipArchive::FromBytes(std::vector<uint8_t> bytes) {
    auto handle = std::make_unique<Handle>();
    handle->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays with the handle.
    zip_source_t* source = zip_source_buffer_create(handle->bytes.empty() ? nullptr : handle->bytes.data(),
                                                    handle->bytes.size(), 0, &error);
    if (source == nullptr) throw IOException("Could not read the zip archive: " + ErrorText(&error) + ".");
    if (handle->bytes.empty()) {
        // No archive has taken over the source yet, so it must be freed by hand.
        zip_source_free(source);
        zip_error_fini(&error);
        throw IOException("Could not read the zip archive: it is empty.");
    }
    // On success the archive owns the source and zip_discard releases it; on failure it is still
    // ours to free. ZIP_CHECKCONS adds consistency checks that a plain open leaves out.
    handle->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (handle->zip == nullptr) {
        zip_source_free(source);
        throw IOException("Could not read the zip archive: " + ErrorText(&error) + ".");
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(handle->zip, 0);
    // The position in this list equals the libzip index; ExtractToDirectory relies on that, so no
    // entry may be left out or reordered.
    std::vector<ZipArchiveEntry> entries;
    entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(handle->zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
            throw IOException("Could not read entry " + std::to_string(i) + " of the zip archive: " +
                              zip_strerror(handle->zip) + ".");
        ZipArchiveEntry entry;
        entry.fullName = stat.name;
        // libzip marks in valid which fields it filled in; a field without its bit is taken as 0.
        entry.crc32 = (stat.valid & ZIP_STAT_CRC) != 0 ? stat.crc : 0;
        entry.length = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        // The trailing slash decides first. Unix attributes, where present, may override it below;
        // a mode without type bits or of a regular file leaves this choice standing.
        entry.kind = !entry.fullName.empty() && entry.fullName.back() == '/' ? ZipEntryKind::Directory : ZipEntryKind::File;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(handle->zip, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // The upper 16 bits hold the Unix mode. For 0xA1FF0000 the shift gives 0xA1FF, octal
            // 0120777, and the mask leaves 0120000, which is S_IFLNK.
            const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                entry.kind = ZipEntryKind::Link;
            else if (type == S_IFDIR)
                entry.kind = ZipEntryKind::Directory;
            else if (type != 0 && type != S_IFREG)
                entry.kind = ZipEntryKind::Other;
        }
        entries.push_back(std::move(entry));
    }
    return ZipArchive(std::move(handle), std::move(entries));
}

// Builds the path one component at a time below the resolved root. Empty and "." components are
// dropped, so "a//./b.txt" lands at a/b.txt, while "./" names nothing and is refused. "a/../b" is
// refused even though it would end inside.
fs::path ZipArchive::ResolveEntryPath(const fs::path& folder, std::string_view fullName) {
    if (fullName.empty()) Refuse(fullName, "its name is empty");
    if (fullName.front() == '/') Refuse(fullName, "its name is absolute");
    if (fullName.find('\\') != std::string_view::npos) Refuse(fullName, "its name holds a backslash");
    if (fullName.find('\0') != std::string_view::npos) Refuse(fullName, "its name holds a NUL character");

    std::error_code error;
    // Links in the folder's own path are resolved here, so the folder may itself be reached
    // through a link; only components below it are tested for links. A part that does not exist
    // yet is kept as written.
    fs::path root = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) throw IOException("Could not resolve the folder '" + folder.string() + "': " + error.message() + ".");
    fs::path target = root;
    std::string_view rest = fullName;
    bool any = false;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") Refuse(fullName, "its name has a \"..\" component");
        target /= fs::path(std::string(part));
        any = true;
        // A link already on the way (planted in the folder) would lead the write elsewhere.
        if (fs::is_symlink(fs::symlink_status(target, error)))
            Refuse(fullName, Concat({"'", target.string(), "' is a link"}));
    }
    if (!any) Refuse(fullName, "its name names no file");
    // Compares names only, without touching the disk: a target inside gives something like
    // "a/b.txt", one outside begins with "..".
    const fs::path relative = target.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") Refuse(fullName, "it leads outside '" + root.string() + "'");
    return target;
}

void ZipArchive::ExtractToDirectory(const fs::path& folder) const {
    for (const ZipArchiveEntry& entry : _entries) {
        if (entry.kind == ZipEntryKind::Link) Refuse(entry.fullName, "it is a link");
        if (entry.kind == ZipEntryKind::Other) Refuse(entry.fullName, "it is not a file or a folder");
        // Called only for its checks; the path is dropped.
        ResolveEntryPath(folder, entry.fullName);
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw IOException("Could not create the folder '" + folder.string() + "': " + error.message() + ".");
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const ZipArchiveEntry& entry = _entries[i];
        // Resolved again because the disk may have changed since the first pass, not least through
        // the entries just written.
        const fs::path target = ResolveEntryPath(folder, entry.fullName);
        // An archive may hold "a/b.txt" without an entry for "a/", so a file's parent folders are
        // made here too.
        const fs::path made = entry.IsDirectory() ? target : target.parent_path();
        fs::create_directories(made, error);
        if (error)
            throw IOException("Could not create the folder '" + made.string() + "' of the archive entry '" +
                              entry.fullName + "': " + error.message() + ".");
        if (!entry.IsDirectory()) ExtractFile(i, entry, target);
    }
}

void ZipArchive::ExtractFile(uint64_t index, const ZipArchiveEntry& entry, const fs::path& target) const {
    // Always throws, and the code after each call relies on it: nothing below handles a negative
    // descriptor or a null file.
    auto fail = [&](const std::string& why) {
        throw IOException("Could not extract the archive entry '" + entry.fullName + "' to '" + target.string() +
                          "': " + why + ".");
    };
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(target, error))) fail("a folder is in its place");

    PartialFile partial;
    // For "a/b.txt" this is "a/.b.txt.partial". Being in the same folder keeps the rename within
    // one file system.
    partial.path = target.parent_path() / Concat({".", target.filename().string(), ".partial"});
    // A leftover from a run that was cut off would make O_EXCL fail. If the removal fails, the
    // open below reports it.
    fs::remove(partial.path, error);
    // O_EXCL demands a new file and fails if anything, even a link, already has the name.
    partial.fd = ::open(partial.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (partial.fd < 0) fail(std::error_code(errno, std::generic_category()).message());

    zip_file_t* file = zip_fopen_index(_handle->zip, index, 0);
    if (file == nullptr) fail(zip_strerror(_handle->zip));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, &zip_fclose);
    std::vector<char> buffer(BufferSize);
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) fail(zip_file_strerror(file));
        if (n == 0) break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
        total += static_cast<uint64_t>(n);
        // write may take less than asked: if it takes 40000 of 65536 bytes, the next call starts
        // at 40000 with 25536 left.
        for (zip_int64_t written = 0; written < n;) {
            const ssize_t w = ::write(partial.fd, buffer.data() + written, static_cast<std::size_t>(n - written));
            if (w < 0) {
                // A signal came before anything was written, so the same piece is tried again.
                if (errno == EINTR) continue;
                fail(std::error_code(errno, std::generic_category()).message());
            }
            written += w;
        }
    }
    // Both checks must precede the rename, which is the step that replaces the old file.
    if (total != entry.length) fail("its length is " + std::to_string(total) + ", not " + std::to_string(entry.length));
    if (static_cast<uint32_t>(crc) != entry.crc32) fail("its content does not match its CRC-32");
    // close can report a write error that write did not, so its result counts before the rename.
    // The descriptor is given up either way.
    if (::close(partial.fd) != 0) {
        partial.fd = -1;
        fail(std::error_code(errno, std::generic_category()).message());
    }
    partial.fd = -1;
    fs::rename(partial.path, target, error);
    if (error) fail(error.message());
    // The partial name is gone after the rename, so there is nothing left to remove.
    partial.keep = true;
}

// The result can be compared with an entry's crc32 to see whether a file on disk still matches the
// archive. An empty file gives 0.
uint32_t ZipArchive::FileCrc32(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) throw FileNotFoundException("Could not find the file '" + path.string() + "'.");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IOException("Could not open '" + path.string() + "' for reading.");
    std::vector<char> buffer(BufferSize);
    uLong crc = crc32(0L, Z_NULL, 0);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last, short read sets the stream's fail state but still delivers bytes, so the count
        // is used before the loop tests the stream: 100000 bytes arrive as 65536 and then 34464.
        const std::streamsize n = in.gcount();
        if (n > 0) crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
    }
    // Reaching the end also stops the loop; only bad tells a real read error from that.
    if (in.bad()) throw IOException("Could not read '" + path.string() + "'.");
    return static_cast<uint32_t>(crc);
}

} // namespace Engine
