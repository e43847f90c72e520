/*
 * Ties text names to member pointers for three animated components and registers the resulting
 * tables. One guarded lambda builds them in turn: the light and material animators share a loop
 * codec and bring their own end-behaviour codecs, while AnimateTexture passes no codec. The name
 * strings are separate from the C++ names, so renaming a member leaves its string as it was.
 */
#include "packages/effects/FieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/effects/AnimateTexture.h"
#include "packages/effects/AnimatedLightIntensity.h"
#include "packages/effects/AnimatedMaterial.h"

namespace Verrin::Effects {

void RegisterEffectsFieldTables() {
    // The guard goes by this key, so it has to differ from the "Verrin.Effects.Looks" key of the
    // looks tables. The builders' second argument, "Verrin.Effects", is the same in both.
    Engine::FieldTables::RegisterOnce("Verrin.Effects", [] {
        using Engine::FieldTableBuilder;
        // Used by the light and the material table; a new LoopType value needs a pair here to have
        // a name.
        const auto loop = Engine::Codecs::Enum<LoopType>(
            {{"Off", LoopType::Off}, {"Repeat", LoopType::Repeat}, {"PingPong", LoopType::PingPong}});
        using LightEnd = AnimatedLightIntensity::EndBehaviour;
        FieldTableBuilder<AnimatedLightIntensity>("Verrin.Effects.AnimatedLightIntensity", "Verrin.Effects")
            .Field("_curve", &AnimatedLightIntensity::_curve)
            .Field("_duration", &AnimatedLightIntensity::_duration)
            .Field("_loop", &AnimatedLightIntensity::_loop, loop)
            .Field("_endBehaviour", &AnimatedLightIntensity::_endBehaviour,
                   Engine::Codecs::Enum<LightEnd>({{"DisableLight", LightEnd::DisableLight},
                                                   {"LeaveLightOn", LightEnd::LeaveLightOn},
                                                   {"DestroyObject", LightEnd::DestroyObject}}))
            .Register();
        using MaterialEnd = AnimatedMaterial::EndBehaviour;
        // AnimatedMaterial has its own EndBehaviour enum, with DisableThis in place of the two
        // light choices, so the light's codec cannot serve here.
        FieldTableBuilder<AnimatedMaterial>("Verrin.Effects.AnimatedMaterial", "Verrin.Effects")
            .Field("_curve", &AnimatedMaterial::_curve)
            .Field("_duration", &AnimatedMaterial::_duration)
            .Field("_loop", &AnimatedMaterial::_loop, loop)
            .Field("_attributeToAnimateName", &AnimatedMaterial::_attributeToAnimateName)
            .Field("_endBehaviour", &AnimatedMaterial::_endBehaviour,
                   Engine::Codecs::Enum<MaterialEnd>(
                       {{"DisableThis", MaterialEnd::DisableThis}, {"DestroyObject", MaterialEnd::DestroyObject}}))
            .Register();
        FieldTableBuilder<AnimateTexture>("Verrin.Effects.AnimateTexture", "Verrin.Effects")
            .Field("TextureProperty", &AnimateTexture::TextureProperty)
            .Field("XSpeed", &AnimateTexture::XSpeed)
            .Field("YSpeed", &AnimateTexture::YSpeed)
            .Field("HSVColorSpeed", &AnimateTexture::HSVColorSpeed)
            .Register();
    });
}

} // namespace Verrin::Effects
