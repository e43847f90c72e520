/*
 * Pure arithmetic on copies of the emotional state: one function applies a capped push, the other
 * lets both numbers fade to 0.
 */
#include "game/skull/EntityEmotion.h"

#include <algorithm>
#include <limits>

namespace WildWeave {

namespace {

// Never crosses zero: 0.2 with a step of 0.5 gives 0, not -0.3.
float TowardZero(float value, float step) noexcept {
    if (value > 0.0f) return std::max(value - step, 0.0f);
    return std::min(value + step, 0.0f);
}

// The infinite step makes TowardZero land on 0 at once and avoids dividing by zero.
float DecayStep(float seconds, float decayTime) noexcept { return decayTime > 0.0f ? seconds / decayTime : std::numeric_limits<float>::infinity(); }

} // namespace

EntityEmotionComponent ApplyEmotionalEffect(EntityEmotionComponent state, const EmotionalEffect& effect) noexcept {
    // The cap takes the push's sign. A push of -0.5 with MaxValence 0.6 moves -0.3 to -0.6, not
    // -0.8, and leaves -0.8 where it is.
    const float cap = effect.Valence < 0.0f ? -effect.MaxValence : effect.MaxValence;
    float valence = cap > 0.0f ? std::min(state.Valence + effect.Valence, std::max(cap, state.Valence))
                               : std::max(state.Valence + effect.Valence, std::min(cap, state.Valence));
    float arousal = std::min(state.Arousal + effect.Arousal, std::max(effect.MaxArousal, state.Arousal));
    state.Valence = std::clamp(valence, -1.0f, 1.0f);
    state.Arousal = std::clamp(arousal, 0.0f, 1.0f);
    return state;
}

EntityEmotionComponent DecayEmotion(EntityEmotionComponent state, float seconds, float valenceDecayTime,
                                    float arousalDecayTime) noexcept {
    // Written as a negation so that NaN also returns the state unchanged.
    if (!(seconds > 0.0f)) return state;
    state.Valence = TowardZero(state.Valence, DecayStep(seconds, valenceDecayTime));
    state.Arousal = TowardZero(state.Arousal, DecayStep(seconds, arousalDecayTime));
    return state;
}

} // namespace WildWeave
