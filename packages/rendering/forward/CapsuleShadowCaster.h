#pragma once
// One capsule shadow caster as the shaders read it: the layout is the buffer format (32 bytes).
#include <cstddef>

#include "engine/math/Vector3.h"

namespace Verrin::ForwardRendering {

struct CapsuleShadowCaster {
    Engine::Vector3 StartPosition;
    float ConeAngleRadians = 0.0f;
    Engine::Vector3 EndPosition;
    float Radius = 0.0f;
};
static_assert(sizeof(CapsuleShadowCaster) == 32);
static_assert(offsetof(CapsuleShadowCaster, ConeAngleRadians) == 12);
static_assert(offsetof(CapsuleShadowCaster, EndPosition) == 16);
static_assert(offsetof(CapsuleShadowCaster, Radius) == 28);

} // namespace Verrin::ForwardRendering
