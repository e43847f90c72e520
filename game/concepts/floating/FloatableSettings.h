#pragma once
// The state of one floating entity, kept by MakeFloatableEffectHandler from the moment floating begins
// until it ends.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "packages/common/physics/PhysicsBody.h"

namespace WildWeave {

struct FloatableSettings {
    // The bob's phase, a whole number of seconds in 0..19.
    int32_t StartTimeOffset = 0;
    Verrin::Common::PhysicsBody PhysicsBody;
    // Where the entity's anchor was when floating began.
    Engine::Vector3 Anchor{};
    // The slow turn without a specified rotation: a random unit direction times the rotation multiplier.
    Engine::Vector3 RandomRotationDirection{};
    // Euler degrees turned so far, added to the anchor's rotation.
    Engine::Vector3 AccumulatedRotation{};
};

} // namespace WildWeave
