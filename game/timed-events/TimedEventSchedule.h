#pragma once
// The arithmetic of the real-clock schedule, shared by every place that asks when an event falls next.
#include <cstdint>
#include <optional>

namespace WildWeave {

struct TimedEventSchedule {
    // Whole seconds from `nowUnixSeconds` to the next moment whose Unix time minus `offsetSeconds` is a
    // multiple of `intervalSeconds` (a moment that is now counts as a whole interval away). The remainder
    // keeps the sign of now minus the offset, so an offset later than now gives more than one interval.
    // Nothing for an interval of zero or less: such an event never falls.
    static constexpr std::optional<int64_t> SecondsToWait(int32_t intervalSeconds, int32_t offsetSeconds,
                                                          int64_t nowUnixSeconds) noexcept {
        if (intervalSeconds <= 0) return std::nullopt;
        return intervalSeconds - (nowUnixSeconds - offsetSeconds) % intervalSeconds;
    }

    // The engine's wall clock, in whole UTC Unix seconds.
    static int64_t NowUnixSeconds();
};

} // namespace WildWeave
