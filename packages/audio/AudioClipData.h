#pragma once
// What an audio asset answers when asked what to play: one clip with its settings, random pitch
// shifts already drawn and the time range in seconds. The clip and mixer group are assets: they read as
// null once unloaded.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/math/Range.h"

namespace Verrin::Audio {

struct AudioClipData {
    Engine::Handle<Engine::AudioClip> AudioClip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    Common::Range TimeRange;
    Common::Range DistanceRange;
    Audio::AudioGroup AudioGroup = Audio::AudioGroup::SFX;
    float SpatialBlend = 1.0f;
    bool Looping = false;
    Engine::Handle<Engine::AudioMixerGroup> CustomMixerGroup;
};

} // namespace Verrin::Audio
