/*
 * Describes to the engine's field tables which members of the collision and particle components
 * are stored, under which names and with which codecs. The whole registration runs inside one
 * guarded call, and each table is built and registered in a single chained statement. Two
 * templates hold the parts that several types share: one adds the common impact fields, the other
 * builds a complete segment table. Members that are looked up, injected or counted at run time are
 * left out, so a loaded component starts with their defaults.
 */
#include "game/collision-effects/FieldTables.h"

#include <string>

#include "engine/scene/data/FieldTable.h"
#include "game/collision-effects/ImpactEffects.h"
#include "game/collision-effects/ParticleEmission.h"
#include "game/skull/SkullClipCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Rendering {

namespace {

const std::string Prefix = "Verrin.WildWeave.Rendering.";

Engine::ValueCodec<Clips> ClipList() { return Engine::Codecs::List(::WildWeave::SkullClipCodec()); }

// The settings every impact answer stores.
template <class T>
Engine::FieldTableBuilder<T>& Impact(Engine::FieldTableBuilder<T>&& table) {
    // The builder arrives as a temporary and leaves as a reference to it, so the chain must reach
    // Register in the same statement; a stored reference would dangle.
    return table.Field("_Effect", &T::_Effect)
        .Field("_particleEmission", &T::_particleEmission)
        .Field("_visualDelay", &T::_visualDelay)
        .Field("_impactRequiredForce", &T::_impactRequiredForce)
        .Field("_randomPitchRange", &T::_randomPitchRange);
}

template <class S>
void Segment(const char* name) {
    // Any S with _Name and _Clips fits; the name passed in becomes the stored type name after
    // Prefix.
    Engine::FieldTableBuilder<S>(Prefix + name, "WildWeave")
        .Field("_Name", &S::_Name)
        .Field("_Clips", &S::_Clips, ClipList())
        .Register();
}

} // namespace

void RegisterCollisionEffectFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Rendering.CollisionEffects", [] {
        using Engine::FieldTableBuilder;
        // The list codecs of the components below are built from these two structs.
        Segment<EffectSegment>("EffectSegment");
        Segment<TriggerEffectSegment>("TriggerEffectSegment");

        // _REF_AudioSource and _REF_ParticleSystem have no entry because Start fetches them from
        // _Effect.
        Impact(FieldTableBuilder<OnCollisionEffect>(Prefix + "OnCollisionEffect", "WildWeave"))
            .Field("_Clips", &OnCollisionEffect::_Clips, ClipList())
            .Field("_audioDelay", &OnCollisionEffect::_audioDelay)
            .Register();
        using Complex = OnCollisionEffectComplex;
        // _lastImpact, the player and the clue stay out: a stored cooldown time would refer to an
        // earlier run's clock.
        Impact(FieldTableBuilder<Complex>(Prefix + "OnCollisionEffectComplex", "WildWeave"))
            .Field("_effectSegments", &Complex::_effectSegments, Engine::Codecs::List(Engine::Codecs::Struct<EffectSegment>()))
            .Field("_volume", &Complex::_volume)
            .Field("_REF_ScavengerClueCanyon", &Complex::_REF_ScavengerClueCanyon)
            .Register();
        Impact(FieldTableBuilder<OnTriggerEnterEffect>(Prefix + "OnTriggerEnterEffect", "WildWeave"))
            .Field("_effectSegments", &OnTriggerEnterEffect::_effectSegments,
                   Engine::Codecs::List(Engine::Codecs::Struct<TriggerEffectSegment>()))
            .Register();

        // Registered without fields, since Awake fills both of its members.
        FieldTableBuilder<ParticleController>(Prefix + "ParticleController", "WildWeave").Register();
        FieldTableBuilder<ParticleSystemAudioPlayer>(Prefix + "ParticleSystemAudioPlayer", "WildWeave")
            .Field("_AUDIO_OnCollision", &ParticleSystemAudioPlayer::_AUDIO_OnCollision, ::WildWeave::SkullClipCodec())
            .Register();
        using Fallout = ParticleSystemEmissionFallout;
        FieldTableBuilder<Fallout>(Prefix + "ParticleSystemEmissionFallout", "WildWeave")
            .Field("_REF_particleSystem", &Fallout::_REF_particleSystem)
            .Field("_Duration", &Fallout::_Duration)
            .Field("_StartingValue", &Fallout::_StartingValue)
            .Field("_EndValue", &Fallout::_EndValue)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Rendering
