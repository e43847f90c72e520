#pragma once
// A folder of the test's own under the system's temporary folder: made when constructed, named
// "<prefix>-XXXXXX" by mkdtemp, so no two folders share a name, whether in one program, in test
// programs run at the same time, or in other checkouts on the machine. Destroying it removes the folder
// with everything in it, folders a test made unwritable or unreadable included (the owner's permissions
// are given back first); errors while removing are ignored, since a destructor must not throw.
//
// Movable (the moved-from object owns nothing and removes nothing), not copyable. Construction throws
// std::system_error when the folder cannot be made, std::filesystem::filesystem_error when the system
// has no temporary folder. Any thread; each object is used by one thread at a time.
#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace EngineTesting {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "ww-test") {
        const std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        std::string name = pattern;
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "Could not make a temporary folder '" + pattern + "'");
        _path = std::move(name);
    }
    ~TempFolder() { Remove(); }

    TempFolder(TempFolder&& other) noexcept : _path(std::exchange(other._path, {})) {}
    TempFolder& operator=(TempFolder&& other) noexcept {
        if (this != &other) {
            Remove();
            _path = std::exchange(other._path, {});
        }
        return *this;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path; empty once moved from.
    const std::filesystem::path& path() const noexcept { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

private:
    void Remove() noexcept {
        if (_path.empty()) return;
        std::error_code ignored;
        if (std::filesystem::remove_all(_path, ignored) == static_cast<std::uintmax_t>(-1)) {
            GiveBackPermissions(_path);
            std::filesystem::remove_all(_path, ignored);
        }
        _path.clear();
    }
    // Every folder under `folder` (links not followed) readable, writable and enterable by its owner.
    static void GiveBackPermissions(const std::filesystem::path& folder) noexcept {
        std::error_code error;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code unknown;
            if (it->symlink_status(unknown).type() == std::filesystem::file_type::directory) GiveBackPermissions(it->path());
        }
    }

    std::filesystem::path _path;
};

} // namespace EngineTesting
