/*
 * Works out for a charged spell whether its gesture holds, how far its charge moves in a frame and
 * whether a spoken power is meant for it, keeping no state between calls.
 */
#include "game/magic/charge/ChargedSpell.h"

#include <limits>

#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

bool ChargedSpell::IsGestureDetected(int32_t particleCount, int32_t minParticleCount,
                                     Verrin::Gestures::ICondition* gesture, const Verrin::Gestures::UserFrame& frame) {
    if (particleCount < minParticleCount || gesture == nullptr) return false;
    return gesture->Evaluate(frame);
}

float ChargedSpell::ChargeDelta(bool charging, float deltaTime, float chargeDuration, float drainDuration) {
    // Written as a negation so that NaN ends here too. Without this check, no time with a duration
    // of 0 would give infinity below.
    if (!(deltaTime > 0.0f)) return 0.0f;
    const float duration = charging ? chargeDuration : drainDuration;
    const float step = duration > 0.0f ? deltaTime / duration : std::numeric_limits<float>::infinity();
    return charging ? step : -step;
}

bool ChargedSpell::IsNamedByVoice(WWPowerVoiceEvent& voiceEvent, WildWeavePower power) {
    return voiceEvent.WildWeavePower == power && !Verrin::Entities::Events::EntityEvents::WasImplemented(voiceEvent);
}

} // namespace WildWeave
