#pragma once
// A limit with hysteresis: the value to use while a condition is not yet detected, and while it is.
//
// Equality compares both fields exactly, except that not-a-number equals itself (as stored tuning
// values compare); the hash agrees with it (every NaN hashes alike, and so do 0 and -0).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Verrin::Gestures {

struct Threshold {
    float WhenUndetected = 0.0f;
    float WhenDetected = 0.0f;

    constexpr float Get(bool isDetected) const noexcept { return isDetected ? WhenDetected : WhenUndetected; }

    friend bool operator==(const Threshold& a, const Threshold& b) noexcept {
        return FieldEquals(a.WhenUndetected, b.WhenUndetected) && FieldEquals(a.WhenDetected, b.WhenDetected);
    }

    int32_t GetHashCode() const noexcept {
        // Wrapping 32-bit arithmetic, done unsigned to stay defined.
        const uint32_t h = static_cast<uint32_t>(FieldHash(WhenUndetected)) * 397u;
        return static_cast<int32_t>(h ^ static_cast<uint32_t>(FieldHash(WhenDetected)));
    }

private:
    static bool FieldEquals(float a, float b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
    static int32_t FieldHash(float f) noexcept {
        if (std::isnan(f)) return 0x7FC00000;
        if (f == 0.0f) return 0;
        return std::bit_cast<int32_t>(f);
    }
};

} // namespace Verrin::Gestures

template <>
struct std::hash<Verrin::Gestures::Threshold> {
    std::size_t operator()(const Verrin::Gestures::Threshold& t) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(t.GetHashCode()));
    }
};
