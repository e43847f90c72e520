#pragma once
// A span of time in days, hours, minutes and seconds: the interval and offset of a timed event.
#include <cstdint>

namespace WildWeave {

struct IntervalTime {
    int32_t Days = 0;
    // 0 to 23 in the editor.
    int32_t Hours = 0;
    // 0 to 59 in the editor.
    int32_t Minutes = 0;
    // 0 to 59 in the editor.
    int32_t Seconds = 0;

    // The whole span in seconds. A span beyond the 32-bit range wraps around (two's complement) rather
    // than overflowing, so a huge editor value reads as some other number, never as undefined behaviour.
    constexpr int32_t ConvertToSeconds() const noexcept {
        const int64_t seconds = static_cast<int64_t>(Days) * 86400 + static_cast<int64_t>(Hours) * 3600 +
                                static_cast<int64_t>(Minutes) * 60 + Seconds;
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
    }
};

// Something that happens at every moment whose Unix time (UTC seconds) minus Offset is a whole multiple
// of Interval.
class ITimedEvent {
public:
    virtual IntervalTime Interval() const = 0;
    virtual IntervalTime Offset() const = 0;

protected:
    ~ITimedEvent() = default;
};

} // namespace WildWeave
