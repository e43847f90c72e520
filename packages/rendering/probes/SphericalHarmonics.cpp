/*
 * Implements the checked indexing, the element-wise arithmetic and the engine conversions over one
 * flat array of 27 floats. The bounds check sits in the mutable index operator alone; the loops go
 * straight to Values with indices that stay in range.
 */
#include "packages/rendering/probes/SphericalHarmonics.h"

#include "engine/base/Exceptions.h"

namespace Verrin::PrefabLighting {

float& SphericalHarmonics::operator[](int index) {
    if (index < 0 || index >= Count) throw Engine::IndexOutOfRangeException("Invalid index!");
    return Values[index];
}

// The cast borrows the checked overload, which only forms a reference; the value is returned by
// copy, so the const object is not written.
float SphericalHarmonics::operator[](int index) const { return const_cast<SphericalHarmonics&>(*this)[index]; }

void SphericalHarmonics::Clear() noexcept {
    for (float& value : Values) value = 0.0f;
}

void SphericalHarmonics::Multiply(const SphericalHarmonics& rhs, float lhs, SphericalHarmonics& output) noexcept {
    // Element i is read before it is overwritten and no other element is touched in that step,
    // which is why output may alias rhs.
    for (int i = 0; i < Count; ++i) output.Values[i] = rhs.Values[i] * lhs;
}

void SphericalHarmonics::Add(const SphericalHarmonics& lhs, const SphericalHarmonics& rhs, SphericalHarmonics& output) noexcept {
    for (int i = 0; i < Count; ++i) output.Values[i] = lhs.Values[i] + rhs.Values[i];
}

void SphericalHarmonics::Subtract(const SphericalHarmonics& lhs, const SphericalHarmonics& rhs, SphericalHarmonics& output) noexcept {
    for (int i = 0; i < Count; ++i) output.Values[i] = lhs.Values[i] - rhs.Values[i];
}

void SphericalHarmonics::Convert(const Engine::SphericalHarmonicsL2& probe, SphericalHarmonics& copy) noexcept {
    // Coefficient 7 of channel 1 lands at 1 * 9 + 7 = 16.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 9; ++k) copy.Values[c * 9 + k] = probe.coefficients[c][k];
}

Engine::SphericalHarmonicsL2 SphericalHarmonics::ToL2() const noexcept {
    Engine::SphericalHarmonicsL2 out;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 9; ++k) out.coefficients[c][k] = Values[c * 9 + k];
    return out;
}

bool operator==(const SphericalHarmonics& a, const SphericalHarmonics& b) noexcept {
    // Exact comparison: a NaN makes a probe unequal even to itself, while 0.0 equals -0.0.
    for (int i = 0; i < SphericalHarmonics::Count; ++i)
        if (a.Values[i] != b.Values[i]) return false;
    return true;
}

} // namespace Verrin::PrefabLighting
