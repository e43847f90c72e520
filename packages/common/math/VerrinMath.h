#pragma once
// The game's pure math functions: statistics, interpolation, angle tests, rotation dynamics,
// Catmull-Rom splines, a sphere of directions, axes and bits. Single precision unless a function
// says otherwise; angles in degrees; normalising gives the zero vector at lengths up to 1e-5.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/particles/Particle.h"
#include "packages/common/math/VerrinMathGeometry.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

struct VerrinMath : VerrinMathGeometry {
    enum class AngleMode : int32_t { Normal = 0, Vertical = 1, Horizontal = 2 };

    // Directions spread evenly over the unit sphere (a golden-angle spiral from bottom to top).
    // Starts before the first direction: MoveNext, then Current. Range-for iterates a copy, so the
    // value itself never advances.
    class SphereDirectionsIterator {
    public:
        static constexpr float sqrt5 = 2.236068f;
        static constexpr float inc = 2.3999631f; // the golden angle in radians

        explicit SphereDirectionsIterator(int32_t totalCount)
            : _totalCount(totalCount), _off(2.0f / static_cast<float>(totalCount)) {}

        bool MoveNext() noexcept {
            if (_currentCount < _totalCount) ++_currentCount;
            return _currentCount < _totalCount;
        }
        Engine::Vector3 Current() const;
        SphereDirectionsIterator GetEnumerator() const noexcept { return *this; }

        struct Sentinel {};
        class Iterator;
        Iterator begin() const;
        Sentinel end() const noexcept { return {}; }

    private:
        int32_t _totalCount;
        float _off;
        int32_t _currentCount = -1;
    };

    // Statistics and collections ---------------------------------------------------------------

    // The middle of the values in stored order (nothing is sorted): the element at n/2 for odd n,
    // the mean of the two middle elements for even n; 0 for no values.
    static float Median(std::span<const float> anArray);
    // Population standard deviation; 0 for fewer than two values. Sums run in double.
    static float StandardDeviation(std::span<const float> anArray);
    // 0 for no values. The sum runs in double.
    static float Average(std::span<const float> anArray);
    static bool IsAverageBetween(std::span<const float> anArray, float minValue, float maxValue);
    // Component-wise mean; no values give NaN components.
    static Engine::Vector3 AverageVector(std::span<const Engine::Vector3> anArray);
    // The mean position of every particle of the buffer, live or not; no particles give NaN components.
    static void ParticleVolumeAverage(std::span<const Engine::Particle> particleArray, Engine::Vector3& centerOfVolume);
    // 0 .. arraySize - 1 in random order. Throws ArgumentOutOfRangeException for a negative size.
    static std::vector<int32_t> GetRandomizedIndexArray(int32_t arraySize);
    static constexpr bool DoesCollectionContainIndex(int32_t arraySize, int32_t index) {
        return index >= 0 && index < arraySize;
    }

    // Interpolation ---------------------------------------------------------------------------

