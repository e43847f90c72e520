/*
 * Reads the whole file before allocating the asset, so a refused read leaves no object behind.
 */
#include "engine/files/BinaryAsset.h"

#include "engine/files/File.h"

namespace Engine {

BinaryAsset* BinaryAsset::FromFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::string bytes = File::ReadAllBytes(path, maxBytes);
    return new BinaryAsset(path.stem().string(), std::move(bytes));
}

} // namespace Engine
