/*
 * Both commands look the layer up anew on each call and do nothing while none is set; the first
 * run clears, then copies what Blit() copies.
 */
#include "game/lit-decals/TestDecalBlit.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

void TestDecalBlit::Start() {
    if (_litDecalRenderer.IsNull()) return;
    Clear();
    Blit();
}

void TestDecalBlit::Blit() {
    if (LitDecalRenderer* layer = _litDecalRenderer.Get())
        layer->FullBlit(_albedoTexture.Get(), _packedTexture.Get(), _smoothnessMultiplier);
}

void TestDecalBlit::Clear() {
    if (LitDecalRenderer* layer = _litDecalRenderer.Get()) layer->Clear();
}

} // namespace Verrin::WildWeave::Rendering::LitDecal
