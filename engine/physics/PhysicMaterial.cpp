/*
 * Holds friction and bounce values for colliders and works out the one value that two touching
 * materials share. The setters check their input first: a bad number is logged and ignored, an
 * unknown combine mode throws, and either way the old value stays. Combine picks one of the two
 * modes by Priority and applies it to both numbers.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
int Priority(PhysicMaterialCombine mode) noexcept {
    switch (mode) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}

bool Valid(float value, const char* what, const PhysicMaterial& m) {
    // NaN fails the first comparison, and isfinite turns away infinity.
    if (value >= 0.0f && std::isfinite(value)) return true;
    Log::Error(std::string("A physics material's ") + what + " must be finite and not negative; " +
                   std::to_string(value) + " ignored.",
               &m);
    return false;
}
void CheckMode(PhysicMaterialCombine mode) {
    const auto v = static_cast<int32_t>(mode);
    if (v < 0 || v > static_cast<int32_t>(PhysicMaterialCombine::Maximum))
        throw ArgumentOutOfRangeException("value", "Unknown combine mode " + std::to_string(v) + ".");
}
} // namespace

PhysicMaterial::PhysicMaterial(std::string name) : Object(std::move(name)) {}

PhysicMaterial* PhysicMaterial::Create(std::string name) { return new PhysicMaterial(std::move(name)); }

PhysicMaterial* PhysicMaterial::Instantiate(const PhysicMaterial& original) {
    PhysicMaterial* copy = Create(original.name() + "(Clone)");
    // The fields are copied directly, without the setters, because the original's values have
    // already passed them or are the defaults.
    copy->_dynamicFriction = original._dynamicFriction;
    copy->_staticFriction = original._staticFriction;
    copy->_bounciness = original._bounciness;
    copy->_frictionCombine = original._frictionCombine;
    copy->_bounceCombine = original._bounceCombine;
    copy->SetHideFlags(original.hideFlags());
    return copy;
}

void PhysicMaterial::SetDynamicFriction(float value) {
    if (Valid(value, "dynamic friction", *this)) _dynamicFriction = value;
}

void PhysicMaterial::SetStaticFriction(float value) {
    if (Valid(value, "static friction", *this)) _staticFriction = value;
}

void PhysicMaterial::SetBounciness(float value) {
    // Values above 1 are cut, so 1.5 is stored as 1.
    if (Valid(value, "bounciness", *this)) _bounciness = std::min(value, 1.0f);
}

void PhysicMaterial::SetFrictionCombine(PhysicMaterialCombine value) {
    CheckMode(value);
    _frictionCombine = value;
}

void PhysicMaterial::SetBounceCombine(PhysicMaterialCombine value) {
    CheckMode(value);
    _bounceCombine = value;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) noexcept {
    // Among the four modes equal priority means equal mode, so swapping the two materials does not
    // change the result. With 0.6 under Minimum and 0.2 under Maximum, Maximum wins (3 against 1)
    // and the result is 0.6.
    const PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
}

} // namespace Engine
