#pragma once
// One feature that changes the materials of colliders (freezing, friction and bounciness effects,
// grabbing). Registered on a collider with a priority through PhysicMaterialOverrides; whenever the
// collider is recomputed, each registered overrider gets the values the lower-priority ones left and may
// change them. The base changes nothing.
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class Collider;
}

namespace Verrin::Common {

class PhysicMaterialOverrider {
public:
    virtual ~PhysicMaterialOverrider() = default;

    virtual void ModifyDynamicFriction(const Engine::Collider& /*collider*/, float& /*dynamicFriction*/) {}
    virtual void ModifyStaticFriction(const Engine::Collider& /*collider*/, float& /*staticFriction*/) {}
    virtual void ModifyBounciness(const Engine::Collider& /*collider*/, float& /*bounciness*/) {}
    virtual void OverrideFrictionCombine(const Engine::Collider& /*collider*/,
                                         Engine::PhysicMaterialCombine& /*frictionCombine*/) {}
    virtual void OverrideBounceCombine(const Engine::Collider& /*collider*/,
                                       Engine::PhysicMaterialCombine& /*bounceCombine*/) {}

    // Recomputes every collider this overrider is registered on; call it after its own values changed.
    void ForceUpdate();

protected:
    PhysicMaterialOverrider() = default;
    PhysicMaterialOverrider(const PhysicMaterialOverrider&) = default;
    PhysicMaterialOverrider& operator=(const PhysicMaterialOverrider&) = default;
};

} // namespace Verrin::Common
