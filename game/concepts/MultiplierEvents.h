#pragma once
// The operations on a concept, raised as entity events on its concept entity. While no multiplier
// implementation is enabled they have no effect.
#include <cstdint>

namespace WildWeave {

// Multiply the current multiplier (1 while absent) by Amount.
struct ModifyEntityMultiplierEvent {
    float Amount = 0.0f;
};

// The multiplier becomes Amount.
struct SetEntityMultiplierEvent {
    float Amount = 0.0f;
};

struct RevertEntityMultiplierEvent {
    enum class RevertType : int32_t {
        // Back to 1.
        Revert = 0,
        // Back to 1 only when above 1.
        RevertIfIncreased = 1,
        // Back to 1 only when not above 1 (so exactly 1 is written again).
        RevertIfDecreased = 2,
    };
    RevertType TypeOfRevert = RevertType::Revert;
};

// Raised on an owner (or a concept entity): reverts every concept beneath it, depth first.
struct RevertAllConceptMultipliersEvent {};

} // namespace WildWeave
