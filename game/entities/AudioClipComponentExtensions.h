#pragma once
// Starting a sound entity: from an audio asset, from a bare clip, or as a sound emitted by an entity.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/audio/AudioAsset.h"
#include "packages/audio/AudioGroup.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct AudioClipComponentExtensions {
    // A new entity from the asset's data (asked once: a collection picks now, a pitch shift is drawn
    // now) with its volume, pitch, time range, distance range and spatial blend. The asset's looping
    // flag is not carried over: ask for WithLooping(true).
    static AudioClipEntityContext AsNewEntity(Verrin::Audio::AudioAsset& audioAsset);
    // A new entity holding only the clip, every other setting at its default.
    static AudioClipEntityContext AsNewEntity(Engine::AudioClip* audioClip, Verrin::Audio::AudioGroup audioGroup,
                                              Engine::AudioMixerGroup* customMixerGroup);
    // A sound of the source entity, not started: recorded as spawned by it, placed at its default
    // emission point, else under its scene object at its centre of mass. The caller then calls Play().
    static AudioClipEntityContext EmitSound(Verrin::Entities::Entity sourceEntity, Verrin::Audio::AudioAsset& audioAsset);
};

} // namespace WildWeave
