#pragma once
// Second-order spherical-harmonics lighting probe: 3 colour channels x 9 coefficients.
// Coefficient k of a channel multiplies the k-th term of
//   1, y, z, x, xy, yz, 3z^2 - 1, xz, x^2 - y^2
// (normalisation and the cosine convolution are already folded in), so Evaluate is a plain
// polynomial in the unit direction and an ambient colour c evaluates to c everywhere.
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct SphericalHarmonicsL2 {
    static constexpr int kChannels = 3;
    static constexpr int kCoefficients = 9;

    // [channel][coefficient], channel 0 red, 1 green, 2 blue.
    float coefficients[kChannels][kCoefficients] = {};

    float& operator()(int channel, int coefficient) {
        if (channel < 0 || channel >= kChannels || coefficient < 0 || coefficient >= kCoefficients) {
            throw IndexOutOfRangeException("Invalid SphericalHarmonicsL2 index!");
        }
        return coefficients[channel][coefficient];
    }
    float operator()(int channel, int coefficient) const {
        return const_cast<SphericalHarmonicsL2&>(*this)(channel, coefficient);
    }

    void Clear() { *this = SphericalHarmonicsL2(); }

    // A uniform light of the given colour from every direction.
    void AddAmbientLight(Color color) {
        coefficients[0][0] += color.r;
        coefficients[1][0] += color.g;
        coefficients[2][0] += color.b;
    }
    // Light of color * intensity arriving from direction (pointing from the surface towards
    // the light): a surface facing it evaluates to about color * intensity, one facing away
    // to about zero (the order-2 fit of the clamped cosine).
    void AddDirectionalLight(Vector3 direction, Color color, float intensity) {
        const Vector3 d = direction.normalized();
        const float basis[kCoefficients] = {
            0.25f,
            0.5f * d.y,
            0.5f * d.z,
            0.5f * d.x,
            0.9375f * d.x * d.y,
            0.9375f * d.y * d.z,
            0.078125f * (3.0f * d.z * d.z - 1.0f),
            0.9375f * d.x * d.z,
            0.234375f * (d.x * d.x - d.y * d.y),
        };
        const float channel[kChannels] = {color.r * intensity, color.g * intensity, color.b * intensity};
        for (int c = 0; c < kChannels; ++c) {
            for (int k = 0; k < kCoefficients; ++k) coefficients[c][k] += channel[c] * basis[k];
        }
    }

    // The lighting seen by a surface whose normal is direction (normalised here); alpha 1.
    Color Evaluate(Vector3 direction) const {
        const Vector3 n = direction.normalized();
        const float terms[kCoefficients] = {
            1.0f, n.y, n.z, n.x, n.x * n.y, n.y * n.z, 3.0f * n.z * n.z - 1.0f, n.x * n.z, n.x * n.x - n.y * n.y,
        };
        float out[kChannels] = {};
        for (int c = 0; c < kChannels; ++c) {
            for (int k = 0; k < kCoefficients; ++k) out[c] += coefficients[c][k] * terms[k];
        }
        return {out[0], out[1], out[2], 1.0f};
    }

    friend SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) {
        SphericalHarmonicsL2 r = a;
        for (int c = 0; c < kChannels; ++c) {
            for (int k = 0; k < kCoefficients; ++k) r.coefficients[c][k] += b.coefficients[c][k];
        }
        return r;
    }
    friend SphericalHarmonicsL2 operator-(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) {
        return a + b * -1.0f;
    }
    friend SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& a, float s) {
        SphericalHarmonicsL2 r = a;
        for (auto& channel : r.coefficients) {
            for (float& v : channel) v *= s;
        }
        return r;
    }
    friend SphericalHarmonicsL2 operator*(float s, const SphericalHarmonicsL2& a) { return a * s; }
    SphericalHarmonicsL2& operator+=(const SphericalHarmonicsL2& o) { return *this = *this + o; }
    SphericalHarmonicsL2& operator*=(float s) { return *this = *this * s; }

    friend bool operator==(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) {
        for (int c = 0; c < kChannels; ++c) {
            for (int k = 0; k < kCoefficients; ++k) {
                if (a.coefficients[c][k] != b.coefficients[c][k]) return false;
            }
        }
        return true;
    }
};

} // namespace Engine
