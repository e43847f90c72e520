/*
 * Loads a key and vector from a JSON file, or makes random ones and publishes them there without
 * replacing a file that appeared meanwhile. LoadOrCreate tries to read first; when there is no
 * file it fills the arrays, writes them to a temporary file and links that to the final name. If
 * another process linked first, its file is read instead and its values replace the random ones,
 * so both end up with the same key. Scope guards wipe the text and JSON copies on return and on
 * throw.
 */
#include "packages/saving/SaveEncryptionSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptographicException.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"

namespace Verrin::Saving {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Overwrites the text's whole buffer, spare capacity included, then empties it.
void Wipe(std::string& text) {
    // Growing only to the capacity cannot reallocate, which would free the old buffer unwiped.
    text.resize(text.capacity());
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

// Overwrites every string held in the value (the Base64 of the key and the vector).
void WipeStrings(nlohmann::json& value) {
    if (value.is_string()) {
        Wipe(value.get_ref<std::string&>());
    } else if (value.is_structured()) {
        for (nlohmann::json& element : value) WipeStrings(element);
    }
}

// Wipes on every way out, errors included.
struct WipedText {
    // Only a reference is held, so the guard must be declared after its string: it is then
    // destroyed first, while the string still exists.
    std::string& text;
    ~WipedText() { Wipe(text); }
};
struct WipedJson {
    nlohmann::json& value;
    ~WipedJson() { WipeStrings(value); }
};

// N comes from the array passed, so the target's type sets the required length: 32 bytes for the
// key, 16 for the vector. The array is written only after the checks pass.
template <std::size_t N>
void ReadMember(const nlohmann::json& object, const char* name, const fs::path& path, std::array<uint8_t, N>& out) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        throw Engine::FormatException("The save encryption settings '" + path.string() + "' have no \"" + name + "\".");
    std::vector<uint8_t> bytes;
    try {
        bytes = Engine::Base64::Decode(it->get_ref<const std::string&>());
    } catch (const Engine::FormatException&) {
        throw Engine::FormatException("The \"" + std::string(name) + "\" in the save encryption settings '" + path.string() +
                                      "' is not Base64.");
    }
    if (bytes.size() != N) {
        const std::size_t size = bytes.size();
        OPENSSL_cleanse(bytes.data(), bytes.size());
        throw Engine::FormatException("The \"" + std::string(name) + "\" in the save encryption settings '" + path.string() +
                                      "' is " + std::to_string(size) + " bytes long; it must be " + std::to_string(N) + ".");
    }
    std::copy(bytes.begin(), bytes.end(), out.begin());
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

// Creates the file with the text, readable by the owner only, and never over an existing file: false
// when one appeared in the meantime (another process made the settings first).
bool CreatePrivateFile(const fs::path& path, const std::string& text) {
    static std::atomic<uint64_t> counter{0};
    // A bare file name has no parent, so the current folder is used. The temporary file sits
    // beside the target because a hard link cannot cross file systems.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path temporary =
        folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    // The owner-only mode is given at creation, so there is no moment with wider access; O_EXCL
    // refuses a leftover of the same name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw Engine::IOException("Could not create '" + temporary.string() + "': " + Reason(errno));
    // The error number is a parameter because close and unlink may change errno before the message
    // is built.
    auto fail = [&](const std::string& what, int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw Engine::IOException(what + " '" + temporary.string() + "': " + Reason(error));
    };
    // The umask can take bits from the mode given to open; this sets exactly owner read and write.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) fail("Could not restrict", errno);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take only part: if 100 of 130 bytes go out, the next round starts at byte
        // 100 with 30 left.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Could not write", errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The contents are flushed before the final name exists, so a crash should not leave that name
    // on a partial file.
    if (::fsync(fd) != 0) fail("Could not flush", errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Engine::IOException("Could not close '" + temporary.string() + "': " + Reason(error));
    }
    // link() fails when the target exists, unlike rename: the first maker's settings win.
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int error = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        if (error == EEXIST) return false;
        throw Engine::IOException("Could not create '" + path.string() + "': " + Reason(error));
    }
    // Syncing the folder makes the new name itself durable. Failure is ignored because the file is
    // already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

fs::path SaveEncryptionSettings::DefaultPath() { return Engine::Folders::persistentDataPath() / FileName; }

SaveEncryptionSettings::~SaveEncryptionSettings() {
    OPENSSL_cleanse(_key.data(), _key.size());
    OPENSSL_cleanse(_vector.data(), _vector.size());
}

SaveEncryptionSettings SaveEncryptionSettings::LoadOrCreate(const fs::path& path) {
    SaveEncryptionSettings settings;
    std::string text;
    const WipedText wipedText{text};
    if (!Engine::File::TryReadAllText(path, text)) {
        if (RAND_bytes(settings._key.data(), static_cast<int>(settings._key.size())) != 1 ||
            RAND_bytes(settings._vector.data(), static_cast<int>(settings._vector.size())) != 1)
            throw Engine::CryptographicException("Could not make random save encryption settings.");
        nlohmann::json made = nlohmann::json::object();
        const WipedJson wipedMade{made};
        made["key"] = Engine::Base64::Encode(std::span<const uint8_t>(settings._key));
        made["vector"] = Engine::Base64::Encode(std::span<const uint8_t>(settings._vector));
        std::string dumped = made.dump(2);
        const WipedText wipedDumped{dumped};
        // Sized first, so that adding the line break moves no copy of the key.
        std::string created;
        const WipedText wipedCreated{created};
        created.reserve(dumped.size() + 1);
        created.append(dumped).push_back('\n');
        if (CreatePrivateFile(path, created)) return settings;
        // Another process won: its text goes through the same parsing below, and the random values
        // above are overwritten.
        if (!Engine::File::TryReadAllText(path, text))
            throw Engine::IOException("The save encryption settings '" + path.string() + "' vanished while they were made.");
    }
    nlohmann::json object;
    const WipedJson wipedObject{object};
    try {
        // The library's message can quote the text where parsing stopped, so it is not passed on;
        // the new error names only the path.
        object = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw Engine::FormatException("The save encryption settings '" + path.string() + "' are not JSON.");
    }
    Wipe(text);
    if (!object.is_object()) throw Engine::FormatException("The save encryption settings '" + path.string() + "' are not a JSON object.");
    ReadMember(object, "key", path, settings._key);
    ReadMember(object, "vector", path, settings._vector);
    return settings;
}

} // namespace Verrin::Saving
