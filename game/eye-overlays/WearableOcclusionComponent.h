#pragma once
// On the player's user entity while a wearable with an occlusion is worn: the occlusion to draw in front
// of the eye camera (WearableOcclusionMesh). The asset is kept by handle, so a destroyed one reads null.
#include "engine/core/Handle.h"
#include "game/eye-overlays/WearableOcclusion.h"

namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh {

struct WearableOcclusionComponent {
    using Asset = ::Verrin::WildWeave::Rendering::WearableOcclusionMesh::WearableOcclusion;

    Engine::Handle<Asset> WearableOcclusion;

    WearableOcclusionComponent() = default;
    explicit WearableOcclusionComponent(Asset* asset) : WearableOcclusion(asset) {}
};

} // namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh
