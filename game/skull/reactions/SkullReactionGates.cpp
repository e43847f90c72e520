/*
 * Reads the skull entity's components for the speaking and sleeping tests, and turns random draws,
 * cooldown ranges and half-lives into plain values that the caller keeps. No state is held here
 * between calls, and the one change made to an entity is in Wake, which takes the sleeping
 * component away. A null entity reads as neither speaking nor sleeping.
 */
#include "game/skull/reactions/SkullReactionGates.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/entities/EntitySpeechEvents.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

bool SkullReactionGates::IsSpeaking(Verrin::Entities::Entity skull) {
    return !skull.IsNull() && skull.Has<Verrin::Speech::IsSpeakingComponent>();
}

bool SkullReactionGates::IsSleeping(Verrin::Entities::Entity skull) {
    return !skull.IsNull() && skull.Has<IsSleepingComponent>();
}

void SkullReactionGates::Wake(Verrin::Entities::Entity skull) {
    if (skull.IsNull()) return;
    IsSleepingComponent sleeping;
    if (!skull.TryGet(sleeping, true) || sleeping.DeepSleep) return;
    skull.Remove<IsSleepingComponent>();
}

bool SkullReactionGates::ChanceAllows(float chance) { return !(Engine::Random::value() > chance); }

float SkullReactionGates::NextAllowedTime(float now, const Verrin::Common::Range& cooldown) {
    return now + Verrin::Common::GetRandom(cooldown);
}

float SkullReactionGates::NextAllowedTimeAfterLine(float now, float lineDuration, const Verrin::Common::Range& cooldown) {
    return NextAllowedTime(now + lineDuration, cooldown);
}

float SkullReactionGates::DecayHalfLife(float count, float deltaTime, float halfLife) noexcept {
    if (count == 0.0f) return 0.0f;
    // Written as a negation so that a NaN half-life empties the counter too.
    if (!(halfLife > 0.0f)) return 0.0f;
    const float decayed = count * std::exp2(-deltaTime / halfLife);
    // The magnitude is compared, so a negative count also ends at 0.
    return std::fabs(decayed) < HalfLifeFloor ? 0.0f : decayed;
}

} // namespace WildWeave
