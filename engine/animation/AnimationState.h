#pragma once
// One state of a blending player: a clip or a linear mixer, with its weight in the blend, a fade
// toward a target weight, and its own time. Owned by its player (AnimationPlayer); callers keep
// what Play returns as Ref<...> across frames, which reads as null once the player let the state go.
//
// Time runs while the state is playing, by the player's time step times the player's and the state's
// speed, and is not wrapped: normalizedTime passes 1 at the end of a one-shot and counts loops of a
// looping state. A state faded out to weight 0 stops and keeps its time. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Handle.h"

namespace Engine {

class AnimationPlayer;

class AnimationState {
public:
    virtual ~AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // The clip of a clip state; null for a mixer (and once the clip was released).
    AnimationClip* clip() const noexcept { return _clip.Get(); }
    // Seconds of one pass: the clip's, or a mixer's children's blended by their weights.
    virtual float length() const noexcept = 0;
    virtual bool isLooping() const noexcept = 0;

    float weight() const noexcept { return _weight; }
    float targetWeight() const noexcept { return _targetWeight; }
    // Weight per second toward the target; 0 while no fade runs.
    float fadeSpeed() const noexcept { return _fadeSpeed; }
    bool isPlaying() const noexcept { return _isPlaying; }

    double time() const noexcept { return _time; }
    // ArgumentException for a time that is not finite.
    void SetTime(double seconds);
    // time / length; 0 for a state of length 0.
    double normalizedTime() const noexcept;
    void SetNormalizedTime(double value);
    // Seconds left to the end of the current pass at the current speeds (0 once a one-shot is past it).
    double remainingDuration() const noexcept;

    float speed() const noexcept { return _speed; }
    // ArgumentException for a speed that is not finite.
    void SetSpeed(float speed);

protected:
    AnimationState(Handle<AnimationClip> clip, float speed) : _clip(clip), _speed(speed) {}

private:
    friend class AnimationPlayer;
    // Moves the weight toward its target (stopping the state at weight 0) and the time on.
    void Advance(float deltaTime, float playerSpeed);

    Handle<AnimationClip> _clip;
    uint64_t _key = 0;
    float _weight = 0.0f;
    float _targetWeight = 0.0f;
    float _fadeSpeed = 0.0f;
    bool _isPlaying = false;
    double _time = 0.0;
    float _speed = 1.0f;
};

class ClipState final : public AnimationState {
public:
    float length() const noexcept override { return _length; }
    bool isLooping() const noexcept override { return _looping; }

private:
    friend class AnimationPlayer;
    ClipState(AnimationClip& clip, float speed)
        : AnimationState(Handle<AnimationClip>(&clip), speed), _length(clip.length()), _looping(clip.isLooping()) {}
    float _length;
    bool _looping;
};

class LinearMixerState final : public AnimationState {
public:
    // Blended by children's weights; a mixer loops when its first child does.
    float length() const noexcept override;
    bool isLooping() const noexcept override { return _looping; }

    float parameter() const noexcept { return _parameter; }
    // Set any time, also every frame; ArgumentException for a value that is not finite.
    void SetParameter(float value);
    int32_t childCount() const noexcept { return static_cast<int32_t>(_lengths.size()); }
    float threshold(int32_t child) const { return _thresholds.at(static_cast<std::size_t>(child)); }
    // The child's share of the mixer (the shares sum to 1); ArgumentOutOfRangeException for a bad index.
    float ChildWeight(int32_t child) const;
    AnimationClip* ChildClip(int32_t child) const;

private:
    friend class AnimationPlayer;
    LinearMixerState(std::vector<Handle<AnimationClip>> clips, std::vector<float> lengths, std::vector<float> thresholds,
                     bool looping, float parameter, float speed)
        : AnimationState({}, speed), _clips(std::move(clips)), _lengths(std::move(lengths)),
          _thresholds(std::move(thresholds)), _looping(looping), _parameter(parameter) {}

    std::vector<Handle<AnimationClip>> _clips;
    std::vector<float> _lengths;
    std::vector<float> _thresholds;
    bool _looping;
    float _parameter;
};

} // namespace Engine
