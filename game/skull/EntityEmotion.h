#pragma once
// The skull's emotional state and the pushes that move it.
//
// EntityEmotionComponent is the state on the skull's entity: valence (how pleased, -1..1) and arousal
// (how excited, 0..1). EntityEmotionalEvent, invoked on that entity, pushes it by an EmotionalEffect:
// a change and a cap for each number. A push never carries a number past its cap (taken on the side of
// the push for valence), and never pulls back a number already beyond the cap in the push's direction;
// a valence push of zero or more with cap 0 is not capped. Results are clamped to the ranges.
// Main thread only.
namespace WildWeave {

struct EntityEmotionComponent {
    float Valence = 0.0f;
    float Arousal = 0.0f;
};

struct EmotionalEffect {
    float Valence = 0.0f;    // -1..1: the push
    float MaxValence = 0.0f; // 0..1: its cap, on the push's side
    float Arousal = 0.0f;    // 0..1: the push
    float MaxArousal = 0.0f; // 0..1: its cap
};

struct EntityEmotionalEvent {
    ::WildWeave::EmotionalEffect EmotionalEffect;
};

// The state after one push.
EntityEmotionComponent ApplyEmotionalEffect(EntityEmotionComponent state, const EmotionalEffect& effect) noexcept;

// The state moved toward neutral: valence by seconds / valenceDecayTime and arousal by
// seconds / arousalDecayTime, each stopping at 0. A decay time of 0 or less returns that number to 0.
EntityEmotionComponent DecayEmotion(EntityEmotionComponent state, float seconds, float valenceDecayTime,
                                    float arousalDecayTime) noexcept;

} // namespace WildWeave
