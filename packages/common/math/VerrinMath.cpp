/*
 * Numeric helpers for statistics, distances and angles, components and bits, rotation dynamics,
 * splines and debug lines. Apart from the sphere iterator's counter, state that must last between
 * calls belongs to the caller, such as the velocity SmoothDamp rewrites. Velocity, Torque and
 * SmoothDamp divide by the engine's frame time and so need a non-zero step. The vector versions of
 * CatmullRom and CeilPositiveFloorNegative work through the scalar ones, one component at a time.
 */
#include "packages/common/math/VerrinMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/base/Exceptions.h"
#include "engine/core/RandomGenerator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verrin::Common {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

static_assert(Mathf::Rad2Deg == 57.29578f, "angle tests rely on the engine's degree factor");

namespace {

float SinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float CosF(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

// Summed in double so that small values are not lost beside a large sum: in float 16777216 + 1
// stays 16777216.
double SumInDouble(std::span<const float> values) {
    double sum = 0.0;
    for (float v : values) sum += v;
    return sum;
}

// Masking to the low five bits keeps the shift defined for every int: 33 gives bit 1 and -1 gives
// bit 31.
uint32_t BitOf(int32_t bit) { return 1u << (static_cast<uint32_t>(bit) & 31u); }

} // namespace

// Heights climb by _off from half a step above -1, while the angle about the y axis grows by inc
// per step. With _off = 0.5, counts 0 to 3 give y = -0.75, -0.25, 0.25 and 0.75. The radius r at
// that height makes the direction unit length, which needs y to stay within -1..1.
Vector3 VerrinMath::SphereDirectionsIterator::Current() const {
    const float i = static_cast<float>(_currentCount);
    const float y = i * _off - 1.0f + _off / 2.0f;
    const float r = std::sqrt(1.0f - y * y);
    const float phi = i * inc;
    return {CosF(phi) * r, y, SinF(phi) * r};
}

// Statistics ------------------------------------------------------------------------------------

float VerrinMath::Median(std::span<const float> anArray) {
    // Reads the middle by position and does not sort, so the values must come in order: 1, 2, 4, 8
    // gives (2 + 4) / 2 = 3.
    const std::size_t n = anArray.size();
    if (n == 0) return 0.0f;
    if (n % 2 == 1) return anArray[n / 2];
    return (anArray[n / 2 - 1] + anArray[n / 2]) / 2.0f;
}

float VerrinMath::StandardDeviation(std::span<const float> anArray) {
    // The population form, divided by n and not n - 1: 2, 4, 4, 4, 5, 5, 7, 9 has mean 5 and
    // squares summing to 32, so the result is the root of 32 / 8, which is 2. A single value has
    // no spread and gives 0.
    if (anArray.size() < 2) return 0.0f;
    const double count = static_cast<double>(anArray.size());
    const float mean = static_cast<float>(SumInDouble(anArray) / count);
    double squares = 0.0;
    for (float v : anArray) {
        const float d = v - mean;
        squares += d * d;
    }
    return std::sqrt(static_cast<float>(squares) / static_cast<float>(anArray.size()));
}

float VerrinMath::Average(std::span<const float> anArray) {
    if (anArray.empty()) return 0.0f;
    return static_cast<float>(SumInDouble(anArray) / static_cast<double>(anArray.size()));
}

bool VerrinMath::IsAverageBetween(std::span<const float> anArray, float minValue, float maxValue) {
    // An empty span counts as average 0, so it passes when 0 lies between the limits. Both limits
    // are included.
    const float average = Average(anArray);
    return minValue <= average && average <= maxValue;
}

Vector3 VerrinMath::AverageVector(std::span<const Vector3> anArray) {
    // Unlike Average, the count is not tested for zero, so at least one vector is required.
    Vector3 sum;
    for (const Vector3& v : anArray) sum += v;
    return sum / static_cast<float>(anArray.size());
}

void VerrinMath::ParticleVolumeAverage(std::span<const Engine::Particle> particleArray, Vector3& centerOfVolume) {
    Vector3 sum;
    for (const Engine::Particle& p : particleArray) sum += p.position;
    centerOfVolume = sum / static_cast<float>(particleArray.size());
}

std::vector<int32_t> VerrinMath::GetRandomizedIndexArray(int32_t arraySize) {
    if (arraySize < 0) throw Engine::ArgumentOutOfRangeException("arraySize", "The size must not be negative.");
    // Each index gets a random key, and sorting by key shuffles the indices: keys 70, 10, 40 give
    // the order 1, 2, 0. Every index from 0 to arraySize - 1 appears once, and size 0 gives an
    // empty result.
    Engine::RandomGenerator random;
    std::vector<std::pair<int32_t, int32_t>> keyed; // (key, index)
    keyed.reserve(static_cast<std::size_t>(arraySize));
    for (int32_t i = 0; i < arraySize; ++i) keyed.emplace_back(random.NextInt(), i);
    // Stable, so indices that drew equal keys stay in ascending order and the result depends on
    // the keys alone.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> indices;
    indices.reserve(keyed.size());
    for (const auto& entry : keyed) indices.push_back(entry.second);
    return indices;
}

// Interpolation ---------------------------------------------------------------------------------

float VerrinMath::Ratio(float aValue, float maxValue, float minValue) {
    // The maximum comes before the minimum in the parameter list: Ratio(5, 10, 0) is 0.5. The two
    // must differ, as their difference is the divisor.
    return Mathf::Clamp01((aValue - minValue) / (maxValue - minValue));
}

// Distances and angles -----------------------------------------------------------------------------

float VerrinMath::PlanarDistance(Vector3 a, Vector3 b) {
    // Height is ignored. Widening before the subtraction keeps the difference and its squares from
    // being rounded or overflowing as floats.
    const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    const double dz = static_cast<double>(a.z) - static_cast<double>(b.z);
    return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}

bool VerrinMath::IsWithinDistance(Vector3 a, Vector3 b, float maxDistance) {
    // Squares are compared to avoid a root, so a point exactly at maxDistance counts as within and
    // the sign of maxDistance has no effect.
    return (a - b).sqrMagnitude() <= maxDistance * maxDistance;
}

bool VerrinMath::IsWithinVectorAngle(Vector3 a, Vector3 b, float angle, AngleMode angleMode) {
    switch (angleMode) {
        case AngleMode::Horizontal:
            // Without y, only the headings are compared; a and b are copies, so the caller's
            // vectors stay as they were.
            a.y = 0.0f;
            b.y = 0.0f;
            break;
        case AngleMode::Vertical: {
            // Both turned into one vertical plane, keeping each one's elevation.
            const float ha = std::sqrt(a.x * a.x + a.z * a.z);
            const float hb = std::sqrt(b.x * b.x + b.z * b.z);
            // The horizontal length becomes x, so the heading drops out: (3, 5, 4) turns into (5,
            // 5, 0), an elevation of 45 degrees. Two vectors with opposite headings but equal
            // elevation then have an angle of 0.
            a = {ha, a.y, 0.0f};
            b = {hb, b.y, 0.0f};
            break;
        }
        case AngleMode::Normal:
            break;
    }
    return Vector3::Angle(a, b) <= angle;
}

// Maps the angle linearly: 1 for the same direction, 0.5 at a right angle and 0 for opposite
// directions.
float VerrinMath::DirectionSimilarity(Vector3 a, Vector3 b) { return 1.0f - Vector3::Angle(a, b) / 180.0f; }

float VerrinMath::SpeedTowardsDirection(Vector3 velocity, Vector3 direction) {
    if (direction.sqrMagnitude() < Mathf::Epsilon) return 0.0f;
    // Dividing by the length makes the result independent of how long direction is. The sign is
    // dropped, so moving against the direction counts too: velocity (3, 0, 0) along (-2, 0, 0)
    // gives 6 / 2 = 3.
    return std::fabs(Vector3::Dot(velocity, direction)) / direction.magnitude();
}

float VerrinMath::SignedAngle(Quaternion A, Quaternion B, Vector3 axis) {
    // The turn that takes A to B. Its whole angle is measured, not just the part about axis; axis
    // only decides the sign.
    const Quaternion delta = B * Quaternion::Inverse(A);
    float angle = 0.0f;
    Vector3 turnAxis;
    delta.ToAngleAxis(angle, turnAxis);
    if (Vector3::Angle(axis, turnAxis) > 90.0f) angle = -angle;
    // Wraps into 0..360 first and then into the half turn either side of zero: 270 becomes -90,
    // and -90 goes through 270 back to -90, while 180 stays positive.
    angle = Mathf::Repeat(angle, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    return angle;
}

int32_t VerrinMath::GetQuadrant(float angle) {
    if (std::isnan(angle)) return -1;
    // The quarters are centred on 0, 90, 180 and 270 degrees, so -30 becomes 330 and falls in
    // quadrant 0. One turn at most is added, so the angle should lie within -360..360.
    if (angle < 0.0f) angle += 360.0f;
    if (angle >= 315.0f || angle < 45.0f) return 0;
    if (angle < 135.0f) return 1;
    if (angle < 225.0f) return 2;
    return 3;
}

// Components, rounding and bits ------------------------------------------------------------------------

float VerrinMath::Min(float x1, float x2, float x3, float x4, float x5, float x6, float x7, float x8) {
    return Mathf::Min(Mathf::Min(Mathf::Min(x1, x2), Mathf::Min(x3, x4)),
                      Mathf::Min(Mathf::Min(x5, x6), Mathf::Min(x7, x8)));
}

float VerrinMath::Min(float x1, float x2, float x3) { return Mathf::Min(Mathf::Min(x1, x2), x3); }
float VerrinMath::Max(float x1, float x2, float x3) { return Mathf::Max(Mathf::Max(x1, x2), x3); }
float VerrinMath::Min(Vector3 v) { return Min(v.x, v.y, v.z); }
float VerrinMath::Max(Vector3 v) { return Max(v.x, v.y, v.z); }

void VerrinMath::GetMinMax(float a, float b, float& min, float& max) {
    // a and b are copies, so min and max may refer to the very variables passed in. If either
    // value is NaN the test is false and the order is kept.
    if (a > b) {
        min = b;
        max = a;
    } else {
        min = a;
        max = b;
    }
}

Vector3 VerrinMath::Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

int32_t VerrinMath::CeilPositiveFloorNegative(float x) {
    // Rounds away from zero by working on the magnitude and putting the sign back: 1.2 gives 2,
    // -1.2 gives -2, and whole numbers stay as they are.
    return Mathf::CastToInt(Mathf::Sign(x) * std::ceil(std::fabs(x)));
}

Engine::Vector3Int VerrinMath::CeilPositiveFloorNegative(Vector3 v) {
    return {CeilPositiveFloorNegative(v.x), CeilPositiveFloorNegative(v.y), CeilPositiveFloorNegative(v.z)};
}

int32_t VerrinMath::MaxAxis(Vector3 v) {
    // Strict comparisons let the earlier axis win a tie: (2, -2, 1) gives 0, and so does the zero
    // vector.
    int32_t axis = 0;
    float best = std::fabs(v.x);
    if (std::fabs(v.y) > best) {
        axis = 1;
        best = std::fabs(v.y);
    }
    if (std::fabs(v.z) > best) axis = 2;
    return axis;
}

int32_t VerrinMath::MaxAxis(Vector3 v, int32_t& sign) {
    const int32_t axis = MaxAxis(v);
    // Zero counts as positive, so the zero vector gives axis 0 with sign 1.
    sign = v[axis] >= 0.0f ? 1 : -1;
    return axis;
}

Vector3 VerrinMath::MaxAxisAlignedDirection(Vector3 vector) {
    int32_t sign = 1;
    const int32_t axis = MaxAxis(vector, sign);
    Vector3 direction;
    // One component is set to 1 or -1: (1, -5, 2) gives (0, -1, 0). The zero vector gives (1, 0,
    // 0), so a unit direction comes back even then.
    direction[axis] = static_cast<float>(sign);
    return direction;
}

bool VerrinMath::IsNan(Vector3 vector) { return std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z); }

int32_t VerrinMath::Mod(int32_t x, int32_t m) {
    if (m == 0) throw Engine::ArgumentOutOfRangeException("m", "The modulus must not be zero.");
    // Widened so that neither x % m nor the added m can overflow.
    const int64_t wide = static_cast<int64_t>(m);
    // C++ remainders take the sign of x; adding m and reducing again gives the result the sign of
    // m. For Mod(-1, 5) this is -1, then 4, then 4, and Mod(7, -5) gives 2, then -3, then -3.
    return static_cast<int32_t>((static_cast<int64_t>(x) % wide + wide) % wide);
}

bool VerrinMath::GetBit(int32_t mask, int32_t bit) { return (static_cast<uint32_t>(mask) & BitOf(bit)) != 0; }
// Bits 8 to 31 read as false for a byte, but the bit number wraps at 32, so 32 reads bit 0.
bool VerrinMath::GetBit(uint8_t mask, int32_t bit) { return (static_cast<uint32_t>(mask) & BitOf(bit)) != 0; }

void VerrinMath::SetBit(int32_t& mask, int32_t bit) {
    // Done in unsigned so that bit 31, the sign bit, can be set like the others.
    mask = static_cast<int32_t>(static_cast<uint32_t>(mask) | BitOf(bit));
}
void VerrinMath::SetBit(uint8_t& mask, int32_t bit) {
    // A bit from 8 to 31 is cut off here and leaves the byte unchanged.
    mask = static_cast<uint8_t>((static_cast<uint32_t>(mask) | BitOf(bit)) & 0xFFu);
}
void VerrinMath::ResetBit(int32_t& mask, int32_t bit) {
    mask = static_cast<int32_t>(static_cast<uint32_t>(mask) & ~BitOf(bit));
}
void VerrinMath::ResetBit(uint8_t& mask, int32_t bit) {
    mask = static_cast<uint8_t>((static_cast<uint32_t>(mask) & ~BitOf(bit)) & 0xFFu);
}
void VerrinMath::SetBit(int32_t& mask, int32_t bit, bool value) {
    if (value) {
        SetBit(mask, bit);
    } else {
        ResetBit(mask, bit);
    }
}
void VerrinMath::SetBit(uint8_t& mask, int32_t bit, bool value) {
    if (value) {
        SetBit(mask, bit);
    } else {
        ResetBit(mask, bit);
    }
}

// Rotation dynamics --------------------------------------------------------------------------------------

Vector3 VerrinMath::Velocity(Vector3 thisPos, Vector3 lastPos, float offsetRotation, float scale) {
    // The displacement is turned by offsetRotation degrees about world up before it becomes a
    // rate: 0.1 units in a step of 0.02 s is 5 units per second, then times scale.
    const Vector3 turned = Quaternion::AngleAxis(offsetRotation, Vector3::up()) * (thisPos - lastPos);
    return turned / Engine::Time::deltaTime() * scale;
}

Vector3 VerrinMath::Torque(Quaternion thisRot, Quaternion lastRot, float startMagnitude, float magnitudeThreshold,
                           float offsetRotation, float scale) {
    const Quaternion delta = thisRot * Quaternion::Inverse(lastRot);
    // The vector part of a unit quaternion is the axis times the sine of half the angle, so for
    // small turns v is about half the angular velocity in radians per second. Both magnitude
    // limits are measured on this scale, before scale is applied.
    Vector3 v = Vector3(delta.x, delta.y, delta.z) / Engine::Time::deltaTime();
    v = Quaternion::AngleAxis(offsetRotation, Vector3::up()) * v;
    const float m = v.magnitude();
    if (m < startMagnitude) return Vector3::zero();
    // Ramps from nothing at startMagnitude to full strength at magnitudeThreshold, so there is no
    // jump at either end: with limits 1 and 3, m = 2 gives half. If the threshold is not above the
    // start this branch cannot be reached, so the divisor is not zero.
    if (m < magnitudeThreshold) return v * ((m - startMagnitude) / (magnitudeThreshold - startMagnitude)) * scale;
    return v * scale;
}

Quaternion VerrinMath::SmoothDamp(Quaternion current, Quaternion target, Quaternion& velocity, float smoothTime) {
    const float dt = Engine::Time::deltaTime();
    // q and -q are the same rotation, but damping works on raw components. Flipping the target to
    // the current one's side makes them take the short way.
    const float s = Quaternion::Dot(current, target) > 0.0f ? 1.0f : -1.0f;
    target = {target.x * s, target.y * s, target.z * s, target.w * s};
    constexpr float kNoLimit = Mathf::Infinity;
    const Engine::Vector4 damped{Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, kNoLimit, dt),
                                 Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, kNoLimit, dt),
                                 Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, kNoLimit, dt),
                                 Mathf::SmoothDamp(current.w, target.w, velocity.w, smoothTime, kNoLimit, dt)};
    // Components damped one by one leave unit length, so the result must be scaled back before it
    // is used as a rotation.
    const Engine::Vector4 n = damped.normalized(); // zero at lengths up to 1e-5
    const Quaternion result{n.x, n.y, n.z, n.w};
    // Replaces the velocity with the step really taken, including the normalization, so the next
    // call continues from what was returned. Keep one velocity for each smoothed rotation and pass
    // it back every frame.
    velocity = {(result.x - current.x) / dt, (result.y - current.y) / dt, (result.z - current.z) / dt,
                (result.w - current.w) / dt};
    return result;
}

