/*
 * Fills a WearableOcclusion from its JSON object; an absent key leaves its member alone, so a new
 * asset keeps a null mesh and 1 for both numbers.
 */
#include "game/eye-overlays/WearableOcclusion.h"

#include <nlohmann/json.hpp>

#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh {

void from_json(const nlohmann::json& json, WearableOcclusion& asset) {
    namespace J = Common::DataAssetJson;
    J::ReadAssetIfPresent(json, "Mesh", asset.Mesh, "mesh");
    J::ReadIfPresent(json, "ScaleMultiplier", asset.ScaleMultiplier);
    J::ReadIfPresent(json, "DistanceFromCamera", asset.DistanceFromCamera);
}

} // namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh
