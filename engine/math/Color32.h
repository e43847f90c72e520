/*
 * Blends and indexes byte colours, and converts them implicitly to and from the float Color. The
 * interpolators share one per-channel step, and conversion from Color funnels through ToByte.
 */
#pragma once
// RGBA colour of bytes. Converting from Color clamps to 0..1 and rounds (half to even).
#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace Engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    uint8_t& operator[](int i) {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw IndexOutOfRangeException("Invalid Color32 index!");
        }
    }
    // Casting const away reuses the checked switch above; the byte is returned by value, so a
    // const colour stays unwritable.
    uint8_t operator[](int i) const { return const_cast<Color32&>(*this)[i]; }

    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Channels truncate towards zero and wrap like a byte cast when t leaves 0..1.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        auto lerp = [t](uint8_t p, uint8_t q) {
            // q - p is computed as int, so descending blends work: 200 to 100 at t 0.5 gives 150.
            // Out of range, 200 to 255 at t 2 gives 310, which the mask turns into 54.
            return static_cast<uint8_t>(Mathf::CastToInt(p + (q - p) * t) & 0xFF);
        };
        return {lerp(x.r, y.r), lerp(x.g, y.g), lerp(x.b, y.b), lerp(x.a, y.a)};
    }

    friend constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

    std::string ToString() const {
        return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
               std::to_string(a) + ")";
    }

private:
    static uint8_t ToByte(float channel) {
        // 0.5 becomes 127.5 and rounds to 128. NaN passes through the clamp, converts to INT_MIN
        // and ends as 0.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }
};

} // namespace Engine
