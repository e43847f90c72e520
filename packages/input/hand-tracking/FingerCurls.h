#pragma once
// Five finger curls, thumb first, each 0 (straight) to 1 (fully curled). An index outside 0..4 throws
// IndexOutOfRangeException.
#include <array>
#include <cstdint>

#include "engine/base/Exceptions.h"

namespace Verrin::Input {

struct FingerCurls {
    std::array<float, 5> Values{};

    float& operator[](int32_t i) { return Values[Checked(i)]; }
    const float& operator[](int32_t i) const { return Values[Checked(i)]; }

    float& ThumbCurl() noexcept { return Values[0]; }
    float& IndexCurl() noexcept { return Values[1]; }
    float& MiddleCurl() noexcept { return Values[2]; }
    float& RingCurl() noexcept { return Values[3]; }
    float& LittleCurl() noexcept { return Values[4]; }
    float ThumbCurl() const noexcept { return Values[0]; }
    float IndexCurl() const noexcept { return Values[1]; }
    float MiddleCurl() const noexcept { return Values[2]; }
    float RingCurl() const noexcept { return Values[3]; }
    float LittleCurl() const noexcept { return Values[4]; }

private:
    static std::size_t Checked(int32_t i) {
        if (i < 0 || i >= 5) throw Engine::IndexOutOfRangeException();
        return static_cast<std::size_t>(i);
    }
};

// Where curls come from: Estimated (a default), Partial (controller buttons and triggers), Full
// (tracked joints).
enum class FingerCurlsTrackingLevel {
    Estimated = 0,
    Partial = 1,
    Full = 2,
};

} // namespace Verrin::Input
