#pragma once
// One additional light as the shaders read it from the light data buffer (80 bytes).
#include "engine/math/Vector4.h"

namespace Verrin::ForwardRendering::ShaderLibrary::ShaderInput {

struct LightData {
    Engine::Vector4 position;
    Engine::Vector4 color;
    Engine::Vector4 attenuation;
    Engine::Vector4 spotDirection;
    Engine::Vector4 occlusionProbeChannels;
};
static_assert(sizeof(LightData) == 80);

} // namespace Verrin::ForwardRendering::ShaderLibrary::ShaderInput
