#pragma once
// A sound source on a scene object. It plays its clip (and any one-shots) by advancing a play position
// with the frame's unscaled time times its pitch and the pitch of its mixer groups; nothing is heard,
// but position, state and audible level are all there for game code and tests.
//
// States: stopped, playing (possibly still waiting out a PlayDelayed delay), paused. isPlaying is true
// while playing, also while held by the listener's pause (the source resumes when the pause ends) and
// while a one-shot is sounding; false while paused or stopped. Reaching the end of a clip that does not
// loop stops the source and puts its time back to 0. Disabling the source stops it; enabling it plays
// the clip when playOnAwake is set.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

namespace Detail {
struct AudioSystem;
struct AudioFilters;
}

// How loudness falls with distance between minDistance and maxDistance: Logarithmic min/d (kept from
// maxDistance on), Linear from 1 at min to 0 at max, Custom by customRolloffCurve over distance/maxDistance
// (the curve's value at every distance, the minimum not applying).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// The window a spectrum is taken through: the samples as they are.
enum class FFTWindow { Rectangular = 0 };

class AudioSource final : public Behaviour {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // ---- Settings ----
    AudioClip* clip() const noexcept { return _clip.Get(); }
    // A different clip stops the source.
    void SetClip(AudioClip* clip);
    float volume() const noexcept { return _volume; }
    void SetVolume(float value); // clamped to 0..1
    float pitch() const noexcept { return _pitch; }
    void SetPitch(float value); // clamped to -3..3; negative plays backwards
    bool loop() const noexcept { return _loop; }
    void SetLoop(bool value) noexcept { _loop = value; }
    bool playOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool value) noexcept { _playOnAwake = value; }
    bool mute() const noexcept { return _mute; }
    void SetMute(bool value) noexcept { _mute = value; }
    float minDistance() const noexcept { return _minDistance; }
    void SetMinDistance(float value); // at least 0
    float maxDistance() const noexcept { return _maxDistance; }
    // At least 0. Kept as set; a maximum below the minimum acts as the minimum, so the order in which
    // the two are set does not matter.
    void SetMaxDistance(float value);
    float spatialBlend() const noexcept { return _spatialBlend; }
    void SetSpatialBlend(float value); // clamped to 0..1: 0 flat, 1 fully positional
    AudioRolloffMode rolloffMode() const noexcept { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) noexcept { _rolloffMode = mode; }
    const AnimationCurve& customRolloffCurve() const noexcept { return _customRolloff; }
    void SetCustomRolloffCurve(AnimationCurve curve) { _customRolloff = std::move(curve); }
    // Null plays straight to the listener.
    AudioMixerGroup* outputAudioMixerGroup() const noexcept { return _output.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _output = group; }
    bool ignoreListenerPause() const noexcept { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool value) noexcept { _ignoreListenerPause = value; }
    bool bypassReverbZones() const noexcept { return _bypassReverbZones; }
    void SetBypassReverbZones(bool value) noexcept { _bypassReverbZones = value; }

    // ---- Playback ----
    // Without a clip: a warning and nothing else. From stopped it starts at time(); while playing or
    // paused it starts again from 0.
    void Play();
    // Like Play, the clip starting after `delay` seconds of unscaled time (negative counts as 0).
    void PlayDelayed(float delay);
    // Plays `clip` once on top of the source's own clip, at the source's settings times volumeScale;
    // a null clip is a warning. Stop ends one-shots too.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const noexcept;
    // Nothing of it is heard: stopped or paused, or playing but muted, silent or out of the listener's
    // range. A source held by the listener's pause still counts as playing and is not virtual.
    bool isVirtual() const;
    // Seconds into the clip. Setting it without a clip does nothing; values outside 0..length are clamped
    // with a warning, values that are not finite ignored with an error.
    float time() const noexcept { return static_cast<float>(_time); }
    void SetTime(float seconds);
    int32_t timeSamples() const noexcept;
    void SetTimeSamples(int32_t samples);

    // The level the listener hears: volume, mute, the distance roll-off (blended by spatialBlend) from the
    // active listener, the mixer groups' gains and the listener's volume. Without an active listener the
    // distance part counts as 1.
    float audibleVolume() const;
    // The rate the play position moves at: pitch times the mixer groups' pitch.
    float effectivePitch() const;
    // The roll-off gain at a distance, before spatialBlend.
    float RolloffGain(float distance) const;

    // The last samples.size() samples of one channel of what the source sends to the output
    // (Audio::outputSampleRate, Audio::outputChannels), oldest first, the newest at the play position:
    // its clip and one-shots, each sampled at its play position stepping back by the effective pitch,
    // scaled by audibleVolume. A mono clip feeds both channels. Silence (zeros) before a clip's start,
    // past the end of one that does not loop, while stopped, paused, held by the listener's pause or
    // still delayed, and for a clip whose data was never set. ArgumentOutOfRangeException for a channel
    // outside 0..outputChannels-1. Allocates nothing.
    void GetOutputData(std::span<float> samples, int32_t channel) const;
    // The amplitude spectrum of the last 2 x samples.size() output samples of one channel (as
    // GetOutputData reads them) through the window: bin k covers the frequency
    // k x Audio::outputSampleRate / (2 x samples.size()) and holds its amplitude, so a sine of amplitude
    // a on a bin's frequency reads a there. ArgumentException unless samples.size() is a power of two
    // from 64 to 8192; ArgumentOutOfRangeException for a channel as GetOutputData. Allocates nothing once
    // warm for the size.
    void GetSpectrumData(std::span<float> samples, int32_t channel, FFTWindow window) const;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    friend struct Detail::AudioSystem;
    friend struct Detail::AudioFilters;
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        Handle<AudioClip> clip;
        float volumeScale;
        double time;
    };

    void StartPlaying(float delay);
    void Advance(float unscaledDeltaTime, bool listenerPaused);
    // The audio thread's blocks (AudioThread.h): what the source plays from `offset` output frames past
    // its play position on, Audio::outputChannels interleaved per frame, at its volume, into `out`.
    void FillFilterBlock(std::span<float> out, double offset) const;
    // Makes a streamed clip read as far as the next `seconds` of play reach, so a block sees their samples.
    void ReadAhead(float seconds);

    // Settings (copied with the component).
    Handle<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    float _spatialBlend = 0.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve _customRolloff;
    Handle<AudioMixerGroup> _output;
    bool _ignoreListenerPause = false;
    bool _bypassReverbZones = false;

    // Play state (a copy starts stopped).
    State _state = State::Stopped;
    double _time = 0.0;
    float _delay = 0.0f;
    std::vector<OneShot> _oneShots;
    // Output frames played since the last filter block (less than a block).
    double _filterFrames = 0.0;
};

} // namespace Engine
