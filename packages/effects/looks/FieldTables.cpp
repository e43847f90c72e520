/*
 * Ties text names to the settable members of the look components, one table per type, all inside a
 * single guarded lambda. Plain members are passed as they are, while a nested struct and a flag
 * enum bring a codec. Members that hold running state, such as timers, first colours and property
 * blocks, are left out of the tables. A new setting therefore needs a Field line here as well as
 * its member.
 */
#include "packages/effects/looks/FieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/effects/looks/AnimateEmission.h"
#include "packages/effects/looks/ChangeRenderQueueOfParticleSystemMaterials.h"
#include "packages/effects/looks/ColorChanger.h"
#include "packages/effects/looks/FadeInColor.h"
#include "packages/effects/looks/FadeInLight.h"
#include "packages/effects/looks/FadeOutLine.h"
#include "packages/effects/looks/InstancedSecondaryTexture.h"
#include "packages/effects/looks/LightProceduralAnimationCurve.h"
#include "packages/effects/looks/PropertyBlockSetter.h"
#include "packages/effects/looks/PulsatingText.h"
#include "packages/effects/looks/PulsatingTexture.h"
#include "packages/effects/looks/SetRandomPropertyBlockEmissionColor.h"
#include "packages/effects/looks/TextFadeInOut.h"
#include "packages/effects/looks/TextMeshMaterial.h"

