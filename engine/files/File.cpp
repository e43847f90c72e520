/*
 * Reads whole files through streams and writes them through POSIX descriptors, turning failures
 * into exceptions. Both writers take the same path: CheckTarget looks at the folder,
 * WriteTemporary makes a flushed copy beside the target, the optional hook runs, and one rename or
 * link gives the copy its final name. That order carries the guarantee: the data is on disk before
 * the name points to it, and the folder is synced after the name has changed. WriteAllText
 * replaces what is there, while TryCreateNew gives way to it.
 */
#include "engine/files/File.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/files/detail/FileWriteHooks.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The one hook shared by both writers, empty until FileWriteHooks::SetBeforeCommit assigns through
// this reference. Being a local static, it is built on first use, whatever the order in which
// other statics are set up.
std::function<void(const fs::path&)>& BeforeCommit() {
    static std::function<void(const fs::path&)> hook;
    return hook;
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// ENOENT alone selects FileNotFoundException; any other error number becomes a plain IOException.
// Callers pass the number in, so building the message cannot disturb it.
[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    const std::string message = what + " '" + path.string() + "': " + Reason(error);
    if (error == ENOENT) throw FileNotFoundException(message);
    throw IOException(message);
}

// The temporary file must share the target's folder, because a rename cannot cross file systems.
// Process id and counter keep names apart between processes and threads: for saves/slot.dat,
// process 812 first gets saves/.slot.dat.tmp-812-0, then the same name ending in -1.
fs::path TemporaryFor(const fs::path& target) {
    static std::atomic<uint64_t> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1)));
}

// One write may take only part of the text, so the loop moves on by what was accepted: of 10000
// bytes with 4096 taken, 5904 remain for the next call.
void WriteFully(int fd, std::string_view text, const fs::path& temporary) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal arrived before anything was written; the same bytes are simply tried again.
            if (errno == EINTR) continue;
            Fail("Could not write", temporary, errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable; a folder that cannot be synced costs durability only, not atomicity.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool File::Exists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool File::TryReadAllText(const fs::path& path, std::string& text) {
    text.clear();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Only a missing file returns false. A status that failed for another reason, such as a
    // forbidden folder, goes on to the open below, which reports it.
    if (status.type() == fs::file_type::not_found) return false;
    if (status.type() == fs::file_type::directory) throw IOException("Could not read '" + path.string() + "': it is a folder.");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("Could not open", path, errno != 0 ? errno : EIO);
    std::ostringstream content;
    content << in.rdbuf();
    // Inserting an empty file sets the fail bit on content, so the check looks at the input stream
    // alone and an empty file reads as empty text.
    if (in.bad()) Fail("Could not read", path, EIO);
    text = std::move(content).str();
    return true;
}

std::string File::ReadAllText(const fs::path& path) {
    std::string text;
    if (!TryReadAllText(path, text)) throw FileNotFoundException("Could not find file '" + path.string() + "'.");
    return text;
}

namespace {

// Without the folder check, a missing folder would surface as ENOENT from open, and Fail would
// report a missing file instead.
void CheckTarget(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw DirectoryNotFoundException("Could not find a part of the path '" + path.string() + "'.");
    if (fs::is_directory(path, error)) throw IOException("Could not write '" + path.string() + "': it is a folder.");
}

// The whole text in a new temporary file beside `path`, flushed to the disk; removed again on failure.
fs::path WriteTemporary(const fs::path& path, std::string_view text) {
    const fs::path temporary = TemporaryFor(path);
    // O_EXCL makes open fail on a name already present, so a leftover file is never written into.
    // The process umask narrows the 0666 permissions.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Fail("Could not create", temporary, errno);
    bool open = true;
    try {
        WriteFully(fd, text, temporary);
        if (::fsync(fd) != 0) Fail("Could not flush", temporary, errno);
        // Cleared before the call because Linux releases the descriptor even when close reports an
        // error. Closing again in the handler could hit a descriptor another thread has just been
        // given.
        open = false;
        if (::close(fd) != 0) Fail("Could not close", temporary, errno);
    } catch (...) {
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

// Moves the temporary file to `path` unless something is there already (false then). A file system
// without an exclusive rename gets a hard link, which refuses an existing name just as well.
bool MoveIntoPlaceIfFree(const fs::path& temporary, const fs::path& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // EINVAL comes from a file system that does not support the flag, ENOSYS from a kernel without
    // the call; only these two lead to the hard link.
    if (errno != EINVAL && errno != ENOSYS) Fail("Could not create", path, errno);
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) return false;
        Fail("Could not create", path, errno);
    }
    ::unlink(temporary.c_str());
    return true;
}

} // namespace

std::string File::ReadAllBytes(const fs::path& path, std::size_t maxBytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) throw FileNotFoundException("Could not find file '" + path.string() + "'.");
    if (status.type() == fs::file_type::directory) throw IOException("Could not read '" + path.string() + "': it is a folder.");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("Could not open", path, errno != 0 ? errno : EIO);
    std::string bytes;
    char buffer[4096];
    // One byte past the limit is enough to know the file is too long.
    while (bytes.size() <= maxBytes) {
        // With maxBytes 5000 the first round asks for 4096 bytes and the second for 905, which
        // makes 5001 at most. A file of exactly 5000 hits its end in the second round and passes
        // the length check.
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        const std::streamsize got = in.gcount();
        if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
        if (!in) break;
    }
    if (in.bad()) Fail("Could not read", path, EIO);
    if (bytes.size() > maxBytes)
        throw IOException("Could not read '" + path.string() + "': it is longer than " + std::to_string(maxBytes) + " bytes.");
    return bytes;
}

