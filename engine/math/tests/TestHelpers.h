/*
 * Supplies the tolerant comparisons for the math tests, returning assertion results whose failure
 * text shows both operands. Near measures distance between vectors, and SameRotation the angle
 * between rotations.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine::Testing {

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-5f) {
    // The tolerance limits the length of the difference, not each component. A NaN fails.
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString() << " (tol " << tol << ")";
}

// Same rotation (q and -q alike) within tolDegrees.
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolDegrees = 0.01f) {
    // 2 atan2(|a - b|, |a + b|) on unit quaternions, with the sign of b matched to a.
    const double na = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w);
    // Dividing by the lengths lets non-unit input be compared; a zero quaternion produces NaN and
    // is reported as a failure.
    const double nb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w);
    const double qa[4] = {a.x / na, a.y / na, a.z / na, a.w / na};
    double qb[4] = {b.x / nb, b.y / nb, b.z / nb, b.w / nb};
    // A negative dot product means the two lie in opposite halves, so flipping one measures the
    // shorter way.
    if (qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3] < 0.0) {
        for (double& c : qb) c = -c;
    }
    double diff = 0.0, sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        diff += (qa[i] - qb[i]) * (qa[i] - qb[i]);
        sum += (qa[i] + qb[i]) * (qa[i] + qb[i]);
    }
    // Twice the atan2 is the angle between the quaternions, and the rotation angle is twice that,
    // then converted to degrees. Unlike acos of the dot product, this stays accurate for tiny
    // angles.
    const double angle = 4.0 * std::atan2(std::sqrt(diff), std::sqrt(sum)) * 57.29577951308232;
    if (angle <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString() << " differ by " << angle << " deg";
}

} // namespace Engine::Testing
