#pragma once
// The order of an event listener: lower runs earlier. The 32-bit range is cut into three bands of about
// a third each (Before, During, After); callers give a small offset that registration adds to the centre
// of the chosen band, folding anything outside the band onto its inner edge.
#include <algorithm>
#include <cstdint>

namespace Verrin::Entities::Events {

struct ListenerOrder {
    static constexpr uint32_t TotalRange = 0xFFFFFFFFu;
    static constexpr int32_t DividedRange = 1431655765;
    static constexpr int32_t HalfDividedRange = 715827882;

    static constexpr int32_t BeforeStart = INT32_MIN;
    static constexpr int32_t BeforeEnd = -715827883;
    static constexpr int32_t DuringStart = -715827882;
    static constexpr int32_t DuringEnd = 715827882;
    static constexpr int32_t AfterStart = 715827883;
    static constexpr int32_t AfterEnd = INT32_MAX;
    static constexpr int32_t Min = BeforeStart;
    static constexpr int32_t Max = AfterEnd;

    static constexpr int32_t Before = -1431655765;
    static constexpr int32_t During = 0;
    static constexpr int32_t After = 1431655765;

    static constexpr bool IsBefore(int32_t order) noexcept { return order < DuringStart; }
    static constexpr bool IsDuring(int32_t order) noexcept {
        return static_cast<uint32_t>(order) + static_cast<uint32_t>(HalfDividedRange) <
               static_cast<uint32_t>(DividedRange);
    }
    static constexpr bool IsAfter(int32_t order) noexcept { return order > DuringEnd; }

    static constexpr int32_t OffsetFromBefore(int32_t offset) noexcept {
        return std::min(WrappingAdd(Before, offset), BeforeEnd);
    }
    static constexpr int32_t OffsetFromDuring(int32_t offset) noexcept {
        return std::clamp(offset, DuringStart, DuringEnd);
    }
    static constexpr int32_t OffsetFromAfter(int32_t offset) noexcept {
        return std::max(WrappingAdd(After, offset), AfterStart);
    }

private:
    static constexpr int32_t WrappingAdd(int32_t a, int32_t b) noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
};

} // namespace Verrin::Entities::Events
