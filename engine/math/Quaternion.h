#pragma once
// Rotation quaternion stored x, y, z, w; identity (0, 0, 0, 1). a * b applies b first,
// then a. Euler angles are degrees applied z, then x, then y (q = y * x * z).
// A default-constructed value is all zeros, not the identity.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeException("Invalid Quaternion index!");
        }
    }
    float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    // Hamilton product: rotates by b, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (rotation-matrix form; the sums run in double and round once).
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        const double vx = v.x, vy = v.y, vz = v.z;
        return {static_cast<float>((1.0 - (double(yy) + zz)) * vx + (double(xy) - wz) * vy + (double(xz) + wy) * vz),
                static_cast<float>((double(xy) + wz) * vx + (1.0 - (double(xx) + zz)) * vy + (double(yz) - wx) * vz),
                static_cast<float>((double(xz) - wy) * vx + (double(yz) + wx) * vy + (1.0 - (double(xx) + yy)) * vz)};
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }

    // Same rotation within the dot tolerance; q and -q compare unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return Dot(a, b) > 1.0f - kEpsilon || a.ExactlyEquals(b);
    }
    constexpr bool ExactlyEquals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b) {
        float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }

    static constexpr Quaternion Conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // The true inverse, conjugate / |q|^2, so a non-unit q times its inverse is the
    // identity. The zero quaternion has no inverse and gives zero.
    static constexpr Quaternion Inverse(Quaternion q) {
        const float n = Dot(q, q);
        if (n == 0.0f) return {};
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }

    // Unit length; a zero quaternion becomes the identity.
    static Quaternion Normalize(Quaternion q) {
        const float mag = std::sqrt(Dot(q, q));
        if (mag < Mathf::Epsilon) return identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // angle in degrees about axis; a zero axis gives the identity.
    static Quaternion AngleAxis(float angle, Vector3 axis) {
        const Vector3 n = axis.normalized();
        if (n.sqrMagnitude() == 0.0f) return identity();
        const double half = static_cast<double>(angle) * (3.14159265358979323846 / 360.0);
        const double s = std::sin(half);
        return {static_cast<float>(n.x * s), static_cast<float>(n.y * s), static_cast<float>(n.z * s),
                static_cast<float>(std::cos(half))};
    }
    // Angle in degrees, 0..360 (a q with negative w gives more than 180); the axis is
    // (1, 0, 0) when the angle is 0 or 360.
    void ToAngleAxis(float& angle, Vector3& axis) const {
        const Quaternion q = normalized();
        const double w_ = Mathf::Clamp(q.w, -1.0f, 1.0f);
        angle = static_cast<float>(2.0 * std::acos(w_) * (180.0 / 3.14159265358979323846));
        const double s = std::sqrt(1.0 - w_ * w_);
        if (s > 1e-6) {
            axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
        } else {
            axis = Vector3::right();
        }
    }

    static Quaternion Euler(float x, float y, float z) {
        constexpr double k = 3.14159265358979323846 / 360.0;
        const double sx = std::sin(x * k), cx = std::cos(x * k);
        const double sy = std::sin(y * k), cy = std::cos(y * k);
        const double sz = std::sin(z * k), cz = std::cos(z * k);
        return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
                static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
    }
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Degrees, each in [0, 360). At x = +-90 the z turn is folded into y (z reads 0).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }

    // Shortest turn taking fromDirection onto toDirection; identity when either is zero.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // Forward along forward, up as close to upwards as possible. A zero forward gives the
    // identity; an upwards parallel to forward falls back to the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());

    // Shortest-path spherical interpolation; t clamped to 0..1 for Slerp.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation on the shorter path; t clamped for Lerp.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
        if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, t); }
    // Turns from towards to by at most maxDegreesDelta (a negative value turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
        const float angle = Angle(from, to);
        if (angle == 0.0f || (maxDegreesDelta >= 0.0f && maxDegreesDelta >= angle)) return to;
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }

    std::string ToString() const {
        char buf[128];
        std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
        return buf;
    }

    // Unit quaternion of the rotation matrix with the given orthonormal columns.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);
};

inline Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n == 0.0) return Vector3::zero();
    qx /= n; qy /= n; qz /= n; qw /= n;
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double sinX = std::fmax(-1.0, std::fmin(1.0, 2.0 * (qw * qx - qy * qz)));
    double ex, ey, ez;
    if (std::fabs(sinX) > 0.9999999) {
        ex = std::asin(sinX);
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    auto wrap = [](double radians) {
        double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
        if (d < 0.0) d += 360.0;
        float f = static_cast<float>(d);
        return f >= 360.0f ? 0.0f : f;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

inline Quaternion Quaternion::FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

inline Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 f = fromDirection.normalized();
    const Vector3 t = toDirection.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    const double d = static_cast<double>(f.x) * t.x + static_cast<double>(f.y) * t.y + static_cast<double>(f.z) * t.z;
    if (d >= 1.0 - 1e-7) return identity();
    if (d <= -1.0 + 1e-7) {
        // Half turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(f, std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(f, t);
    return Normalize({c.x, c.y, c.z, static_cast<float>(1.0 + d)});
}

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() <= 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z +
                 static_cast<double>(a.w) * b.w;
    if (dot < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    double wa, wb;
    if (dot > 0.9999) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize({static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                      static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)});
}

// True when no component is NaN or infinite.
inline bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace Engine
