/*
 * Maps the stored fields of the skull components to string names, so that the engine's field
 * tables can reach them through member pointers. A single function registers everything, guarded
 * by a once-key. Members that are structs, lists or overrides get an explicit codec, nested where
 * the types nest; the others are passed without one. Names and member pointers are paired by hand,
 * so a renamed member keeps its stored name only if the string is left as it is.
 */
#include "game/snippets/bonewick/FieldTables.h"

#include "engine/animation/AnimationFieldTables.h"
#include "engine/scene/data/FieldTable.h"
#include "game/snippets/bonewick/BonewickDropIn.h"
#include "game/snippets/bonewick/BonewickBellTalk.h"
#include "game/snippets/bonewick/BonewickGenericDropIn.h"
#include "game/snippets/bonewick/BonewickOneLineSkull.h"
#include "game/snippets/bonewick/TriggerBonewickEnding.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

void RegisterBonewickSnippetFieldTables() {
    // Sits outside the once-guard and therefore runs on every call, ahead of the tables whose
    // _Mixer fields depend on it.
    Engine::RegisterAnimationFieldTables(); // the talking mixer's value type
    // The string identifies this group of tables, so repeated calls to the function do not
    // register them again.
    Engine::FieldTables::RegisterOnce("WildWeave.Snippets.Bonewick", [] {
        using Engine::FieldTableBuilder;
        using D = BonewickDropIn;
        // Lists the members under "Stored." in the class. Runtime state such as the look goals,
        // timers and delayed actions is left out, and so is the injected _userInfo. A new stored
        // member needs an entry here to be reachable by name.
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
        // The three tables for this component run from the innermost struct outwards: this one
        // describes the type that the line table wraps, and the line table describes the elements
        // of the component's list.
        FieldTableBuilder<Look>("WildWeave.BonewickGenericDropIn.BonewickVoiceLines.BonewickForceLookAt", "WildWeave")
            .Field("PositionToLookAt", &Look::PositionToLookAt)
            .Field("Duration", &Look::Duration)
            .Register();
        // ForceLookAt needs two codecs, one inside the other: the outer handles the override
        // wrapper, the inner the struct with the point and its duration.
        FieldTableBuilder<Line>("WildWeave.BonewickGenericDropIn.BonewickVoiceLines", "WildWeave")
            .Field("AudioAsset", &Line::AudioAsset)
            .Field("ForceLookAt", &Line::ForceLookAt, Verrin::Common::OverridePropertyCodec(Engine::Codecs::Struct<Look>()))
            .Register();
        // The order of the _voiceLines list matters, because SpeakLine walks it by index. The
        // look-speed override wraps a plain float, so its codec takes the type directly instead of
        // a struct codec.
        FieldTableBuilder<G>("WildWeave.BonewickGenericDropIn", "WildWeave")
            .Field("_bonewickDropIn", &G::_bonewickDropIn)
            .Field("_voiceLines", &G::_voiceLines, Engine::Codecs::List(Engine::Codecs::Struct<Line>()))
            .Field("_delayBetweenSentences", &G::_delayBetweenSentences)
            .Field("_spawnPosition", &G::_spawnPosition)
            .Field("_eventsToSpawnBonewick", &G::_eventsToSpawnBonewick)
            .Field("_overrideBonewickLookSpeed", &G::_overrideBonewickLookSpeed, Verrin::Common::OverridePropertyCodec<float>())
            .Field("_delayUntilSpawn", &G::_delayUntilSpawn)
            .Register();

        using Lobby = BonewickLobby;
        // The first nine fields belong to the shared base class, which has no table of its own
        // here. They are repeated for each derived class, so a stored field added to the base
        // needs an entry in this table and in the next, besides its line in CopyShared. The last
        // three are the lobby's own holder and clips.
        FieldTableBuilder<Lobby>("WildWeave.BonewickLobby", "WildWeave")
            .Field("_lookSpeed", &Lobby::_lookSpeed)
            .Field("_bonewick", &Lobby::_bonewick)
            .Field("_gazeContainer", &Lobby::_gazeContainer)
            .Field("_holdingParticles", &Lobby::_holdingParticles)
            .Field("_bonewickAudioSource", &Lobby::_bonewickAudioSource)
            .Field("_Mixer", &Lobby::_Mixer, Engine::Codecs::Struct<Engine::LinearMixerTransition>())
            .Field("lipSyncMultiplier", &Lobby::lipSyncMultiplier)
            .Field("lipSyncLerp", &Lobby::lipSyncLerp)
            .Field("_teleportOutEffect", &Lobby::_teleportOutEffect)
            .Field("_bonewickholder", &Lobby::_bonewickholder)
            .Field("_audioClipIntro", &Lobby::_audioClipIntro)
            .Field("_audioClipReturningIntro", &Lobby::_audioClipReturningIntro)
            .Register();
        // Holds just the nine shared fields, since this class adds no stored member. It has no
        // clip entry because its Start plays whatever clip the audio source already carries.
        FieldTableBuilder<BonewickWW>("WildWeave.BonewickWW", "WildWeave")
            .Field("_lookSpeed", &BonewickWW::_lookSpeed)
            .Field("_bonewick", &BonewickWW::_bonewick)
            .Field("_gazeContainer", &BonewickWW::_gazeContainer)
            .Field("_holdingParticles", &BonewickWW::_holdingParticles)
            .Field("_bonewickAudioSource", &BonewickWW::_bonewickAudioSource)
            .Field("_Mixer", &BonewickWW::_Mixer, Engine::Codecs::Struct<Engine::LinearMixerTransition>())
            .Field("lipSyncMultiplier", &BonewickWW::lipSyncMultiplier)
            .Field("lipSyncLerp", &BonewickWW::lipSyncLerp)
            .Field("_teleportOutEffect", &BonewickWW::_teleportOutEffect)
            .Register();
        // This table and the following one pass no codec, so their fields depend on the default
        // handling of each member's type.
        FieldTableBuilder<BonewickBellTalk>("WildWeave.BonewickBellTalk", "WildWeave")
            .Field("_bonewickCommentClips", &BonewickBellTalk::_bonewickCommentClips)
            .Register();
        FieldTableBuilder<TriggerBonewickEnding>("WildWeave.TriggerBonewickEnding", "WildWeave")
            .Field("_bonewickEnding", &TriggerBonewickEnding::_bonewickEnding)
            .Field("_enableDelay", &TriggerBonewickEnding::_enableDelay)
            .Register();
    });
}

} // namespace WildWeave
