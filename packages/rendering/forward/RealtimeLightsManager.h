#pragma once
// The type-wide registry of realtime lights, capsule shadow casters and the cameras they are prepared
// for. Just before each registered camera renders (the engine's per-camera before-render notification,
// attached by Initialize after the first scene load), the tiled path culls the registered lights and
// casters against the camera's frustum, hands the survivors to the one ForwardLights, runs the command
// buffer it records at once and switches the keywords "LIGHTS_ON" (a light passed), "CAPSULE_SHADOWS"
// (a caster passed) and "USE_FORWARD_PLUS" (on). Cameras that are not registered leave every light
// global as the last prepared camera set it. No main light is ever set.
//
// The sets keep checked references; a destroyed member is skipped. They iterate in insertion order,
// except that an add after a removal takes the freed place. With UseForwardPlus off nothing is prepared
// (the four-light path is not built). Main thread only.
#include <cstdint>
#include <span>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "packages/rendering/forward/ForwardLights.h"
#include "packages/rendering/forward/IRealtimeLight.h"
#include "packages/rendering/forward/LightData.h"

namespace Verrin::Rendering {

class RealtimeLightsManager {
public:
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

    // True unless some plane has the sphere wholly behind it.
    static bool IsRadiusInsideFrustum(std::span<const Engine::Plane, 6> planes, Engine::Vector3 position, float radius);

    // The one tiled core and its frame input, for tests.
    static ForwardRendering::ForwardLights& forwardLights();
    static const ForwardRendering::FrameData::LightData& lightData();
};

} // namespace Verrin::Rendering
