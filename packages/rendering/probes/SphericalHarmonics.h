#pragma once
// Second-order spherical-harmonic lighting as 27 floats: flat index = channel * 9 + coefficient
// (channel 0 red, 1 green, 2 blue), the coefficients in the engine's order (SphericalHarmonicsL2.h), so
// Convert and ToL2 copy one to one. A plain value, so probe grids are contiguous arrays.
//
// The element-wise operations write into a caller-supplied output, which may be one of the inputs, so
// the samplers blend without making probes.
#include "engine/math/SphericalHarmonicsL2.h"

namespace Verrin::PrefabLighting {

struct SphericalHarmonics {
    static constexpr int Count = 27;

    float Values[Count] = {};

    // IndexOutOfRangeException "Invalid index!" outside 0..26.
    float& operator[](int index);
    float operator[](int index) const;
    // Coefficient `coefficient` of channel `rgb`: the flat index coefficient + rgb * 9, checked as above.
    float& operator()(int rgb, int coefficient) { return (*this)[coefficient + rgb * 9]; }
    float operator()(int rgb, int coefficient) const { return (*this)[coefficient + rgb * 9]; }

    void Clear() noexcept;

    // output[i] = rhs[i] * lhs.
    static void Multiply(const SphericalHarmonics& rhs, float lhs, SphericalHarmonics& output) noexcept;
    static void Add(const SphericalHarmonics& lhs, const SphericalHarmonics& rhs, SphericalHarmonics& output) noexcept;
    // output[i] = lhs[i] - rhs[i].
    static void Subtract(const SphericalHarmonics& lhs, const SphericalHarmonics& rhs, SphericalHarmonics& output) noexcept;
    static void Convert(const Engine::SphericalHarmonicsL2& probe, SphericalHarmonics& copy) noexcept;
    Engine::SphericalHarmonicsL2 ToL2() const noexcept;

    friend bool operator==(const SphericalHarmonics& a, const SphericalHarmonics& b) noexcept;
};

} // namespace Verrin::PrefabLighting
