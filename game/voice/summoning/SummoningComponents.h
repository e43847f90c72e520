#pragma once
// The entity components of summoning: what a template says about being summoned, and the mark a freshly
// summoned entity carries until the summoning handler has made it hover or put it into a hand.
#include <cstdint>

namespace Verrin::WildWeave::Voice {

// On each freshly summoned entity until the handler has read it: whether it should hover in front of
// the player (or go into a free hand).
struct HoverOnSummonEntityComponent {
    bool ShouldHover = true;
};

enum class SpawnPreference : int32_t { None = 0, Hover = 1, OnGround = 2 };

// Authored on a template: hover, or stand on the ground; None leaves it to whether the template can be grabbed.
struct SpawnPreferenceComponent {
    SpawnPreference _spawnPreference = SpawnPreference::None;
};

// Authored on a template: what one object costs against the summoning budget (1 without it).
struct SummoningCostComponent {
    float _summoningCost = 1.0f;
};

// Authored on a pooled template: how many copies to make ahead.
struct SummoningPrewarmComponent {
    int32_t _amountToPrewarm = 0;
};

} // namespace Verrin::WildWeave::Voice
