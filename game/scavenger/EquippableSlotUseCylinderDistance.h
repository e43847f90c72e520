#pragma once
// On a slot: distance to it is measured from the wearable's anchor to the segment that starts at the
// slot and runs CylinderDistance metres along the wearable's forward direction, not to the slot's point.
namespace Scavenger_Update {

struct EquippableSlotUseCylinderDistance {
    float CylinderDistance = 0.1f;

    constexpr EquippableSlotUseCylinderDistance() noexcept = default;
    constexpr explicit EquippableSlotUseCylinderDistance(float cylinderDistance) noexcept
        : CylinderDistance(cylinderDistance) {}

    static const EquippableSlotUseCylinderDistance Default;
};

inline constexpr EquippableSlotUseCylinderDistance EquippableSlotUseCylinderDistance::Default{0.1f};

} // namespace Scavenger_Update
