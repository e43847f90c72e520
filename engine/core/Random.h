#pragma once
// The engine's one global random generator (xorshift128). Main thread only: it keeps no lock.
//
// Its whole state is a copyable value, so callers can save it, draw, and put it back (RandomScope),
// and re-seeding from a 32-bit seed gives the same sequence on every machine.
//
// Draws:
//   value()              float in [0, 1], both ends reachable
//   Range(float, float)  float between the bounds, both included (bounds in either order)
//   Range(int, int)      int in [min, max); min when the bounds are equal (no draw is made then);
//                        with max < min the draw lies in [max, min)
//   Int32()              any 32-bit value, all 2^32 equally likely
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Random {
public:
    // The full generator state. All zero is the one invalid state; InitState never produces it and
    // SetState refuses it.
    struct State {
        uint32_t s0 = 0;
        uint32_t s1 = 0;
        uint32_t s2 = 0;
        uint32_t s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // The state that seed gives; the same on every machine.
    static State StateFromSeed(int32_t seed) noexcept;
    // One xorshift128 step on a state: advances it and returns the next 32 random bits.
    static uint32_t Step(State& state) noexcept;
    // Maps 32 random bits to [0, 1]: the top 23 bits over 2^23 - 1, so 0 and 1 are both reachable.
    static float ToUnitFloat(uint32_t bits) noexcept;
    // Maps 32 random bits to [min, max) (or [max, min) when max < min); min when equal.
    static int32_t ToRange(uint32_t bits, int32_t min, int32_t max) noexcept;

    static void InitState(int32_t seed) noexcept;
    static State state() noexcept;
    // Throws ArgumentException for the all-zero state, which would only ever yield zeros.
    static void SetState(const State& state);

    static float value() noexcept;
    static float Range(float min, float max) noexcept;
    static int32_t Range(int32_t min, int32_t max) noexcept;
    static int32_t Int32() noexcept;
    static uint32_t NextUInt() noexcept;

    // A point inside (or on) the unit sphere, uniform by volume.
    static Vector3 insideUnitSphere() noexcept;
    // A point on the unit sphere, uniform by area.
    static Vector3 onUnitSphere() noexcept;
    // A point inside (or on) the unit circle, uniform by area.
    static Vector2 insideUnitCircle() noexcept;
    // A random rotation; cheap, not uniform over all rotations.
    static Quaternion rotation() noexcept;
    // A random rotation, uniform over all rotations.
    static Quaternion rotationUniform() noexcept;

    // A colour from HSV ranges (each drawn uniformly between its bounds, both included), alpha as given.
    static Color ColorHSV() noexcept;
    static Color ColorHSV(float hueMin, float hueMax) noexcept;
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) noexcept;
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax) noexcept;
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax) noexcept;

    // The generator a process starts with: StateFromSeed(kDefaultSeed).
    static constexpr int32_t kDefaultSeed = 0;
};

} // namespace Engine