Vector3 VerrinMath::QuaternionPDController(Quaternion currentRotation, Vector3 currentAngularVelocity,
                                           Quaternion inertiaTensorRotation, Vector3 inertiaTensor,
                                           Quaternion desiredRotation, float frequency, float damping) {
    // The spring gain grows with the square of the frequency and the damping gain linearly:
    // frequency 2 and damping 1 give kp = 144 * 0.25 = 36 and kd = 9.
    const float kp = (6.0f * frequency) * (6.0f * frequency) * 0.25f;
    const float kd = 4.5f * frequency * damping;

    Quaternion q = desiredRotation * Quaternion::Inverse(currentRotation);
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w}; // the shorter way round
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    axis.Normalize();
    axis *= 0.017453292f; // angle stays in degrees: axis * angle is the rotation vector in radians

    // Spring towards the desired rotation minus a brake on the current spin, as an angular
    // acceleration in world space.
    const Vector3 pd = kp * axis * angle - kd * currentAngularVelocity;
    // The principal axes of the inertia tensor in world space: the body's rotation applied after the
    // tensor's own rotation in body space.
    const Quaternion principal = currentRotation * inertiaTensorRotation;
    // inertiaTensor holds one moment for each principal axis, so the acceleration is first turned
    // into those axes: local (4, 4, 4) with moments (1, 2, 3) gives (4, 8, 12). The next line
    // turns the torque back to world space.
    const Vector3 local = Vector3::Scale(inertiaTensor, Quaternion::Inverse(principal) * pd);
    return principal * local;
}

