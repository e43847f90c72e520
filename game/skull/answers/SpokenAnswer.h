#pragma once
// An answer said as a line of the speaker: a new sound entity of the asset, spoken by the speaker's
// entity, so that the skull's voice gates apply (a refused line is simply not heard). Nothing for a
// missing asset or a null speaker. Main thread only.
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

inline void SayAsLineOf(Verrin::Entities::Entity speaker, Verrin::Audio::AudioAsset* asset, bool uninterruptible = false) {
    if (asset == nullptr || speaker.IsNull()) return;
    AudioClipEntityContext sound = AudioClipComponentExtensions::AsNewEntity(*asset);
    if (uninterruptible) sound = sound.AsUninterruptible(true);
    sound.SpokenBy(speaker);
}

} // namespace WildWeave
