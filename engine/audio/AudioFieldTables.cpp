/*
 * Pairs the stored name of each audio component field with the getter and setter that serve it, in
 * one table per component type, built under a once-only key. A value written through a table
 * passes through the component's public setter, so it meets the same clamping and side effects as
 * a call from game code: a stored volume of 1.5 ends up as 1. No table exists until
 * RegisterAudioFieldTables has run.
 */
#include "engine/audio/AudioFieldTables.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterAudioFieldTables() {
    FieldTables::RegisterOnce("Engine.Audio", [] {
        using S = AudioSource;
        // The strings are the names that data is matched by, independent of the C++ names, so a
        // member can be renamed freely while its string must stay. The roll-off mode gets an
        // explicit codec that ties each enumerator to a text name.
        FieldTableBuilder<S>("Engine.AudioSource")
            .Field("clip", &S::clip, &S::SetClip)
            .Field("outputAudioMixerGroup", &S::outputAudioMixerGroup, &S::SetOutputAudioMixerGroup)
            .Field("volume", &S::volume, &S::SetVolume)
            .Field("pitch", &S::pitch, &S::SetPitch)
            .Field("loop", &S::loop, &S::SetLoop)
            .Field("playOnAwake", &S::playOnAwake, &S::SetPlayOnAwake)
            .Field("mute", &S::mute, &S::SetMute)
            .Field("minDistance", &S::minDistance, &S::SetMinDistance)
            .Field("maxDistance", &S::maxDistance, &S::SetMaxDistance)
            .Field("spatialBlend", &S::spatialBlend, &S::SetSpatialBlend)
            .Field("rolloffMode", &S::rolloffMode, &S::SetRolloffMode,
                   Codecs::Enum<AudioRolloffMode>({{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                   {"Linear", AudioRolloffMode::Linear},
                                                   {"Custom", AudioRolloffMode::Custom}}))
            .Field("ignoreListenerPause", &S::ignoreListenerPause, &S::SetIgnoreListenerPause)
            .Field("bypassReverbZones", &S::bypassReverbZones, &S::SetBypassReverbZones)
            .Register();
        // The listener has no fields of its own, since its pause and volume are static; the empty
        // table still makes the type known by name.
        FieldTableBuilder<AudioListener>("Engine.AudioListener").Register();
        using Z = AudioReverbZone;
        FieldTableBuilder<Z>("Engine.AudioReverbZone")
            .Field("minDistance", &Z::minDistance, &Z::SetMinDistance)
            .Field("maxDistance", &Z::maxDistance, &Z::SetMaxDistance)
            .Field("room", &Z::room, &Z::SetRoom)
            .Field("roomHF", &Z::roomHF, &Z::SetRoomHF)
            .Field("roomLF", &Z::roomLF, &Z::SetRoomLF)
            .Field("decayTime", &Z::decayTime, &Z::SetDecayTime)
            .Field("decayHFRatio", &Z::decayHFRatio, &Z::SetDecayHFRatio)
            .Field("reflections", &Z::reflections, &Z::SetReflections)
            .Field("reflectionsDelay", &Z::reflectionsDelay, &Z::SetReflectionsDelay)
            .Field("reverb", &Z::reverb, &Z::SetReverb)
            .Field("reverbDelay", &Z::reverbDelay, &Z::SetReverbDelay)
            .Field("HFReference", &Z::HFReference, &Z::SetHFReference)
            .Field("LFReference", &Z::LFReference, &Z::SetLFReference)
            .Field("diffusion", &Z::diffusion, &Z::SetDiffusion)
            .Field("density", &Z::density, &Z::SetDensity)
            .Register();
    });
}

} // namespace Engine
