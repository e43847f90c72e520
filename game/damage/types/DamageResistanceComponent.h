#pragma once
// How much damage an entity withstands: damage is divided by the resistance, so with the default 100
// a hit of 100 takes all of its health.
namespace WildWeave {

struct DamageResistanceComponent {
    static const DamageResistanceComponent Default;

    float Resistance = 100.0f;
};

inline constexpr DamageResistanceComponent DamageResistanceComponent::Default{100.0f};

// The resistance an entity had before the damage-resistance concept first changed it.
struct DefaultDamageResistanceComponent {
    float DefaultResistance = 100.0f;
};

// The entity ignores damage while an InvulnerableToDamageImplementation is enabled in the scene.
struct InvulnerableToDamageComponent {};

} // namespace WildWeave
