#pragma once
// The markers of the magic effects: while an entity carries one, that effect runs on it (the
// handlers in this folder begin and end it).
namespace WildWeave {

// Turned into butterflies.
struct ButterflyDisintegrateComponent {};
// Frozen: slides without friction, outlined.
struct FreezeEffectComponent {};
// Inflated: floats up without gravity.
struct InflatedEffectComponent {};
// Struck by lightning: twitches for a while, then takes damage.
struct LightningEffectComponent {};
// Maddened: thrown about for a while, then takes damage.
struct MadnessEffectComponent {};

} // namespace WildWeave
