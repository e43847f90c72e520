/*
 * Plays one main clip plus any number of overlapping one-shots, keeping a position in clip seconds
 * for each. Play calls set the state and register the source with the audio system; Advance then
 * moves the positions by frame time and pitch and drops what has finished. The output and filter
 * methods are const: they compute samples from those positions without moving them. Volume,
 * distance and mixer group combine in audibleVolume, pitch and group in effectivePitch. ReadTo
 * calls keep the clips' reading level with the positions.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/Spectrum.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// The static initialiser runs once, on the first construction, so later sources cost no repeated
// registration.
void EnsureRegistered() {
    static const bool registered = (ComponentTypes::Register<AudioSource>(), true);
    (void)registered;
}
} // namespace

AudioSource::AudioSource() {
    EnsureRegistered();
    // The curve runs over distance divided by maximum distance: full gain at 0, none at 1.
    _customRolloff = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
}

// Copies the settings but not the playback: state, position, delay and one-shots are left out, so
// a copy does not carry on the original's sound. A new setting has to be added to this list by
// hand or copies will lose it.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _playOnAwake(other._playOnAwake),
      _mute(other._mute),
      _minDistance(other._minDistance),
      _maxDistance(other._maxDistance),
      _spatialBlend(other._spatialBlend),
      _rolloffMode(other._rolloffMode),
      _customRolloff(other._customRolloff),
      _output(other._output),
      _ignoreListenerPause(other._ignoreListenerPause),
      _bypassReverbZones(other._bypassReverbZones) {}

AudioSource::~AudioSource() { Detail::AudioSystem::UnregisterSource(*this); }

// ---- Settings ----

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again must not interrupt it. A different clip stops everything first,
    // one-shots included, because the old position means nothing in the new clip.
    if (clip == _clip.Get()) return;
    Stop();
    _clip = clip;
}

void AudioSource::SetVolume(float value) {
    if (!std::isfinite(value)) return;
    _volume = Mathf::Clamp01(value);
}

// Negative values play backwards and 0 holds the position. The limit applies to the source's own
// pitch, before any group's.
void AudioSource::SetPitch(float value) {
    if (!std::isfinite(value)) return;
    _pitch = Mathf::Clamp(value, -3.0f, 3.0f);
}

void AudioSource::SetMinDistance(float value) {
    if (!std::isfinite(value)) return;
    _minDistance = std::max(0.0f, value);
}

// Unlike the other setters this one lets infinity through and refuses NaN alone. With an infinite
// maximum the linear roll-off does not fall at all.
void AudioSource::SetMaxDistance(float value) {
    if (std::isnan(value)) return;
    _maxDistance = std::max(0.0f, value);
}

void AudioSource::SetSpatialBlend(float value) {
    if (!std::isfinite(value)) return;
    _spatialBlend = Mathf::Clamp01(value);
}

// ---- Playback ----

void AudioSource::StartPlaying(float delay) {
    // A refused start returns before any change, so a sound that is already playing is not
    // disturbed.
    if (!isActiveAndEnabled()) {
        Log::Warning("The audio source on '" + sceneObject().name() + "' is disabled or inactive and cannot play.", this);
        return;
    }
    const AudioClip* clip = _clip.Get();
    if (clip == nullptr) {
        Log::Warning("The audio source on '" + sceneObject().name() + "' has no clip to play.", this);
        return;
    }
    // A restart goes back to the start (the end, playing backwards); from stopped the set time stands.
    if (_state != State::Stopped) _time = 0.0;
    // Played backwards from 0 the clip would be over at once, so it starts from its end.
    if (_pitch < 0.0f && _time <= 0.0) _time = clip->length();
    _state = State::Playing;
    _filterFrames = 0.0;
    // A negative or non-finite delay means no delay.
    _delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    _clip.Get()->ReadTo(static_cast<int64_t>(std::floor(_time * clip->frequency())));
    Detail::AudioSystem::RegisterSource(*this);
}

void AudioSource::Play() { StartPlaying(0.0f); }
void AudioSource::PlayDelayed(float delay) { StartPlaying(delay); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr || clip->IsDestroyed()) {
        Log::Warning("PlayOneShot on '" + sceneObject().name() + "' was given no clip.", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("The audio source on '" + sceneObject().name() + "' is disabled or inactive and cannot play.", this);
        return;
    }
    // One-shots live outside the play state, so they can overlap each other and the main clip. A
    // negative scale becomes 0 and a non-finite one 1; there is no upper limit. The last value is
    // the start position.
    _oneShots.push_back({Handle<AudioClip>(clip), std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f, 0.0});
    clip->ReadTo(0);
    Detail::AudioSystem::RegisterSource(*this);
}

// Also drops the one-shots and rewinds to 0, so a time meant for the next Play must be set after
// this call. The source stays registered.
void AudioSource::Stop() {
    _state = State::Stopped;
    _time = 0.0;
    _delay = 0.0f;
    _filterFrames = 0.0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void AudioSource::UnPause() {
    if (_state == State::Paused) _state = State::Playing;
}

// Pausing holds the one-shots as well, so a paused source reports false even when some are
// waiting. Otherwise a one-shot alone is enough for true.
bool AudioSource::isPlaying() const noexcept {
    if (_state == State::Paused) return false;
    return _state == State::Playing || !_oneShots.empty();
}

bool AudioSource::isVirtual() const { return !isPlaying() || audibleVolume() <= 0.0f; }

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = _clip.Get();
    if (clip == nullptr) return;
    if (!std::isfinite(seconds)) {
        Log::Error("The audio source on '" + sceneObject().name() + "' was given a time that is not finite.", this);
        return;
    }
    const float length = clip->length();
    if (seconds < 0.0f || seconds > length)
        Log::Warning("The time " + std::to_string(seconds) + " lies outside the clip '" + clip->name() + "' (0 to " +
                         std::to_string(length) + " s); it is clamped.",
                     this);
    _time = Mathf::Clamp(seconds, 0.0f, length);
}

int32_t AudioSource::timeSamples() const noexcept {
    const AudioClip* clip = _clip.Get();
    if (clip == nullptr) return 0;
    // The cap covers a position at or past the end of the clip.
    return std::min(clip->samples(), static_cast<int32_t>(std::floor(_time * clip->frequency())));
}

void AudioSource::SetTimeSamples(int32_t samples) {
    const AudioClip* clip = _clip.Get();
    if (clip == nullptr) return;
    // Divides in double so that large sample numbers keep their precision, then shares the
    // clamping and warning of SetTime.
    SetTime(static_cast<float>(static_cast<double>(samples) / clip->frequency()));
}

float AudioSource::RolloffGain(float distance) const {
    // The two distances are set one at a time in any order; a maximum below the minimum counts as it.
    const float maxDistance = std::max(_maxDistance, _minDistance);
    switch (_rolloffMode) {
    case AudioRolloffMode::Logarithmic:
        // With a minimum of 1, a distance of 4 gives 1/4. Past the maximum the gain stops falling
        // and stays at minimum over maximum, so it does not reach 0 there.
        if (distance <= _minDistance) return 1.0f;
        return _minDistance / std::min(distance, maxDistance);
    case AudioRolloffMode::Linear:
        // With 10 and 20, a distance of 15 gives 0.5. When both limits are equal, these two checks
        // answer every distance and the division by zero is not reached.
        if (distance <= _minDistance) return 1.0f;
        if (distance >= maxDistance) return 0.0f;
        return 1.0f - (distance - _minDistance) / (maxDistance - _minDistance);
    case AudioRolloffMode::Custom:
        return Mathf::Clamp01(_customRolloff.Evaluate(maxDistance > 0.0f ? Mathf::Clamp01(distance / maxDistance) : 1.0f));
    }
    return 1.0f;
}

// Blends between no distance effect and the full roll-off: a roll-off of 0.25 at blend 0.5 gives
// 0.625. Without an active listener, distance is ignored.
float AudioSource::audibleVolume() const {
    if (_mute) return 0.0f;
    float gain = _volume * AudioListener::volume();
    if (const AudioListener* listener = AudioListener::active(); listener != nullptr && _spatialBlend > 0.0f) {
        const float distance = (transform().position() - listener->transform().position()).magnitude();
        gain *= Mathf::Lerp(1.0f, RolloffGain(distance), _spatialBlend);
    }
    if (const AudioMixerGroup* group = _output.Get()) gain *= group->chainGain();
    return gain;
}

// The group factor comes after the clamp, so the result can exceed 3: a pitch of 3 in a chain of 2
// gives 6.
float AudioSource::effectivePitch() const {
    float p = _pitch;
    if (const AudioMixerGroup* group = _output.Get()) p *= group->chainPitch();
    return p;
}

void AudioSource::GetOutputData(std::span<float> samples, int32_t channel) const {
    if (channel < 0 || channel >= Audio::outputChannels)
        throw ArgumentOutOfRangeException("channel", "The output has channels 0 to " +
                                                         std::to_string(Audio::outputChannels - 1) + ".");
    // Clearing first means that each early return below leaves silence and not old data.
    std::fill(samples.begin(), samples.end(), 0.0f);
    if (samples.empty() || !isPlaying()) return;
    if (Detail::AudioSystem::Paused() && !_ignoreListenerPause) return;
    const float gain = audibleVolume();
    if (gain <= 0.0f) return;
    const double rate = effectivePitch();
    const double step = rate / Audio::outputSampleRate; // clip seconds per output sample
    const std::size_t n = samples.size();
    // Adds one clip heard at `time` (seconds into it) now.
    auto mix = [&](const AudioClip& clip, double time, double stepBack, bool loop, float scale) {
        if (clip._data.empty() || clip._samples <= 0) return;
        // A channel that the clip lacks takes the clip's last one, so a mono clip is heard on
        // both.
        const int32_t c = std::min(channel, clip._channels - 1);
        for (std::size_t i = 0; i < n; ++i) {
            // The last sample is the one at the current position and the earlier ones lie before
            // it: with four samples they are 3, 2, 1 and 0 steps back.
            const double t = time - static_cast<double>(n - 1 - i) * stepBack;
            auto frame = static_cast<int64_t>(std::floor(t * clip._frequency));
            if (loop) {
                // The C++ remainder keeps the sign, so frame -1 of 100 stays -1 and needs the
                // length added to become 99.
                frame %= clip._samples;
                if (frame < 0) frame += clip._samples;
            } else if (frame < 0 || frame >= clip._samples) {
                continue;
            }
            samples[i] += scale * clip._data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(clip._channels) +
                                              static_cast<std::size_t>(c)];
        }
    };
    if (const AudioClip* clip = _clip.Get(); clip != nullptr && _state == State::Playing && !(_delay > 0.0f))
        mix(*clip, _time, step, _loop, 1.0f);
    // One-shots run forwards even at negative pitch, hence the absolute step, and they do not
    // loop.
    for (const OneShot& shot : _oneShots)
        if (const AudioClip* c = shot.clip.Get()) mix(*c, shot.time, std::fabs(step), false, shot.volumeScale);
    for (float& value : samples) value *= gain;
}

void AudioSource::GetSpectrumData(std::span<float> samples, int32_t channel, FFTWindow window) const {
    const std::size_t n = samples.size();
    // A power of two has a single bit set, so n & (n - 1) is 0: 64 & 63 is 0, while 96 & 95 is 64
    // and is refused.
    if (n < 64 || n > 8192 || (n & (n - 1)) != 0)
        throw ArgumentException("A spectrum has a power of two from 64 to 8192 bins, not " + std::to_string(n) + ".",
                                "samples");
    // The buffer is kept per thread to avoid an allocation on each call. It holds two samples per
    // requested bin.
    thread_local std::vector<float> signal;
    signal.resize(2 * n);
    GetOutputData(signal, channel);
    switch (window) {
    case FFTWindow::Rectangular:
        break;
    }
    Detail::AmplitudeSpectrum(signal, samples);
}

// Renders interleaved frames starting `offset` output frames from the current position. The gain
// is the source's own volume alone, but the pitch includes the mixer group.
void AudioSource::FillFilterBlock(std::span<float> out, double offset) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const float gain = _mute ? 0.0f : _volume;
    if (gain <= 0.0f) return;
    constexpr auto channels = static_cast<std::size_t>(Audio::outputChannels);
    const std::size_t frames = out.size() / channels;
    const double rate = effectivePitch();
    // Adds one clip heard at `start` seconds into it at output frame -shift of the block; with `begins`
    // it is silent before that frame. Positions are counted in clip frames, so that equal rates step by
    // whole frames exactly.
    auto mix = [&](const AudioClip& clip, double start, double shift, bool begins, double pitch, bool loop, float scale) {
        if (clip._data.empty() || clip._samples <= 0) return;
        const auto clipChannels = static_cast<std::size_t>(clip._channels);
        // Clip frames per output frame: a clip at half the output rate and pitch 1 gives 0.5, so
        // each of its frames is heard twice.
        const double step = pitch * clip._frequency / Audio::outputSampleRate;
        const double base = start * clip._frequency;
        for (std::size_t f = 0; f < frames; ++f) {
            const double o = static_cast<double>(f) + shift;
            if (begins && o < 0.0) continue;
            auto frame = static_cast<int64_t>(std::floor(base + o * step));
            if (loop) {
                frame %= clip._samples;
                if (frame < 0) frame += clip._samples;
            } else if (frame < 0 || frame >= clip._samples) {
                continue;
            }
            const float* at = &clip._data[static_cast<std::size_t>(frame) * clipChannels];
            for (std::size_t c = 0; c < channels; ++c) out[f * channels + c] += scale * at[std::min(c, clipChannels - 1)];
        }
    };
    if (const AudioClip* clip = _clip.Get(); clip != nullptr && _state == State::Playing) {
        // A delayed start is silent until the delay has passed.
        const bool delayed = _delay > 0.0f;
        // A delay shifts the start later in the block. At an output rate of 48000 and offset 0, a
        // delay of 0.01 s gives -480, so frames 0 to 479 are silent and frame 480 plays the start
        // position.
        mix(*clip, _time, offset - (delayed ? static_cast<double>(_delay) * Audio::outputSampleRate : 0.0), delayed, rate,
            _loop, 1.0f);
    }
    for (const OneShot& shot : _oneShots)
        if (const AudioClip* c = shot.clip.Get()) mix(*c, shot.time, offset, false, std::fabs(rate), false, shot.volumeScale);
    for (float& value : out) value *= gain;
}

// Has the clips read as far as playback will get in `seconds`, without moving any position: 2 s at
// pitch 1.5 reaches 3 s ahead. Backwards, the main clip moves towards earlier frames and is
// skipped.
void AudioSource::ReadAhead(float seconds) {
    const double reach = static_cast<double>(seconds) * std::fabs(effectivePitch());
    if (AudioClip* clip = _clip.Get(); clip != nullptr && _state == State::Playing && _pitch >= 0.0f)
        clip->ReadTo(static_cast<int64_t>(std::floor((_time + reach) * clip->frequency())));
    for (const OneShot& shot : _oneShots)
        if (AudioClip* c = shot.clip.Get()) c->ReadTo(static_cast<int64_t>(std::floor((shot.time + reach) * c->frequency())));
}

// Moves the main clip and the one-shots on by one time step, unless the source or the listener
// holds them.
void AudioSource::Advance(float dt, bool listenerPaused) {
    if (_state == State::Paused || (listenerPaused && !_ignoreListenerPause) || dt <= 0.0f) return;
    const double rate = effectivePitch();

    if (_state == State::Playing) {
        AudioClip* clip = _clip.Get();
        if (clip == nullptr) {
            Stop();
        } else {
            float run = dt;
            // The delay is used up in real seconds, unaffected by pitch, and what is left of the
            // step plays the clip: 0.1 s with 0.03 s to wait leaves 0.07 s.
            if (_delay > 0.0f) {
                const float waited = std::min(_delay, run);
                _delay -= waited;
                run -= waited;
            }
            const double length = clip->length();
            _time += run * rate;
            if (length <= 0.0) {
                if (run > 0.0f) {
                    _state = State::Stopped;
                    _time = 0.0;
                }
            } else if (_time >= length || _time < 0.0) {
                if (_loop) {
                    // Wraps in both directions and over several rounds: in a 2 s clip, 4.5 becomes
                    // 0.5 and -0.5 becomes 1.5.
                    _time = std::fmod(_time, length);
                    if (_time < 0.0) _time += length;
                } else {
                    _state = State::Stopped;
                    _time = 0.0;
                }
            }
            if (_state == State::Playing) clip->ReadTo(static_cast<int64_t>(std::floor(_time * clip->frequency())));
        }
    }
    for (OneShot& shot : _oneShots) {
        // Uses the whole step, because the main clip's delay does not hold one-shots back.
        shot.time += dt * std::fabs(rate);
        if (AudioClip* c = shot.clip.Get()) c->ReadTo(static_cast<int64_t>(std::floor(shot.time * c->frequency())));
    }
    // Runs after the positions have moved, so a one-shot goes in the same step that finishes it,
    // as does one whose clip is gone.
    std::erase_if(_oneShots, [](const OneShot& shot) {
        const AudioClip* c = shot.clip.Get();
        return c == nullptr || shot.time >= c->length();
    });
}

// Playing on awake happens at every enabling, not just the first. The clip check avoids the
// warning that Play would log without one.
void AudioSource::OnComponentEnable() {
    Detail::AudioSystem::RegisterSource(*this);
    if (_playOnAwake && _clip.Get() != nullptr) Play();
}

void AudioSource::OnComponentDisable() {
    // Disabling loses the position, so enabling again does not resume where the sound left off.
    Stop();
    Detail::AudioSystem::UnregisterSource(*this);
}

void AudioSource::OnComponentDestroy() { Detail::AudioSystem::UnregisterSource(*this); }

} // namespace Engine
