#pragma once
// Classic three-dimensional gradient noise (the improved form: quintic fade, twelve edge gradients),
// about -1..1, 0 on every lattice point; deterministic and wrapping every 256 cells. Uses the same
// permutation as Mathf::PerlinNoise. Non-finite input gives NaN.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"

namespace Engine {

struct PerlinNoise3D {
    static float Evaluate(float x, float y, float z) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            return std::numeric_limits<float>::quiet_NaN();
        const double fx = std::floor(static_cast<double>(x));
        const double fy = std::floor(static_cast<double>(y));
        const double fz = std::floor(static_cast<double>(z));
        const int xi = Cell(fx), yi = Cell(fy), zi = Cell(fz);
        const float xf = static_cast<float>(static_cast<double>(x) - fx);
        const float yf = static_cast<float>(static_cast<double>(y) - fy);
        const float zf = static_cast<float>(static_cast<double>(z) - fz);
        const uint8_t* p = detail::kNoiseTable.p;
        const int a = p[xi] + yi, aa = p[a] + zi, ab = p[a + 1] + zi;
        const int b = p[xi + 1] + yi, ba = p[b] + zi, bb = p[b + 1] + zi;
        const float u = Fade(xf), v = Fade(yf), w = Fade(zf);
        const auto lerp = [](float from, float to, float t) { return from + (to - from) * t; };
        return lerp(lerp(lerp(Grad(p[aa], xf, yf, zf), Grad(p[ba], xf - 1, yf, zf), u),
                         lerp(Grad(p[ab], xf, yf - 1, zf), Grad(p[bb], xf - 1, yf - 1, zf), u), v),
                    lerp(lerp(Grad(p[aa + 1], xf, yf, zf - 1), Grad(p[ba + 1], xf - 1, yf, zf - 1), u),
                         lerp(Grad(p[ab + 1], xf, yf - 1, zf - 1), Grad(p[bb + 1], xf - 1, yf - 1, zf - 1), u), v),
                    w);
    }

private:
    // fmod is exact, so the lattice wraps every 256 cells even for huge coordinates.
    static int Cell(double f) {
        const double m = std::fmod(f, 256.0);
        return static_cast<int>(m < 0.0 ? m + 256.0 : m) & 255;
    }
    static constexpr float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    static constexpr float Grad(int hash, float x, float y, float z) {
        const int h = hash & 15;
        const float u = h < 8 ? x : y;
        const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
    }
};

} // namespace Engine
