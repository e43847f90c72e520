#pragma once
// Takes the bounce out of a held object's colliders.
#include "packages/common/physics/PhysicMaterialOverrider.h"

namespace Verrin::Interaction::Processors {

class BouncinessOverrider final : public Common::PhysicMaterialOverrider {
public:
    void ModifyBounciness(const Engine::Collider& /*collider*/, float& bounciness) override { bounciness = 0.0f; }
};

} // namespace Verrin::Interaction::Processors
