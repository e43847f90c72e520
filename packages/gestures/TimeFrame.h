#pragma once
// A window of the body history: Duration seconds that end OffsetFromNow seconds before the reference
// time. A plain float converts to a window of that duration ending now.
namespace Verrin::Gestures {

struct TimeFrame {
    float Duration = 0.0f;
    float OffsetFromNow = 0.0f;

    constexpr TimeFrame() = default;
    constexpr TimeFrame(float duration) : Duration(duration) {} // NOLINT: implicit by design
    constexpr TimeFrame(float duration, float offsetFromNow) : Duration(duration), OffsetFromNow(offsetFromNow) {}
};

} // namespace Verrin::Gestures
