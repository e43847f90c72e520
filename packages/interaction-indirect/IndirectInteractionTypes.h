#pragma once
// The enumerations of indirect interactions: how a target is chosen, what started an interaction, how
// long it lasts and why it ended.
#include <cstdint>

namespace Verrin::Interaction::Indirect {

enum class IndirectInteractionSelectionType : int32_t {
    // The target is the entity under the pointer.
    Reach = 0,
    // The interaction chooses its own target.
    Custom = 1,
};

enum class InteractionInputStartType : int32_t {
    InputAction = 0,
    Touch = 1,
    VirtualButton = 2,
};

enum class InteractionInputType : int32_t {
    // Ends right after it starts.
    Press = 0,
    // Lasts while the input is held.
    Hold = 1,
    // Stays on after the input is released, until it is pressed again.
    Sticky = 2,
    // Sticky when released soon after the start without looking far away, else Hold.
    Hybrid = 3,
};

// Bit flags.
enum class InteractionStopReason : int32_t {
    UserInput = 1,
    Forced = 2,
    Cancelled = 4,
};

constexpr InteractionStopReason operator|(InteractionStopReason a, InteractionStopReason b) noexcept {
    return static_cast<InteractionStopReason>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr InteractionStopReason operator&(InteractionStopReason a, InteractionStopReason b) noexcept {
    return static_cast<InteractionStopReason>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

} // namespace Verrin::Interaction::Indirect
