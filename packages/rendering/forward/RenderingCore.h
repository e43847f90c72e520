#pragma once
// The per-light shader constants shared by the light setups, and the default constants of an empty slot.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Light.h"

namespace Verrin::ForwardRendering {

class RenderingCore {
public:
    static constexpr Engine::Vector4 DefaultLightPosition{0.0f, 0.0f, 1.0f, 0.0f};
    static constexpr Engine::Vector4 DefaultLightColor{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Vector4 DefaultLightAttenuation{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Vector4 DefaultLightSpotDirection{0.0f, 0.0f, 1.0f, 0.0f};
    static constexpr Engine::Vector4 DefaultLightsProbeChannel{0.0f, 0.0f, 0.0f, 0.0f};

    // The constants of lights[index]; a negative index (no light) leaves the defaults. The light object,
    // when still there, gives the inner cone and the mixed-lighting occlusion channel.
    static void InitializeLightConstants_Common(std::span<const Engine::VisibleLight> lights, int index,
                                                Engine::Vector4& position, Engine::Vector4& color,
                                                Engine::Vector4& attenuation, Engine::Vector4& spotDirection,
                                                Engine::Vector4& occlusionProbeChannels);
    // x and y of the attenuation: the inverse squared range and the fade that starts at 80 % of it.
    static void GetPunctualLightDistanceAttenuation(float range, Engine::Vector4& attenuation);
    // z and w: the cone's angular fade; without an inner angle the inner cone is derived from the outer.
    static void GetSpotAngleAttenuation(float spotAngle, std::optional<float> innerSpotAngle,
                                        Engine::Vector4& attenuation);
    static void GetSpotDirection(const Engine::Matrix4x4& localToWorld, Engine::Vector4& direction);

    // Element `index` of `array` with no range check (the caller knows it is there).
    template <class T>
    static const T& UnsafeElementAt(const Engine::NativeArray<T>& array, int index) {
        return array.AsSpan().data()[index];
    }
    template <class T>
    static T& UnsafeElementAtMutable(const Engine::NativeArray<T>& array, int index) {
        return array.AsSpan().data()[index];
    }
};

} // namespace Verrin::ForwardRendering
