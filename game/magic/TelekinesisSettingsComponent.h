#pragma once
// Optional per-object tuning of telekinesis: how hard the hand pulls the object, and whether hovering
// switches its gravity off. Without one an object reads as Default.
namespace WildWeave {

struct TelekinesisSettingsComponent {
    float ForceMultiplier = 1.0f;
    bool ShouldDisableGravity = true;

    static const TelekinesisSettingsComponent Default;
};

inline constexpr TelekinesisSettingsComponent TelekinesisSettingsComponent::Default{1.0f, true};

} // namespace WildWeave
