/*
 * Describes the settings of the environment audio types to the engine's field tables, pairing a
 * name string with a member pointer for each setting. One function registers them all as a single
 * group, going from plain components to the nested fade structures and the zones that contain
 * them. Members that hold runtime state are left out, since the components fill those in
 * themselves.
 */
#include "game/environment-audio/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/environment-audio/AudioTriggerObject.h"
#include "game/environment-audio/AudioTriggers.h"
#include "game/environment-audio/DisableAudioSourceByDistance.h"
#include "game/environment-audio/FootstepTriggerZone.h"
#include "game/environment-audio/LoopingAudio.h"
#include "game/environment-audio/RandomAudioPlayer.h"
#include "game/environment-audio/RandomEnvironmentClips.h"
#include "game/environment-audio/RandomSoundPlayer.h"
#include "game/environment-audio/UserLoudnessEmitter.h"
#include "game/environment-audio/TriggerAudioManager.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterEnvironmentAudioFieldTables() {
    // The whole group sits behind one key, so a new table belongs inside this lambda. It captures
    // nothing and therefore depends on no state of the caller.
    Engine::FieldTables::RegisterOnce("WildWeave.EnvironmentAudio", [] {
        using Engine::FieldTableBuilder;
        // The compiler checks the member pointer but not the string beside it: renaming a member
        // breaks the build here, while a mistyped string goes unnoticed.
        FieldTableBuilder<UserLoudnessEmitter>("WildWeave.UserLoudnessEmitter", "WildWeave")
            .Field("_refreshRate", &UserLoudnessEmitter::_refreshRate)
            .Field("_finalMultiplier", &UserLoudnessEmitter::_finalMultiplier)
            .Field("_range", &UserLoudnessEmitter::_range)
            .Register();
        FieldTableBuilder<RandomSoundPlayer>("WildWeave.RandomSoundPlayer", "WildWeave")
            .Field("_audioAssetCollection", &RandomSoundPlayer::_audioAssetCollection)
            .Field("_maxRandomTime", &RandomSoundPlayer::_maxRandomTime)
            .Field("_minRandomTime", &RandomSoundPlayer::_minRandomTime)
            .Register();
        // The strings follow the members' spelling, `Interwal` included, so name and member stay
        // easy to match.
        FieldTableBuilder<RandomAudioPlayer>("WildWeave.RandomAudioPlayer", "WildWeave")
            .Field("_audioAssetCollection", &RandomAudioPlayer::_audioAssetCollection)
            .Field("_maxInterwal", &RandomAudioPlayer::_maxInterwal)
            .Field("_minInterwal", &RandomAudioPlayer::_minInterwal)
            .Register();
        FieldTableBuilder<RandomEnvironmentClips>("WildWeave.RandomEnvironmentClips", "WildWeave")
            .Field("_randomCollection", &RandomEnvironmentClips::_randomCollection)
            .Field("_randomNumMax", &RandomEnvironmentClips::_randomNumMax)
            .Field("_randomNumMin", &RandomEnvironmentClips::_randomNumMin)
            .Register();
        FieldTableBuilder<LoopingAudio>("WildWeave.LoopingAudio", "WildWeave")
            .Field("_loopingAudio", &LoopingAudio::_loopingAudio)
            .Field("_velocityRange", &LoopingAudio::_velocityRange)
            .Field("_pitchRange", &LoopingAudio::_pitchRange)
            .Field("_maxVolume", &LoopingAudio::_maxVolume)
            .Field("_rollOffSoundLength", &LoopingAudio::_rollOffSoundLength)
            .Register();
        // Registered without fields because the limiter has no settings: its entries are gathered
        // from the object's sources when it is enabled.
        FieldTableBuilder<DisableAudioSourceByDistance>("WildWeave.DisableAudioSourceByDistance", "WildWeave").Register();

        // The fade structures build on one another: this entry is the element of both lists in
        // AudioTriggerObject, which in turn is held twice by AudioTriggers.
        FieldTableBuilder<AudioTriggerDict>("WildWeave.AudioTriggerDict", "WildWeave")
            .Field("_source", &AudioTriggerDict::_source)
            .Field("_volumeTop", &AudioTriggerDict::_volumeTop)
            .Field("_targetVolume", &AudioTriggerDict::_targetVolume)
            .Register();
        // A lambda rather than one shared value, so the fade-out and fade-in lists each get a
        // codec object of their own.
        const auto dicts = [] { return Engine::Codecs::List(Engine::Codecs::Struct<AudioTriggerDict>()); };
        FieldTableBuilder<AudioTriggerObject>("WildWeave.AudioTriggerObject", "WildWeave")
            .Field("sourcesToFadeOut", &AudioTriggerObject::sourcesToFadeOut, dicts())
            .Field("sourcesToFadeIn", &AudioTriggerObject::sourcesToFadeIn, dicts())
            .Register();
        // The enter and exit sets are single nested structures, so they take the struct codec
        // directly, without the list wrapper used above. _colliderOfObject is private and cannot
        // be named here; Awake looks it up instead.
        FieldTableBuilder<AudioTriggers>("WildWeave.AudioTriggers", "WildWeave")
            .Field("_priority", &AudioTriggers::_priority)
            .Field("_audioTriggerObjectEnter", &AudioTriggers::_audioTriggerObjectEnter,
                   Engine::Codecs::Struct<AudioTriggerObject>())
            .Field("_audioTriggerObjectExit", &AudioTriggers::_audioTriggerObjectExit,
                   Engine::Codecs::Struct<AudioTriggerObject>())
            .Field("_layersToTrigger", &AudioTriggers::_layersToTrigger)
            .Register();
        // Just the two fade settings are listed; the occupied zones and the fade event are reached
        // through static functions, not through fields of an instance.
        FieldTableBuilder<TriggerAudioManager>("WildWeave.TriggerAudioManager", "WildWeave")
            .Field("_timerForFade", &TriggerAudioManager::_timerForFade)
            .Field("_speedOfFade", &TriggerAudioManager::_speedOfFade)
            .Register();
        // This _layersToTrigger is separate from the one in AudioTriggers, so a zone of either
        // kind has to be given its own layers.
        FieldTableBuilder<FootstepTriggerZone>("WildWeave.FootstepTriggerZone", "WildWeave")
            .Field("_footstepAssetCollection", &FootstepTriggerZone::_footstepAssetCollection)
            .Field("_layersToTrigger", &FootstepTriggerZone::_layersToTrigger)
            .Field("_stepInterwalDistance", &FootstepTriggerZone::_stepInterwalDistance)
            .Register();
    });
}

} // namespace WildWeave
