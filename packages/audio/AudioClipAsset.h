#pragma once
// One clip with its volume, pitch and random pitch shift, the part of the clip to play (as fractions
// of its length) and optional distance range and spatial blend.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "packages/audio/AudioAsset.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/math/Range.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::Audio {

class AudioClipAsset : public AudioAsset {
public:
    static const Common::Range DefaultDistanceRange; // 0 to 30

    AudioClipAsset() = default;
    explicit AudioClipAsset(std::string name) : AudioAsset(std::move(name)) {}

    // A new in-memory asset for a clip made at run time: group Dialog, every other field at its default.
    // Owned by the caller (it is an engine object: release it with Object::Destroy).
    static AudioClipAsset* CreateInstance(Engine::AudioClip* audioClip);

    Engine::AudioClip* AudioClip() const noexcept { return _audioClip.Get(); }
    Audio::AudioGroup AudioGroup() const noexcept { return _audioGroup; }

    // The pitch is drawn anew on each call between _pitch ± _randomPitchShift. Without a clip the
    // time range is 0 to 0.
    AudioClipData GetAudioClipData() override;

    Engine::Handle<Engine::AudioClip> _audioClip;
    Audio::AudioGroup _audioGroup = Audio::AudioGroup::SFX;
    Engine::Handle<Engine::AudioMixerGroup> _customMixerGroup;
    float _normalizedVolume = 0.5f;   // 0 to 1
    float _pitch = 1.0f;              // 0.01 to 4
    float _randomPitchShift = 0.0f;   // 0 to 0.99
    Common::Range _timeRange{0.0f, 1.0f};
    Common::OverrideProperty<Common::Range> _distanceRange{DefaultDistanceRange};
    Common::OverrideProperty<float> _spatialBlend{1.0f};
    bool _looping = false;
};

} // namespace Verrin::Audio
