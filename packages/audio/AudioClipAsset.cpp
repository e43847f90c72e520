/*
 * Makes clip assets at run time and turns an asset's stored settings into one play request. The
 * pitch is drawn and the time fractions become seconds here, so the caller receives final values.
 */
#include "packages/audio/AudioClipAsset.h"

#include "engine/core/Random.h"

namespace Verrin::Audio {

const Common::Range AudioClipAsset::DefaultDistanceRange{0.0f, 30.0f};

AudioClipAsset* AudioClipAsset::CreateInstance(Engine::AudioClip* audioClip) {
    auto* asset = new AudioClipAsset(audioClip != nullptr ? audioClip->name() : std::string("AudioClipAsset"));
    asset->_audioClip = audioClip;
    asset->_audioGroup = Audio::AudioGroup::Dialog;
    return asset;
}

AudioClipData AudioClipAsset::GetAudioClipData() {
    Engine::AudioClip* clip = _audioClip.Get();
    const float length = clip != nullptr ? clip->length() : 0.0f;
    AudioClipData data;
    data.AudioClip = clip;
    data.Volume = _normalizedVolume;
    data.Pitch = Engine::Random::Range(_pitch - _randomPitchShift, _pitch + _randomPitchShift);
    // Fractions 0.25 to 0.75 of an 8 second clip become 2 to 6 seconds.
    data.TimeRange = _timeRange * length;
    data.DistanceRange = _distanceRange.GetValue(DefaultDistanceRange);
    data.AudioGroup = _audioGroup;
    data.SpatialBlend = _spatialBlend.GetValue(1.0f);
    data.Looping = _looping;
    data.CustomMixerGroup = _customMixerGroup;
    return data;
}

} // namespace Verrin::Audio
