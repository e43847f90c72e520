#pragma once
// The steps that every charged spell (lightning, the neutron orb, the tornado) shares; each spell keeps
// its charge where it needs it (an entity component, a field, per hand) and adds its own rules around
// these. Main thread only.
//
//   const bool detected = ChargedSpell::IsGestureDetected(held.ParticleCountBoth(), minCount, graph, frame);
//   charge = clamp01(charge + ChargedSpell::ChargeDelta(detected, dt, chargeDuration, drainDuration));
#include <cstdint>

#include "game/magic/WildWeavePower.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/UserFrame.h"

namespace WildWeave {

struct ChargedSpell {
    // Whether the spell's gesture holds on the frame. The gesture is evaluated only while at least
    // minParticleCount particles are held, so its stateful rules see no frame while too few are; a
    // missing gesture never holds.
    static bool IsGestureDetected(int32_t particleCount, int32_t minParticleCount, Verrin::Gestures::ICondition* gesture,
                                  const Verrin::Gestures::UserFrame& frame);

    // The change of a 0..1 charge over one frame: +deltaTime / chargeDuration while charging,
    // -deltaTime / drainDuration otherwise. No time (a paused frame) changes nothing; a duration of 0
    // fills or empties the charge at once. The caller clamps the sum to 0..1.
    static float ChargeDelta(bool charging, float deltaTime, float chargeDuration, float drainDuration);

    // Whether a spoken power names this spell and no During implementer took it already.
    static bool IsNamedByVoice(WWPowerVoiceEvent& voiceEvent, WildWeavePower power);
};

} // namespace WildWeave
