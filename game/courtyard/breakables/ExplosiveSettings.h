#pragma once
// How a breakable object's break blasts when its explosive settings are on: the force and radius of the
// blast, the factor on both for the pieces' own push, and the most damage it does.
namespace WildWeave {

struct ExplosiveSettings {
    float ExplosionForce = 0.0f;
    float BrokenPartForceModifier = 0.0f;
    float ExplosionRadius = 0.0f;
    float ExplosionDamageAmount = 0.0f;

    friend bool operator==(const ExplosiveSettings&, const ExplosiveSettings&) = default;
};

} // namespace WildWeave
