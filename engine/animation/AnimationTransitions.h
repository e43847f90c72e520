#pragma once
// What a blending player is told to play, as editor data: a clip, or a linear mixer of clips over one
// parameter, each with its fade duration and speed. A player finds the state it made for a transition
// again by the transition's key, which each transition object has of its own (a copy gets a new one),
// so playing the same transition twice resumes the same state.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Handle.h"

namespace Engine {

class TransitionKey {
public:
    TransitionKey() noexcept : _value(Next()) {}
    TransitionKey(const TransitionKey&) noexcept : _value(Next()) {}
    TransitionKey& operator=(const TransitionKey&) noexcept { return *this; } // keeps its own identity
    uint64_t value() const noexcept { return _value; }

private:
    static uint64_t Next() noexcept {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t _value;
};

struct ClipTransition {
    Handle<AnimationClip> clip;
    float fadeDuration = 0.25f;
    float speed = 1.0f;
    TransitionKey key;
};

// Children blended by `parameter` against ascending thresholds, one per clip: at or below the first
// threshold only the first clip counts, at or above the last only the last, and between two
// neighbours the weight is split linearly.
struct LinearMixerTransition {
    std::vector<Handle<AnimationClip>> clips;
    std::vector<float> thresholds;
    float defaultParameter = 0.0f;
    float fadeDuration = 0.25f;
    float speed = 1.0f;
    TransitionKey key;
};

} // namespace Engine
