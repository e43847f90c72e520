#pragma once
// The field tables of the water surfaces, and the custom render texture as a data asset. Guarded; main
// thread, at start-up.
namespace Verrin::Common {
class DataAssetLoader;
}

namespace Verrin::WavePropagation {
void RegisterWavePropagationFieldTables();
// "CustomRenderTexture": a double-buffered, on-demand texture of 128 × 128 half-float texels with its
// whole mip chain (the shaders that would size it are content); optional "doubleBuffered" (bool) and "initializationColor"
// ([r, g, b, a]).
void AddWavePropagationAssetTypes(Common::DataAssetLoader& loader);
} // namespace Verrin::WavePropagation
