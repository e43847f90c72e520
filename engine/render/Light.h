#pragma once
// A light on a scene object: its kind, reach, cone, brightness and colour. Nothing is lit; the state is
// there for the game and for tests. Switched on and off with SetEnabled.
//
// Setters check what they are given: a value that is not finite throws ArgumentException and changes
// nothing. Otherwise values are kept within what a light can be: intensity and range at least 0 (a light
// takes no light away, so a flicker that dips below 0 reads as dark), the spot cone 1..179 degrees, and
// the inner cone within the outer one.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light final : public Behaviour {
public:
    static constexpr float MinSpotAngle = 1.0f;
    static constexpr float MaxSpotAngle = 179.0f;

    Light();
    Light(const Light&) = default;

    LightType type() const noexcept { return _type; }
    void SetType(LightType type) noexcept { _type = type; }

    float intensity() const noexcept { return _intensity; }
    void SetIntensity(float intensity);
    Color color() const noexcept { return _color; }
    // Every channel must be finite.
    void SetColor(Color color);

    // Metres reached by point and spot lights.
    float range() const noexcept { return _range; }
    void SetRange(float range);
    // The full opening of a spot light's cone, and of its fully lit inner cone, in degrees.
    float spotAngle() const noexcept { return _spotAngle; }
    // Also narrows the inner cone when it would be wider.
    void SetSpotAngle(float degrees);
    float innerSpotAngle() const noexcept { return _innerSpotAngle; }
    void SetInnerSpotAngle(float degrees);

private:
    LightType _type = LightType::Point;
    float _intensity = 1.0f;
    Color _color = Color(1, 1, 1, 1);
    float _range = 10.0f;
    float _spotAngle = 30.0f;
    float _innerSpotAngle = 21.8f;
};

} // namespace Engine
