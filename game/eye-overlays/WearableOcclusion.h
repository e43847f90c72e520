#pragma once
// The occlusion of one wearable (a mask or helmet seen from inside): the mesh drawn in front of the eye
// camera while the player wears it, how far in front and how large. A data asset, read from JSON:
//
//   {"type": "WearableOcclusion", "name": ..., "Mesh": <mesh asset name or null>,
//    "ScaleMultiplier": 1, "DistanceFromCamera": 1}
//
// A mesh name that names no loaded mesh is refused (the loader drops the asset). Main thread only.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh {

class WearableOcclusion final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "WearableOcclusion";
    static constexpr const char* CreateAssetMenuPath = "Verrin/SO/WearableOcclusion";
    static constexpr const char* DefaultFileName = "WearableOcclusion";

    explicit WearableOcclusion(std::string name = DefaultFileName) : Engine::Object(std::move(name)) {}

    Engine::Handle<Engine::Mesh> Mesh;
    float ScaleMultiplier = 1.0f;
    float DistanceFromCamera = 1.0f;
};

void from_json(const nlohmann::json& json, WearableOcclusion& asset);

} // namespace Verrin::WildWeave::Rendering::WearableOcclusionMesh
