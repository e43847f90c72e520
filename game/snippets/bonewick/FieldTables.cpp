#include "game/snippets/bonewick/FieldTables.h"

#include "engine/animation/AnimationFieldTables.h"
#include "engine/scene/data/FieldTable.h"
#include "game/snippets/bonewick/BonewickDropIn.h"
#include "game/snippets/bonewick/BonewickGenericDropIn.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

void RegisterBonewickSnippetFieldTables() {
    Engine::RegisterAnimationFieldTables(); // the talking mixer's value type
    Engine::FieldTables::RegisterOnce("WildWeave.Snippets.Bonewick", [] {
        using Engine::FieldTableBuilder;
        using D = BonewickDropIn;
        FieldTableBuilder<D>("WildWeave.BonewickDropIn", "WildWeave")
            .Field("_lookSpeed", &D::_lookSpeed)
            .Field("_bonewick", &D::_bonewick)
            .Field("_gazeContainer", &D::_gazeContainer)
            .Field("_holdingParticles", &D::_holdingParticles)
            .Field("_bonewickAudioSource", &D::_bonewickAudioSource)
            .Field("_teleportEffect", &D::_teleportEffect)
            .Field("_Mixer", &D::_Mixer, Engine::Codecs::Struct<Engine::LinearMixerTransition>())
            .Field("lipSyncMultiplier", &D::lipSyncMultiplier)
            .Field("lipSyncLerp", &D::lipSyncLerp)
            .Field("_gazeClampingRangeX", &D::_gazeClampingRangeX)
            .Register();

        using G = BonewickGenericDropIn;
        using Line = G::BonewickVoiceLines;
        using Look = Line::BonewickForceLookAt;
        FieldTableBuilder<Look>("WildWeave.BonewickGenericDropIn.BonewickVoiceLines.BonewickForceLookAt", "WildWeave")
            .Field("PositionToLookAt", &Look::PositionToLookAt)
            .Field("Duration", &Look::Duration)
            .Register();
        FieldTableBuilder<Line>("WildWeave.BonewickGenericDropIn.BonewickVoiceLines", "WildWeave")
            .Field("AudioAsset", &Line::AudioAsset)
            .Field("ForceLookAt", &Line::ForceLookAt, Verrin::Common::OverridePropertyCodec(Engine::Codecs::Struct<Look>()))
            .Register();
        FieldTableBuilder<G>("WildWeave.BonewickGenericDropIn", "WildWeave")
            .Field("_bonewickDropIn", &G::_bonewickDropIn)
            .Field("_voiceLines", &G::_voiceLines, Engine::Codecs::List(Engine::Codecs::Struct<Line>()))
            .Field("_delayBetweenSentences", &G::_delayBetweenSentences)
            .Field("_spawnPosition", &G::_spawnPosition)
            .Field("_eventsToSpawnBonewick", &G::_eventsToSpawnBonewick)
            .Field("_overrideBonewickLookSpeed", &G::_overrideBonewickLookSpeed, Verrin::Common::OverridePropertyCodec<float>())
            .Field("_delayUntilSpawn", &G::_delayUntilSpawn)
            .Register();
    });
}

} // namespace WildWeave