// Splines ----------------------------------------------------------------------------------------------------

float VerrinMath::CatmullRom(float p1, float p2, float p3, float p4, float t) {
    // The curve runs from p2 at t = 0 to p3 at t = 1; p1 and p4 only shape its slope. It can
    // overshoot: 0, 1, 1, 0 at t = 0.5 gives 0.5 * (2 + 0.5 - 0.25) = 1.125.
    const float t2 = t * t;
    const float t3 = static_cast<float>(std::pow(static_cast<double>(t), 3.0));
    return 0.5f * (2.0f * p2 + (p3 - p1) * t + (2.0f * p1 - 5.0f * p2 + 4.0f * p3 - p4) * t2 +
                   (3.0f * p2 - p1 - 3.0f * p3 + p4) * t3);
}

Vector2 VerrinMath::CatmullRom(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, float t) {
    return {CatmullRom(p1.x, p2.x, p3.x, p4.x, t), CatmullRom(p1.y, p2.y, p3.y, p4.y, t)};
}

Vector3 VerrinMath::CatmullRom(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    return {CatmullRom(p1.x, p2.x, p3.x, p4.x, t), CatmullRom(p1.y, p2.y, p3.y, p4.y, t),
            CatmullRom(p1.z, p2.z, p3.z, p4.z, t)};
}

