/*
 * Holds four float channels with arithmetic, blending and conversion to and from hue, saturation
 * and value. Arithmetic works on alpha as on the other channels and does not clamp, so results may
 * leave 0..1. The two HSV conversions share one layout of the hue circle, six sectors starting at
 * red, and must be changed together.
 */
#pragma once
// RGBA colour of floats (0..1 for low dynamic range, above 1 allowed). operator== is
// approximate (as the 4D vector's); ExactlyEquals compares channels exactly.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Zero by default, so a default colour equals clear(), not black(); the three-channel
    // constructor gives 1 instead.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw IndexOutOfRangeException("Invalid Color index!");
        }
    }
    // Reuses the switch above; the cast is only for the call, as the channel is read and returned
    // by value.
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    Color& operator+=(Color o) { return *this = *this + o; }
    Color& operator-=(Color o) { return *this = *this - o; }
    Color& operator*=(Color o) { return *this = *this * o; }
    Color& operator*=(float d) { return *this = *this * d; }

    // Goes through the vector's comparison, so two colours can be equal here and still fail
    // ExactlyEquals.
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    constexpr bool ExactlyEquals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates: from 0 to 0.5 with t = 2 a channel becomes 1.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Perceptual luminance of the RGB channels.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha does not count.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // The sRGB curves on r, g and b; alpha is left alone.
    Color linear() const {
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
    }
    Color gamma() const {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
    }

    // H, S and V in 0..1; a colour without saturation has hue 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v) {
        const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
        const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
        const float delta = max - min;
        v = max;
        // Black has max 0, and the check avoids dividing by it.
        s = max > 0.0f ? delta / max : 0.0f;
        // With all channels equal the hue is undefined, and the divisions below would be by zero.
        if (delta <= 0.0f) {
            h = 0.0f;
            return;
        }
        float hue;
        // Hue is counted in sixths of the circle, with red at 0, green at 2 and blue at 4; the
        // difference of the other two channels moves it up to one step either way. (0.5, 1, 0)
        // gives 2 + (0 - 0.5) / 1 = 1.5, a hue of 0.25.
        if (max == rgb.r) hue = (rgb.g - rgb.b) / delta;
        else if (max == rgb.g) hue = 2.0f + (rgb.b - rgb.r) / delta;
        else hue = 4.0f + (rgb.r - rgb.g) / delta;
        hue /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
        // 0.917.
        if (hue < 0.0f) hue += 1.0f;
        // Adding 1 to a tiny negative hue can round to exactly 1, which is the same red as 0.
        h = hue >= 1.0f ? 0.0f : hue;
    }
    // Opaque colour of the given hue (wrapped into 0..1), saturation and value. Without
    // hdr the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
        // Without saturation this grey is already the result, whatever the hue.
        Color c(v, v, v, 1.0f);
        if (s != 0.0f) {
            // The floor wraps negative hues too: -0.25 becomes 0.75, or 4.5 in sixths.
            const float hue = (h - std::floor(h)) * 6.0f;
            // A hue just below a whole number can round up to 6 here. Held to sector 5 it leaves f
            // = 1, so q equals p and the colour meets the red of sector 0.
            const int sector = Mathf::Clamp(static_cast<int>(hue), 0, 5);
            const float f = hue - static_cast<float>(sector);
            // In every sector one channel is at v and one at the low p, while the third falls as q
            // or rises as t. Hue 0.25 at full saturation and value gives sector 1 with f = 0.5, so
            // q = 0.5 and the colour is (0.5, 1, 0).
            const float p = v * (1.0f - s);
            const float q = v * (1.0f - s * f);
            const float t = v * (1.0f - s * (1.0f - f));
            switch (sector) {
                case 0: c = {v, t, p, 1.0f}; break;
                case 1: c = {q, v, p, 1.0f}; break;
                case 2: c = {p, v, t, 1.0f}; break;
                case 3: c = {p, q, v, 1.0f}; break;
                case 4: c = {t, p, v, 1.0f}; break;
                default: c = {v, p, q, 1.0f}; break;
            }
        }
        // A value above 1 passes through with hdr; otherwise each channel is cut separately, which
        // can shift the hue.
        if (!hdr) {
            c.r = Mathf::Clamp01(c.r);
            c.g = Mathf::Clamp01(c.g);
            c.b = Mathf::Clamp01(c.b);
        }
        return c;
    }

    std::string ToString() const {
        char buf[96];
        // Very large channels may not fit; snprintf then cuts the text short and still ends it
        // with a null.
        std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
        return buf;
    }
};

} // namespace Engine
