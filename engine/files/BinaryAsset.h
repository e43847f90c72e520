#pragma once
// A data asset of raw bytes (a baked grid, a table made by a tool): what the game reads, in the form the
// tool wrote it. Made with new or read from a file, owned by nobody: Object::Destroy ends it. Main thread
// only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"

namespace Engine {

class BinaryAsset final : public Object {
public:
    explicit BinaryAsset(std::string name = "Binary Asset", std::string bytes = {})
        : Object(std::move(name)), _bytes(std::move(bytes)) {}

    std::string_view bytes() const noexcept { return _bytes; }
    void SetBytes(std::string bytes) { _bytes = std::move(bytes); }

    // A new asset named after the file's name without its extension, holding its bytes. The file's
    // errors as File::ReadAllBytes (a file longer than maxBytes is refused).
    static BinaryAsset* FromFile(const std::filesystem::path& path, std::size_t maxBytes);

private:
    std::string _bytes;
};

} // namespace Engine
