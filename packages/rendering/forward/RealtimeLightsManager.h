#pragma once
// The type-wide registry of realtime lights, capsule shadow casters and the cameras they are prepared
// for. Just before each registered camera renders (the engine's per-camera before-render notification,
// attached by Initialize after the first scene load) one of two paths runs, chosen by UseForwardPlus at
// that moment:
// - tiled: culls the registered lights and casters against the camera's frustum, hands the survivors to
//   the one ForwardLights, runs the command buffer it records at once and switches the keywords
//   "LIGHTS_ON" (a light passed), "CAPSULE_SHADOWS" (a caster passed) and "USE_FORWARD_PLUS" (on);
// - four-light (legacy): writes at most MAX_LIGHTS culled lights into the globals "_LightsPos",
//   "_LightsColor" (gamma to linear, alpha as it is), "_LightsAttenuation", "_LightsSpotDirection"
//   (negated: a light's backward direction) and "_AdditionalLightCount", all four entries each, and
//   switches "LIGHTS_ON" and "USE_FORWARD_PLUS" (off); casters are not passed and "CAPSULE_SHADOWS" stays.
// Initialize leaves the four-light path on and the shadows off until a quality preset switches them.
// Cameras that are not registered leave every light global as the last prepared camera set it. No main
// light is ever set. A step that throws leaves the keywords as they were and runs no command buffer.
//
// The sets keep checked references; a destroyed member is skipped. They iterate in insertion order,
// except that an add after a removal takes the freed place. Main thread only.
#include <cstdint>
#include <span>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Light.h"
#include "packages/rendering/forward/ForwardLights.h"
#include "packages/rendering/forward/IRealtimeLight.h"
#include "packages/rendering/forward/LightData.h"

namespace Verrin::Rendering {

class RealtimeLightsManager {
public:
    // Entries of each four-light array.
    static constexpr int MAX_LIGHTS = 4;

    static void RegisterLight(const Engine::Ref<IRealtimeLight>& light);
    static void UnregisterLight(const Engine::Ref<IRealtimeLight>& light);
    static void RegisterCamera(const Engine::Handle<Engine::Camera>& camera);
    static void UnregisterCamera(const Engine::Handle<Engine::Camera>& camera);
    static void RegisterShadowCaster(const Engine::Ref<ICapsuleShadowCaster>& caster);
    static void UnregisterShadowCaster(const Engine::Ref<ICapsuleShadowCaster>& caster);
    static int LightCount();
    static int CameraCount();
    static int ShadowCasterCount();

    // Most lights taken per camera (4); lights and casters culled at all; the tiled path; a caster's
    // radius times the multiplier is its shadow's reach (5); the cone of casters without their own (45°).
    static int MaxLights();
    static void SetMaxLights(int value);
    static bool IsLightsEnabled();
    static void SetIsLightsEnabled(bool value);
    static bool IsShadowsEnabled();
    static void SetIsShadowsEnabled(bool value);
    static bool UseForwardPlus();
    static void SetUseForwardPlus(bool value);
    static float ShadowMaxDistanceMultiplier();
    static void SetShadowMaxDistanceMultiplier(float value);
    static float DefaultConeAngle();
    static void SetDefaultConeAngle(float degrees);

    // Attaches OnPreRender to the engine's before-render notification after the first scene load.
    static void RegisterLoadTimeHooks();
    static void Initialize();
    static void OnPreRender(Engine::Camera& camera);
    static void ForwardPlusPreRender(Engine::Camera& camera);
    // Takes min(MaxLights, MAX_LIGHTS) lights: the arrays hold no more.
    static void LegacyPreRender(Engine::Camera& camera);

    // Attenuation (1/range², 1, 0, 1) and spot direction (0, 0, 1, 0) of a point light; a spot light adds
    // its direction and the cone falloff (z = 1/max(cosInner − cosOuter, 0.001), w = −cosOuter × z).
    static void GetLightAttenuationAndSpotDirection(Engine::LightType lightType, float lightRange, Engine::Vector3 direction,
                                                    float spotAngle, float innerSpotAngle, Engine::Vector4& lightAttenuation,
                                                    Engine::Vector4& lightSpotDir);

    // True unless some plane has the sphere wholly behind it.
    static bool IsRadiusInsideFrustum(std::span<const Engine::Plane, 6> planes, Engine::Vector3 position, float radius);

    // The one tiled core and its frame input, for tests.
    static ForwardRendering::ForwardLights& forwardLights();
    static const ForwardRendering::FrameData::LightData& lightData();
};

} // namespace Verrin::Rendering
