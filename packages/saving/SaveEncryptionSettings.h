#pragma once
// The key and initialisation vector of the save files: settings of the installation, never part of the
// code. They live in "save-encryption.json" in the persistent-data folder, as Base64 members "key"
// (32 bytes) and "vector" (16 bytes). A fresh installation makes random ones once (OpenSSL's generator)
// and stores them readable and writable by the owner only; a file that is there is never replaced, since
// every save written under it would become unreadable. The file mode is the key's only protection on
// disk (see SaveDataInstaller::Encryptor for what the cipher does and does not do).
#include <array>
#include <cstdint>
#include <filesystem>

namespace Verrin::Saving {

class SaveEncryptionSettings {
public:
    static constexpr const char* FileName = "save-encryption.json";
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t VectorSize = 16;

    // The file in the persistent-data folder.
    static std::filesystem::path DefaultPath();

    // Reads the settings, or makes and stores new ones when the file does not exist. FormatException for
    // a file that is not a JSON object with both members as Base64 of the right lengths (the message
    // names the file and the fault); IOException when the file cannot be read or made;
    // Engine::CryptographicException when no random bytes can be had.
    static SaveEncryptionSettings LoadOrCreate(const std::filesystem::path& path);

    const std::array<uint8_t, KeySize>& key() const noexcept { return _key; }
    const std::array<uint8_t, VectorSize>& vector() const noexcept { return _vector; }

    SaveEncryptionSettings(const SaveEncryptionSettings&) = default;
    SaveEncryptionSettings& operator=(const SaveEncryptionSettings&) = default;
    ~SaveEncryptionSettings();

private:
    SaveEncryptionSettings() = default;

    std::array<uint8_t, KeySize> _key{};
    std::array<uint8_t, VectorSize> _vector{};
};

} // namespace Verrin::Saving
