#pragma once
// A light on a scene object: its kind, reach, cone, brightness and colour. Nothing is lit; the state is
// there for the game and for tests. Switched on and off with SetEnabled.
//
// Setters check what they are given: a value that is not finite throws ArgumentException and changes
// nothing. Otherwise values are kept within what a light can be: intensity and range at least 0 (a light
// takes no light away, so a flicker that dips below 0 reads as dark), the spot cone 1..179 degrees, and
// the inner cone within the outer one.
#include <cstdint>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };

enum class LightmapBakeType : int32_t { Realtime = 4, Baked = 2, Mixed = 1 };

// How the light was baked: a mixed light's shadows come from the occlusion probes, in channel
// occlusionMaskChannel (0..3; -1: none).
struct LightBakingOutput {
    bool isBaked = false;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    int32_t occlusionMaskChannel = -1;
};

class Light;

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

    const LightBakingOutput& bakingOutput() const noexcept { return _bakingOutput; }
    // ArgumentOutOfRangeException for an occlusion channel outside -1..3.
    void SetBakingOutput(const LightBakingOutput& output);

private:
    LightBakingOutput _bakingOutput;
    LightType _type = LightType::Point;
    float _intensity = 1.0f;
    Color _color = Color(1, 1, 1, 1);
    float _range = 10.0f;
    float _spotAngle = 30.0f;
    float _innerSpotAngle = 21.8f;
};

// One light as the renderer hands it to lighting code for a frame: what a shader needs, taken once, and
// the light it came from (null once the light is gone).
struct VisibleLight {
    LightType lightType = LightType::Point;
    // Colour times intensity.
    Color finalColor;
    Matrix4x4 localToWorldMatrix;
    float range = 0.0f;
    float spotAngle = 0.0f;
    Handle<Light> light;

    // The record of `light` now, from its transform and settings.
    static VisibleLight From(const Light& light);
};
// Lighting jobs keep these in native arrays.
static_assert(std::is_trivially_copyable_v<VisibleLight>);

} // namespace Engine
