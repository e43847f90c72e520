/*
 * Turns one visible light into the five vectors that describe it to shaders.
 * InitializeLightConstants_Common writes defaults first, then overwrites what the light type calls
 * for through the helpers, which each fill only their own components of a shared attenuation
 * vector.
 */
#include "packages/rendering/forward/RenderingCore.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Verrin::ForwardRendering {

void RenderingCore::InitializeLightConstants_Common(std::span<const Engine::VisibleLight> lights, int index,
                                                    Engine::Vector4& position, Engine::Vector4& color,
                                                    Engine::Vector4& attenuation, Engine::Vector4& spotDirection,
                                                    Engine::Vector4& occlusionProbeChannels) {
    // Written before the index check, so an index out of range at either end leaves a black, unlit
    // slot.
    position = DefaultLightPosition;
    color = DefaultLightColor;
    attenuation = DefaultLightAttenuation;
    spotDirection = DefaultLightSpotDirection;
    occlusionProbeChannels = DefaultLightsProbeChannel;
    if (index < 0 || index >= static_cast<int>(lights.size())) return;

    const Engine::VisibleLight& light = lights[static_cast<std::size_t>(index)];
    const Engine::Matrix4x4& m = light.localToWorldMatrix;
    if (light.lightType == Engine::LightType::Directional) {
        // The w component tells the kinds apart: 0 marks a direction, 1 a position.
        position = Engine::Vector4(-m.m02, -m.m12, -m.m22, 0.0f);
    } else {
        position = Engine::Vector4(m.m03, m.m13, m.m23, 1.0f);
        GetPunctualLightDistanceAttenuation(light.range, attenuation);
        if (light.lightType == Engine::LightType::Spot) {
            // The light object may be absent; the inner cone is then derived from the outer one.
            const Engine::Light* source = light.light.Get();
            GetSpotAngleAttenuation(light.spotAngle,
                                    source != nullptr ? std::optional<float>(source->innerSpotAngle()) : std::nullopt,
                                    attenuation);
            GetSpotDirection(m, spotDirection);
        }
    }
    color = Engine::Vector4(light.finalColor.r, light.finalColor.g, light.finalColor.b, light.finalColor.a);

    if (const Engine::Light* source = light.light.Get()) {
        const Engine::LightBakingOutput& baking = source->bakingOutput();
        const int channel = baking.occlusionMaskChannel;
        // Channel 2 yields (0, 0, 1, 0); a channel outside 0 to 3 leaves all four at zero.
        if (baking.lightmapBakeType == Engine::LightmapBakeType::Mixed && channel >= 0 && channel <= 3) {
            float* channels[4] = {&occlusionProbeChannels.x, &occlusionProbeChannels.y, &occlusionProbeChannels.z,
                                  &occlusionProbeChannels.w};
            *channels[channel] = 1.0f;
        }
    }
}

void RenderingCore::GetPunctualLightDistanceAttenuation(float range, Engine::Vector4& attenuation) {
    const float r2 = range * range;
    // A range of 10 gives 100 and 64, so x = 0.01 and y = -100 / (64 - 100), about 2.78. The floor
    // caps x at 10000.
    const float fadeStart = 0.8f * 0.8f * r2;
    attenuation.x = 1.0f / std::max(r2, 0.0001f);
    attenuation.y = -r2 / (fadeStart - r2);
}

// Without an inner angle, the tangent of the outer half-angle is scaled by 46/64. For 90 degrees
// it drops from 1 to 0.719, so the cosines are 0.707 and 0.812, z is about 9.53 and w about -6.74.
void RenderingCore::GetSpotAngleAttenuation(float spotAngle, std::optional<float> innerSpotAngle,
                                            Engine::Vector4& attenuation) {
    const float cosOuter = std::cos(Engine::Mathf::Deg2Rad * spotAngle * 0.5f);
    const float cosInner = innerSpotAngle.has_value()
                               ? std::cos(*innerSpotAngle * Engine::Mathf::Deg2Rad * 0.5f)
                               : std::cos(std::atan(std::tan(spotAngle * 0.5f * Engine::Mathf::Deg2Rad) * 46.0f / 64.0f));
    const float invRange = 1.0f / std::max(cosInner - cosOuter, 0.001f);
    attenuation.z = invRange;
    attenuation.w = -cosOuter * invRange;
}

void RenderingCore::GetSpotDirection(const Engine::Matrix4x4& m, Engine::Vector4& direction) {
    direction = Engine::Vector4(-m.m02, -m.m12, -m.m22, 0.0f);
}

} // namespace Verrin::ForwardRendering
