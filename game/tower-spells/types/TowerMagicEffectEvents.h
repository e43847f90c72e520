#pragma once
// The tower's touch effects that other folders ask for: the voice commands raise these on the entity
// they mean (from no source) and request or withdraw the weightless effect; the tower's effect handlers
// turn them into what happens. While no effect handler is in the scene they change nothing.
namespace WildWeave {

// Turn the entity into a butterfly.
struct TransmuteEvent {};
// Turn the entity into a frog.
struct PolymorphEvent {};
// Turn the entity into fireworks.
struct FireworkEvent {};

// While present the entity floats without weight. Kept through keyed want-to-add requests, so each
// owner withdraws only its own request.
struct WeightlessEffectComponent {};

} // namespace WildWeave
