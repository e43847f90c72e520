/*
 * Ties the four serialized field names of the eye vignette to its members, under a key that keeps
 * a second call from adding the table again.
 */
#include "packages/rendering/EyeVignetteFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/rendering/EyeVignette.h"

namespace Verrin::Rendering {

void RegisterEyeVignetteFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Rendering.EyeVignette", [] {
        // Fields are bound by member pointer, so no setter runs for them.
        Engine::FieldTableBuilder<EyeVignette>("Verrin.WildWeave.Rendering.EyeOcclusionMesh.EyeVignette", "WildWeave")
            .Field("_occlusionMesh", &EyeVignette::_occlusionMesh)
            .Field("_material", &EyeVignette::_material)
            .Field("_distanceFromCamera", &EyeVignette::_distanceFromCamera)
            .Field("_scaleMultiplier", &EyeVignette::_scaleMultiplier)
            .Register();
    });
}

} // namespace Verrin::Rendering
