#pragma once
// A set of audio sources to fade: each entry moves its source's volume toward its target at
// `_volumeTop` volume units per second (times the manager's speed factor).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace WildWeave {

struct AudioTriggerDict {
    Engine::Handle<Engine::AudioSource> _source;
    float _volumeTop = 0.0f;
    float _targetVolume = 0.0f;
};

struct AudioTriggerObject {
    std::vector<AudioTriggerDict> sourcesToFadeOut;
    std::vector<AudioTriggerDict> sourcesToFadeIn;
};

} // namespace WildWeave