Vector2 VerrinMath::CalculateCatmullRomMaxima(std::span<const float> points, int32_t resolution) {
    // Finds the highest point of the closed curve and returns (position, value). Only values above
    // 0 count, so an empty span or one without a positive sample gives (-1, 0). Points 0, 1, 1, 0
    // at resolution 2 give (1.5, 1.125). Equal peaks keep the one found first.
    float best = 0.0f;
    float bestPosition = -1.0f;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (resolution >= 2) {
            // Starts at 1 and stops short of resolution because both ends of a segment are points,
            // which are tested on their own below. A resolution under 2 leaves just those points.
            for (int32_t j = 1; j < resolution; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(resolution);
                const float sample =
                    CatmullRom(points[i], points[(i + 1) % n], points[(i + 2) % n], points[(i + 3) % n], t);
                if (sample > best) {
                    best = sample;
                    bestPosition = static_cast<float>(i + 1) + t; // the segment runs from point i + 1 to i + 2
                }
            }
        }
        if (points[i] > best) {
            best = points[i];
            bestPosition = static_cast<float>(i);
        }
    }
    return {bestPosition, best};
}

// Debug drawing ----------------------------------------------------------------------------------------------

void VerrinMath::DebugDrawCross(Vector3 aPosition, Engine::Color aColor, float aDuration, float crossSize) {
    // Each line reaches crossSize to both sides, so its full length is twice that.
    for (const Vector3 axis : {Vector3::up(), Vector3::forward(), Vector3::right()}) {
        Engine::Debug::DrawLine(aPosition - axis * crossSize, aPosition + axis * crossSize, aColor, aDuration);
    }
}

void VerrinMath::DebugDrawTransform(Vector3 aPosition, Quaternion rotation, float aDuration, float size) {
    // Red, green and blue stand for the rotated x, y and z axes, each drawn from the position
    // outwards with length size.
    Engine::Debug::DrawLine(aPosition, aPosition + rotation * Vector3::right() * size, Engine::Color::red(), aDuration);
    Engine::Debug::DrawLine(aPosition, aPosition + rotation * Vector3::up() * size, Engine::Color::green(), aDuration);
    Engine::Debug::DrawLine(aPosition, aPosition + rotation * Vector3::forward() * size, Engine::Color::blue(),
                            aDuration);
}

void VerrinMath::DebugDrawTransform(const Engine::Transform& transform, float aDuration, float size) {
    DebugDrawTransform(transform.position(), transform.rotation(), aDuration, size);
}

} // namespace Verrin::Common
