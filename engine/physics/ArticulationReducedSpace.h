#pragma once
// Up to three joint coordinates of one articulated link (positions, velocities or forces), in the
// order of the link's unlocked degrees of freedom.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

struct ArticulationReducedSpace {
    ArticulationReducedSpace() = default;
    explicit ArticulationReducedSpace(float a) : dofCount(1), _values{a, 0.0f, 0.0f} {}
    ArticulationReducedSpace(float a, float b) : dofCount(2), _values{a, b, 0.0f} {}
    ArticulationReducedSpace(float a, float b, float c) : dofCount(3), _values{a, b, c} {}

    // Number of coordinates in use, 0..3.
    int32_t dofCount = 0;

    // ArgumentOutOfRangeException ("index") outside 0..dofCount-1.
    float operator[](int32_t index) const { return _values[Checked(index)]; }
    float& operator[](int32_t index) { return _values[Checked(index)]; }

private:
    std::size_t Checked(int32_t index) const {
        if (index < 0 || index >= dofCount || index >= 3)
            throw ArgumentOutOfRangeException("index", "The index " + std::to_string(index) +
                                                           " is outside the reduced space of " +
                                                           std::to_string(dofCount) + " coordinates.");
        return static_cast<std::size_t>(index);
    }

    std::array<float, 3> _values{};
};

} // namespace Engine
