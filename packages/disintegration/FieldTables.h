#pragma once
// The field tables of the disintegration effect, and its distance texture as a data asset. Guarded;
// main thread, at start-up.
namespace Verrin::Common {
class DataAssetLoader;
}

namespace Verrin::Disintegration {
void RegisterDisintegrationFieldTables();
// "DistanceTexture": a one-byte-per-texel texture, {"width", "height", "bytes": [width × height values
// 0..255, row by row from the bottom]}.
void AddDisintegrationAssetTypes(Common::DataAssetLoader& loader);
} // namespace Verrin::Disintegration
