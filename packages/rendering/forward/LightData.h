#pragma once
// The frame's light input to the tiled lighting, owned and refilled by its caller before each camera.
// The arrays are views of the caller's lists; Reset empties them and leaves the multiplier.
#include "engine/core/NativeArray.h"
#include "engine/render/Light.h"
#include "packages/rendering/forward/CapsuleShadowCaster.h"

namespace Verrin::ForwardRendering::FrameData {

class LightData {
public:
    int mainLightIndex = -1;
    int additionalLightsCount = 0;
    Engine::NativeArray<Engine::VisibleLight> visibleLights;
    Engine::NativeArray<CapsuleShadowCaster> capsuleShadowCasters;
    float shadowsMaxDistanceMultiplier = 1.0f;

    void Reset() {
        mainLightIndex = -1;
        additionalLightsCount = 0;
        visibleLights = {};
        capsuleShadowCasters = {};
    }
};

} // namespace Verrin::ForwardRendering::FrameData
