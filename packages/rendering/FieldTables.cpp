/*
 * Gives the small rendering components and the value types inside them their scene tables, pairing
 * serialized type and field names with members or accessors. The tables sit in one guarded block,
 * so they are added together on the first call. Plain structs are bound by member pointer and
 * component fields by getter and setter, while nested structs and lists name the codec for their
 * elements. The strings are what stored data is matched by, so renaming a C++ member must leave
 * them unchanged.
 */
#include "packages/rendering/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/modifiable/OverridePropertyCodec.h"
#include "packages/rendering/BakedLightModifier.h"
#include "packages/rendering/GPUGrids.h"
#include "packages/rendering/MirrorAverage.h"
#include "packages/rendering/ResetShaderTime.h"
#include "packages/rendering/ShaderWarmup.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::Rendering {

void RegisterRenderingFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Rendering", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<PlatformSpecificColor>("Verrin.WildWeave.PlatformSpecificColor", "WildWeave")
            .Field("_color", &PlatformSpecificColor::_color)
            .Field("_platformMask", &PlatformSpecificColor::_platformMask)
            .Register();
        // The colour list nests three codecs: Struct handles one PlatformSpecificColor, List
        // repeats it, and OverridePropertyCodec wraps the list as a whole, not its elements.
        FieldTableBuilder<BakedLightModifier>("Verrin.WildWeave.BakedLightModifier", "WildWeave")
            .Field("_color", &BakedLightModifier::Color, &BakedLightModifier::SetColorField)
            .Field("_platformSpecificColors", &BakedLightModifier::PlatformSpecificColors,
                   &BakedLightModifier::SetPlatformSpecificColors,
                   Common::OverridePropertyCodec(Engine::Codecs::List(Engine::Codecs::Struct<PlatformSpecificColor>())))
            .Field("_minBrightness", &BakedLightModifier::MinBrightness, &BakedLightModifier::SetMinBrightnessField)
            .Field("_minBrightnessSpecular", &BakedLightModifier::MinBrightnessSpecular,
                   &BakedLightModifier::SetMinBrightnessSpecularField)
            .Field("_minBrightnessFinal", &BakedLightModifier::MinBrightnessFinal, &BakedLightModifier::SetMinBrightnessFinalField)
            .Register();
        FieldTableBuilder<ResetShaderTime>("Verrin.WildWeave.ResetShaderTime", "WildWeave")
            .Field("TimeMultiplier", &ResetShaderTime::TimeMultiplier, &ResetShaderTime::SetTimeMultiplier)
            .Register();
        // There are no fields to bind; the entry still ties the serialized name to the component
        // type.
        FieldTableBuilder<ShaderWarmup>("Verrin.WildWeave.ShaderWarmup", "WildWeave").Register();
        FieldTableBuilder<MirrorAverage>("Verrin.WildWeave.MirrorAverage", "WildWeave")
            .Field("_A", &MirrorAverage::A, &MirrorAverage::SetA)
            .Field("_B", &MirrorAverage::B, &MirrorAverage::SetB)
            .Register();
        using namespace Verrin::GPUGrids;
        FieldTableBuilder<Resolution>("Verrin.GPUGrids.Resolution", "WildWeave")
            .Field("x", &Resolution::x)
            .Field("y", &Resolution::y)
            .Field("z", &Resolution::z)
            .Register();
        FieldTableBuilder<Cascade>("Verrin.GPUGrids.Cascade", "WildWeave")
            .Field("Resolution", &Cascade::resolution, Engine::Codecs::Struct<Resolution>())
            .Register();
        // The getter is StoredCamera, not Camera(), because Camera() looks up and stores a
        // component when none is set. Reading the field therefore leaves the grid unchanged.
        FieldTableBuilder<CascadedFrustumGrid>("Verrin.GPUGrids.CascadedFrustumGrid", "WildWeave")
            .Field("_cascades", &CascadedFrustumGrid::Cascades, &CascadedFrustumGrid::SetCascades,
                   Engine::Codecs::List(Engine::Codecs::Struct<Cascade>()))
            .Field("_camera", &CascadedFrustumGrid::StoredCamera, &CascadedFrustumGrid::SetCamera)
            .Register();
    });
}

} // namespace Verrin::Rendering
