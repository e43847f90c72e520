#pragma once
// The gates every one-off reaction of the skull tests before it plays, and the counters and cooldowns
// they keep. Each reaction calls them in its own order and returns at the first one that fails; none of
// them changes anything but the value handed in. Main thread only.
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct SkullReactionGates {
    // A count below this after a decay is exactly 0, so an idle counter stops decaying.
    static constexpr float HalfLifeFloor = 0.001f;

    // An enabled IsSpeakingComponent on the skull: a line is being said or waits to start.
    static bool IsSpeaking(Verrin::Entities::Entity skull);
    // An enabled IsSleepingComponent on the skull.
    static bool IsSleeping(Verrin::Entities::Entity skull);
    // Removes IsSleepingComponent unless it is a deep sleep. Nothing for a null entity.
    static void Wake(Verrin::Entities::Entity skull);

    // True when a uniform draw in [0, 1] is not above the chance: 0 plays only on a draw of exactly 0,
    // 1 always.
    static bool ChanceAllows(float chance);

    // Whether `now` is at or past the next allowed time (strictly past when `strict`).
    static bool CooldownAllows(float now, float nextAllowedTime, bool strict = false) noexcept {
        return strict ? now > nextAllowedTime : now >= nextAllowedTime;
    }
    // now plus a uniform draw between the range's ends: a range whose ends are equal gives a fixed
    // cooldown.
    static float NextAllowedTime(float now, const Verrin::Common::Range& cooldown);
    // now plus the line's length, plus a draw from the range when one is given.
    static float NextAllowedTimeAfterLine(float now, float lineDuration) noexcept { return now + lineDuration; }
    static float NextAllowedTimeAfterLine(float now, float lineDuration, const Verrin::Common::Range& cooldown);

    // The half-life counter after `deltaTime` seconds: count * 2^(-deltaTime / halfLife), exactly 0
    // once that falls below HalfLifeFloor. A half-life of 0 or less empties it at once.
    static float DecayHalfLife(float count, float deltaTime, float halfLife) noexcept;

    // The one-shot flag, tested first and set when the reaction plays: false (and the flag unchanged)
    // when it was set already, else sets it and returns true. The flag may be a field of the
    // component, of a session record or of a save record; saving the record is the caller's.
    static bool TakeOneShot(bool& flag) noexcept {
        if (flag) return false;
        flag = true;
        return true;
    }
};

} // namespace WildWeave
