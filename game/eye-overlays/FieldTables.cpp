/*
 * Registers the named field tables of the two eye overlay components, each under its own once-only
 * key, so repeated calls add nothing. The function for the eyes also calls the one for wearables,
 * so a single call covers both.
 */
#include "game/eye-overlays/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/eye-overlays/MeshEyesEffect.h"
#include "game/eye-overlays/WearableOcclusionMesh.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Rendering {

namespace WearableOcclusionMesh {
// WearableOcclusionMesh befriends this function by its namespace, which is why it is defined in
// here and may take the address of the private _material.
void RegisterWearableOcclusionFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Rendering.WearableOcclusionMesh", [] {
        using Mesh = WearableOcclusionMesh;
        Engine::FieldTableBuilder<Mesh>("Verrin.WildWeave.Rendering.WearableOcclusionMesh.WearableOcclusionMesh", "WildWeave")
            .Field("_material", &Mesh::_material)
            .Register();
    });
}
} // namespace WearableOcclusionMesh

void RegisterEyeOverlaysFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Rendering.MeshEyes", [] {
        Engine::FieldTableBuilder<MeshEyesEffect>("Verrin.WildWeave.Rendering.MeshEyesEffect", "WildWeave")
            .Field("_eyeMesh", &MeshEyesEffect::_eyeMesh)
            .Field("_eyeMaterial", &MeshEyesEffect::_eyeMaterial)
            .Field("_renderer", &MeshEyesEffect::_renderer)
            .Field("_eyeScaleRange", &MeshEyesEffect::_eyeScaleRange)
            .Field("EyeCount", &MeshEyesEffect::EyeCount)
            .Field("IsVisible", &MeshEyesEffect::IsVisible)
            .Register();
    });
    // Stands outside the guarded lambda because it has a guard of its own.
    WearableOcclusionMesh::RegisterWearableOcclusionFieldTables();
}

} // namespace Verrin::WildWeave::Rendering