void File::WriteAllText(const fs::path& path, std::string_view text, FolderSync folderSync) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    CheckTarget(path, folder);
    const fs::path temporary = WriteTemporary(path, text);
    try {
        // Runs on a copy of the hook, with the temporary file complete and the target still
        // untouched. A hook that throws therefore cancels the write, and the handler removes the
        // temporary file.
        if (const auto hook = BeforeCommit()) hook(temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("Could not replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Outside the try block, since the temporary name is gone once the rename has succeeded.
    if (folderSync == FolderSync::Now) SyncFolder(folder);
}

bool File::TryCreateNew(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    CheckTarget(path, folder);
    std::error_code error;
    // Spares writing a file that would be refused anyway; the link itself is examined, so even a
    // dangling one counts as taken. The name can still be taken after this, which is why
    // MoveIntoPlaceIfFree has the final say.
    if (fs::exists(fs::symlink_status(path, error))) return false;
    const fs::path temporary = WriteTemporary(path, bytes);
    bool placed = false;
    try {
        if (const auto hook = BeforeCommit()) hook(temporary);
        placed = MoveIntoPlaceIfFree(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (!placed) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

void File::Delete(const fs::path& path) {
    std::error_code error;
    // Looks at a link rather than through it, so a link to a folder is unlinked and not refused as
    // a folder.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) return;
    if (status.type() == fs::file_type::directory) throw IOException("Could not delete '" + path.string() + "': it is a folder.");
    // ENOENT here means someone else deleted the file since the check, which is the result wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Could not delete", path, errno);
}

bool Directory::Exists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void Directory::CreateDirectory(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw IOException("Could not create the folder '" + path.string() + "': " + error.message());
    if (!fs::is_directory(path, error)) throw IOException("Could not create the folder '" + path.string() + "': a file is in the way.");
}

void Directory::Delete(const fs::path& path, bool recursive) {
    std::error_code error;
    // A link to a folder passes this check, but neither removal follows links: the link goes and
    // the folder behind it stays.
    if (!fs::is_directory(path, error)) throw DirectoryNotFoundException("Could not find the folder '" + path.string() + "'.");
    if (recursive) {
        fs::remove_all(path, error);
    } else {
        fs::remove(path, error);
    }
    if (error) throw IOException("Could not delete the folder '" + path.string() + "': " + error.message());
}

void Directory::Sync(const fs::path& path) { SyncFolder(path); }

namespace Detail {
void FileWriteHooks::SetBeforeCommit(std::function<void(const fs::path&)> hook) { BeforeCommit() = std::move(hook); }
} // namespace Detail

} // namespace Engine