    // Unclamped lerp, then held between the two ends (in either order).
    static constexpr float Lerp(float startValue, float endValue, float ratio) {
        const float v = startValue + (endValue - startValue) * ratio;
        const float lo = startValue < endValue ? startValue : endValue;
        const float hi = startValue < endValue ? endValue : startValue;
        if (v < lo) return lo;
        if (v > hi) return hi;
        return v;
    }
    static constexpr float LerpUnclamped(float startValue, float endValue, float ratio) {
        return startValue + (endValue - startValue) * ratio;
    }
    static constexpr float LinearInterpolation(float v1, float v2, float x) { return v1 + (v2 - v1) * x; }
    // In double precision, t clamped to 0..1.
    static constexpr double Lerp(double a, double b, float t) {
        const double c = t < 0.0f ? 0.0 : (t > 1.0f ? 1.0 : static_cast<double>(t));
        return a + (b - a) * c;
    }
    static constexpr double LerpUnclamped(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
    static constexpr float BilinearInterpolation(float v1, float v2, float v3, float v4, float x, float y) {
        return LinearInterpolation(LinearInterpolation(v1, v2, x), LinearInterpolation(v3, v4, x), y);
    }
    static constexpr float TrilinearInterpolation(float v1, float v2, float v3, float v4, float v5, float v6, float v7,
                                                  float v8, float x, float y, float z) {
        return LinearInterpolation(BilinearInterpolation(v1, v2, v3, v4, x, y),
                                   BilinearInterpolation(v5, v6, v7, v8, x, y), z);
    }
    // Note the argument order: value, max, min. Clamped to 0..1.
    static float Ratio(float aValue, float maxValue, float minValue);
    static constexpr float RatioUnclamped(float aValue, float maxValue, float minValue) {
        return (aValue - minValue) / (maxValue - minValue);
    }
    // No guard: a == b gives an infinity or NaN.
    static constexpr float InverseLerpUnclamped(float a, float b, float value) { return (value - a) / (b - a); }

    // Distances and angles --------------------------------------------------------------------

    // Horizontal distance (y ignored), computed in double.
    static float PlanarDistance(Engine::Vector3 a, Engine::Vector3 b);
    static bool IsWithinDistance(Engine::Vector3 a, Engine::Vector3 b, float maxDistance);
    // Normal: the angle between a and b. Horizontal: between their projections on the ground.
    // Vertical: between their elevations (the angle each makes with the ground plane, compared
    // in one vertical plane), so a pure turn about world up reads 0. A zero-length vector (or,
    // in Horizontal mode, a vertical one) counts as angle 0.
    static bool IsWithinVectorAngle(Engine::Vector3 a, Engine::Vector3 b, float angle, AngleMode angleMode);
    // 1 for the same direction (and when either is zero), 0.5 at right angles, 0 when opposite.
    static float DirectionSimilarity(Engine::Vector3 a, Engine::Vector3 b);
    // |velocity . direction| / |direction|; 0 for a (nearly) zero direction.
    static float SpeedTowardsDirection(Engine::Vector3 velocity, Engine::Vector3 direction);
    // The angle of the turn from A to B about axis, in -180 .. 180.
    static float SignedAngle(Engine::Quaternion A, Engine::Quaternion B, Engine::Vector3 axis);
    // 0 for [315, 45), 1 for [45, 135), 2 for [135, 225), 3 for [225, 315); a negative angle has
    // 360 added once first; NaN gives -1.
    static int32_t GetQuadrant(float angle);
    static constexpr Engine::Vector2 Convert3DVto2DV(Engine::Vector3 aVec3) { return {aVec3.x, aVec3.z}; }

    // Components, rounding and bits -----------------------------------------------------------

    static float Min(float x1, float x2, float x3, float x4, float x5, float x6, float x7, float x8);
    static float Min(float x1, float x2, float x3);
    static float Max(float x1, float x2, float x3);
    static float Min(Engine::Vector3 v);
    static float Max(Engine::Vector3 v);
    static void GetMinMax(float a, float b, float& min, float& max);
    static Engine::Vector3 Abs(Engine::Vector3 v);
    // The whole number away from zero (1.2 -> 2, -1.2 -> -2); out of the int range or NaN gives INT_MIN.
    static int32_t CeilPositiveFloorNegative(float x);
    static Engine::Vector3Int CeilPositiveFloorNegative(Engine::Vector3 v);
    // Index (0 x, 1 y, 2 z) of the component with the largest magnitude; ties go to the earlier axis.
    static int32_t MaxAxis(Engine::Vector3 v);
    // sign: 1 when that component is >= 0, else -1.
    static int32_t MaxAxis(Engine::Vector3 v, int32_t& sign);
    static Engine::Vector3 MaxAxisAlignedDirection(Engine::Vector3 vector);
    static bool IsNan(Engine::Vector3 vector);
    // x modulo m with the sign of m: 0 .. m - 1 for m > 0. Throws ArgumentOutOfRangeException for m == 0.
    static int32_t Mod(int32_t x, int32_t m);
    // Bit numbers are taken modulo 32; an 8-bit mask ignores bits 8 .. 31.
    static bool GetBit(int32_t mask, int32_t bit);
    static bool GetBit(uint8_t mask, int32_t bit);
    static void SetBit(int32_t& mask, int32_t bit);
    static void SetBit(uint8_t& mask, int32_t bit);
    static void ResetBit(int32_t& mask, int32_t bit);
    static void ResetBit(uint8_t& mask, int32_t bit);
    static void SetBit(int32_t& mask, int32_t bit, bool value);
    static void SetBit(uint8_t& mask, int32_t bit, bool value);

    // Rotation dynamics -------------------------------------------------------------------------
    // These read the engine's frame delta time; a zero delta gives infinities or NaN.

    // (thisPos - lastPos) per second, turned offsetRotation degrees about world up, times scale.
    static Engine::Vector3 Velocity(Engine::Vector3 thisPos, Engine::Vector3 lastPos, float offsetRotation,
                                    float scale);
    // The vector part of the turn from lastRot to thisRot per second (not converted to an angle),
    // turned offsetRotation degrees about world up: zero below startMagnitude, faded in linearly up to
    // magnitudeThreshold, then full; times scale.
    static Engine::Vector3 Torque(Engine::Quaternion thisRot, Engine::Quaternion lastRot, float startMagnitude,
                                  float magnitudeThreshold, float offsetRotation, float scale);
    // Critically damped approach of current towards target (taken in current's hemisphere), one
    // scalar smooth-damp per component; velocity is read and then set to the step's rate of change.
    static Engine::Quaternion SmoothDamp(Engine::Quaternion current, Engine::Quaternion target,
                                         Engine::Quaternion& velocity, float smoothTime);

    // Torque that turns a rigid body towards desiredRotation: a PD controller on the rotation error
    // (frequency in Hz, damping 1 for critical), applied through the body's inertia tensor.
    static Engine::Vector3 QuaternionPDController(Engine::Quaternion currentRotation,
                                                  Engine::Vector3 currentAngularVelocity,
                                                  Engine::Quaternion inertiaTensorRotation,
                                                  Engine::Vector3 inertiaTensor, Engine::Quaternion desiredRotation,
                                                  float frequency, float damping);

    // Splines and directions ----------------------------------------------------------------------

    // Runs from p2 at t = 0 to p3 at t = 1.
    static float CatmullRom(float p1, float p2, float p3, float p4, float t);
    static Engine::Vector2 CatmullRom(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4,
                                      float t);
    static Engine::Vector3 CatmullRom(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3, Engine::Vector3 p4,
                                      float t);
    // (position, value) of the largest value on the closed spline through points, sampled
    // resolution times per segment; position is in units of the point index. (-1, 0) when no value
    // exceeds 0.
    static Engine::Vector2 CalculateCatmullRomMaxima(std::span<const float> points, int32_t resolution);
    static SphereDirectionsIterator GetOutwardSphereDirections(int32_t numDirections) {
        return SphereDirectionsIterator(numDirections);
    }

    // Debug drawing (seen only in development views) ---------------------------------------------

    // Three lines of half-length crossSize through aPosition, along world up, forward and right.
    static void DebugDrawCross(Engine::Vector3 aPosition, Engine::Color aColor, float aDuration, float crossSize);
    // The rotation's right (red), up (green) and forward (blue) axes from aPosition, each size long.
    static void DebugDrawTransform(Engine::Vector3 aPosition, Engine::Quaternion rotation, float aDuration, float size);
    // The transform's world position and rotation.
    static void DebugDrawTransform(const Engine::Transform& transform, float aDuration, float size);
};

class VerrinMath::SphereDirectionsIterator::Iterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Engine::Vector3;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(SphereDirectionsIterator e) : _e(e) { _valid = _e.MoveNext(); }
    Engine::Vector3 operator*() const { return _e.Current(); }
    Iterator& operator++() {
        _valid = _e.MoveNext();
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const noexcept { return !_valid; }

private:
    SphereDirectionsIterator _e;
    bool _valid = false;
};

inline VerrinMath::SphereDirectionsIterator::Iterator VerrinMath::SphereDirectionsIterator::begin() const {
    return Iterator(*this);
}

} // namespace Verrin::Common
