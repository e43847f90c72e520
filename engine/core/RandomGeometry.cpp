// The vector, rotation and colour draws of the global generator. Each draws a fixed number of values,
// so seeded sequences stay aligned whatever the results.
#include <cmath>

#include "engine/core/Random.h"

namespace Engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

// A uniform height z with a uniform angle covers the sphere's surface evenly, since slices of
// equal height have equal area. For z = 0.6 the ring radius r is 0.8. The fmax keeps the root real
// if rounding takes 1 - z * z below zero.
Vector3 Random::onUnitSphere() noexcept {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * kTwoPi;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() noexcept {
    const Vector3 direction = onUnitSphere();
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw of
    // 0.125 gives radius 0.5, which encloses one eighth of the ball.
    const float radius = std::cbrt(value());
    return {direction.x * radius, direction.y * radius, direction.z * radius};
}

Vector2 Random::insideUnitCircle() noexcept {
    const float angle = value() * kTwoPi;
    // Area grows with the square of the radius, so a draw of 0.25 gives radius 0.5, which encloses
    // a quarter of the disc.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion Random::rotation() noexcept {
    Quaternion q(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Too short to divide by; the four draws are already spent, so the sequence stays aligned.
    if (length < 1e-5f) return Quaternion::identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Random::rotationUniform() noexcept {
    // Three uniform values map to a rotation uniform over all rotations (subgroup algorithm).
    const float u1 = value();
    const float a = value() * kTwoPi;
    const float b = value() * kTwoPi;
    // The squares of s1 and s2 add up to 1, so the result has unit length without normalising: u1
    // = 0.36 gives 0.8 and 0.6.
    const float s1 = std::sqrt(1.0f - u1);
    const float s2 = std::sqrt(u1);
    return {s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)};
}

Color Random::ColorHSV() noexcept { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }

Color Random::ColorHSV(float hueMin, float hueMax) noexcept {
    return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) noexcept {
    return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) noexcept {
    return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) noexcept {
    // Hue, saturation, value, then alpha: changing this order changes the colour a seed gives.
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Range(alphaMin, alphaMax);
    return c;
}

} // namespace Engine
