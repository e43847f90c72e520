#pragma once
// How much damage an entity withstands, as its health does: a hit of this amount counts as all of it.
namespace WildWeave {

struct DamageResistanceComponent {
    float Resistance = 1.0f;
};

} // namespace WildWeave