namespace Verrin::Effects {

void RegisterEffectsLooksFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Effects.Looks", [] {
        using Engine::FieldTableBuilder;
        // A plain struct, not a component; it comes before PropertyBlockSetter, which holds one as
        // a field. Cells count from 1: Dimensions (4, 2) with GridCell (3, 2) gives scale (0.25,
        // 0.5) and offset (0.5, 0.5).
        FieldTableBuilder<TextureAtlasSettings>("Verrin.Effects.TextureAtlasSettings", "Verrin.Effects")
            .Field("Dimensions", &TextureAtlasSettings::Dimensions)
            .Field("GridCell", &TextureAtlasSettings::GridCell)
            .Register();
        // _renderer may stay empty: SetProperties then takes the renderer on the same object.
        FieldTableBuilder<PropertyBlockSetter>("Verrin.Effects.PropertyBlockSetter", "Verrin.Effects")
            .Field("_ColorToSet", &PropertyBlockSetter::_ColorToSet)
            .Field("_EmissionColorToSet", &PropertyBlockSetter::_EmissionColorToSet)
            .Field("_TextureAtlasSettings", &PropertyBlockSetter::_TextureAtlasSettings,
                   Engine::Codecs::Struct<TextureAtlasSettings>())
            .Field("_renderer", &PropertyBlockSetter::_renderer)
            .Register();
        using Random = SetRandomPropertyBlockEmissionColor;
        // Random here is the alias for the component, not Engine::Random. The hue, saturation and
        // value pairs bound the random colour; intensity is a range of its own whose pick
        // multiplies that colour.
        FieldTableBuilder<Random>("Verrin.Effects.SetRandomPropertyBlockEmissionColor", "Verrin.Effects")
            .Field("hueMin", &Random::hueMin)
            .Field("hueMax", &Random::hueMax)
            .Field("saturationMin", &Random::saturationMin)
            .Field("saturationMax", &Random::saturationMax)
            .Field("valueMin", &Random::valueMin)
            .Field("valueMax", &Random::valueMax)
            .Field("intensity", &Random::intensity)
            .Register();
        // As with PropertyBlockSetter, an empty _renderer means the one on the same object.
        FieldTableBuilder<InstancedSecondaryTexture>("Verrin.Effects.InstancedSecondaryTexture", "Verrin.Effects")
            .Field("_renderer", &InstancedSecondaryTexture::_renderer)
            .Field("_offset", &InstancedSecondaryTexture::_offset)
            .Register();
        FieldTableBuilder<TextMeshMaterial>("Verrin.Effects.TextMeshMaterial", "Verrin.Effects")
            .Field("_material", &TextMeshMaterial::_material)
            .Register();
        using Queue = ChangeRenderQueueOfParticleSystemMaterials;
        // The display mode uses a flags codec because its values are bits: VR is 2, Desktop is 4,
        // and Both is their union, 6.
        FieldTableBuilder<Queue>("Verrin.Effects.ChangeRenderQueueOfParticleSystemMaterials", "Verrin.Effects")
            .Field("_displayModeRequired", &Queue::_displayModeRequired,
                   Engine::Codecs::Flags<DesktopOrVRMode>(
                       {{"VR", DesktopOrVRMode::VR}, {"Desktop", DesktopOrVRMode::Desktop}, {"Both", DesktopOrVRMode::Both}}))
            .Field("_renderQueue", &Queue::_renderQueue)
            .Register();
        // No fields: ColorChanger takes its renderer and first emission colour from its own object
        // in Awake.
        FieldTableBuilder<ColorChanger>("Verrin.Effects.ColorChanger", "Verrin.Effects").Register();
        // Both handles have to be set, as Update does nothing when one is empty.
        FieldTableBuilder<AnimateEmission>("Verrin.Effects.AnimateEmission", "Verrin.Effects")
            .Field("_Renderer", &AnimateEmission::_Renderer)
            .Field("_LightToImmitate", &AnimateEmission::_LightToImmitate)
            .Field("_Multiplier", &AnimateEmission::_Multiplier)
            .Register();
        // _initColor and _timer are not listed: the first is read from the light on enabling, the
        // second starts at 0.
        FieldTableBuilder<FadeInColor>("Verrin.Effects.FadeInColor", "Verrin.Effects")
            .Field("_REF_Light", &FadeInColor::_REF_Light)
            .Field("_Curve", &FadeInColor::_Curve)
            .Register();
        // Same field names as FadeInColor, but here the curve multiplies the light's intensity.
        FieldTableBuilder<FadeInLight>("Verrin.Effects.FadeInLight", "Verrin.Effects")
            .Field("_REF_Light", &FadeInLight::_REF_Light)
            .Field("_Curve", &FadeInLight::_Curve)
            .Register();
        using Flicker = LightProceduralAnimationCurve;
        // The curve is in intensity units, not a factor, and also sets the spark count; it is read
        // from 0 to just past 1 second.
        FieldTableBuilder<Flicker>("Verrin.Effects.LightProceduralAnimationCurve", "Verrin.Effects")
            .Field("_LightCurve", &Flicker::_LightCurve)
            .Field("_REF_Light", &Flicker::_REF_Light)
            .Field("_REF_SparkParticles", &Flicker::_REF_SparkParticles)
            .Register();
        // _Brightness is the lowest pulse factor, not the middle: at 1 the factor runs from 1 to
        // 2.
        FieldTableBuilder<PulsatingText>("Verrin.Effects.PulsatingText", "Verrin.Effects")
            .Field("_Speed", &PulsatingText::_Speed)
            .Field("_Brightness", &PulsatingText::_Brightness)
            .Field("_REF_TextMesh", &PulsatingText::_REF_TextMesh)
            .Register();
        // _REF_Material is the material itself, not a renderer, so the pulse shows wherever that
        // material is used.
        FieldTableBuilder<PulsatingTexture>("Verrin.Effects.PulsatingTexture", "Verrin.Effects")
            .Field("_Speed", &PulsatingTexture::_Speed)
            .Field("_Brightness", &PulsatingTexture::_Brightness)
            .Field("_REF_Material", &PulsatingTexture::_REF_Material)
            .Register();
        FieldTableBuilder<TextFadeInOut>("Verrin.Effects.TextFadeInOut", "Verrin.Effects")
            .Field("_AnimationSpeed", &TextFadeInOut::_AnimationSpeed)
            .Field("_TransparencyCurve", &TextFadeInOut::_TransparencyCurve)
            .Register();
        // No fields: the life of 240 seconds and the fade time are compile-time constants.
        FieldTableBuilder<FadeOutLine>("Verrin.Effects.FadeOutLine", "Verrin.Effects").Register();
    });
}

} // namespace Verrin::Effects
