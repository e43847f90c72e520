#pragma once
// A physics material asset: friction and bounciness of the colliders that use it. Made with Create or
// Instantiate (a copy named "<name>(Clone)"); it is an engine object, so Object::Destroy releases it and
// colliders holding it fall back to the default values (0.6, 0.6, 0, Average, Average).
//
// Bullet has one friction coefficient per contact: moving and resting contacts both use the combined
// dynamic friction; staticFriction is kept for game code. Bullet knows no combine modes: the world
// combines the two materials itself whenever the narrow phase makes or refreshes a contact point, so
// a change (of a value or a mode) applies to existing contacts from the next physics step.
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicMaterial final : public Object {
public:
    static constexpr float DefaultDynamicFriction = 0.6f;
    static constexpr float DefaultStaticFriction = 0.6f;

    static PhysicMaterial* Create(std::string name = {});
    // A new material with the original's values, named "<original name>(Clone)".
    static PhysicMaterial* Instantiate(const PhysicMaterial& original);

    // Negative and non-finite values are refused with an error in the log; bounciness is clamped to 0..1.
    float dynamicFriction() const noexcept { return _dynamicFriction; }
    void SetDynamicFriction(float value);
    float staticFriction() const noexcept { return _staticFriction; }
    void SetStaticFriction(float value);
    float bounciness() const noexcept { return _bounciness; }
    void SetBounciness(float value);
    PhysicMaterialCombine frictionCombine() const noexcept { return _frictionCombine; }
    // ArgumentOutOfRangeException ("value") for a mode outside PhysicMaterialCombine.
    void SetFrictionCombine(PhysicMaterialCombine value);
    PhysicMaterialCombine bounceCombine() const noexcept { return _bounceCombine; }
    void SetBounceCombine(PhysicMaterialCombine value);

    // Combines two values by the mode of higher priority (see PhysicMaterialCombine).
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) noexcept;

private:
    explicit PhysicMaterial(std::string name);

    float _dynamicFriction = DefaultDynamicFriction;
    float _staticFriction = DefaultStaticFriction;
    float _bounciness = 0.0f;
    PhysicMaterialCombine _frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine _bounceCombine = PhysicMaterialCombine::Average;
};

} // namespace Engine
