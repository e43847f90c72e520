#pragma once
// The field table of the texture-decal receiver. Guarded; main thread, at start-up.
namespace Verrin::TextureDecals {
void RegisterTextureDecalFieldTables();
}
