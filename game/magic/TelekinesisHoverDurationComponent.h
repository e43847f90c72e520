#pragma once
// How an object's hover charges while held and drains otherwise (seconds from empty to full and from
// full to empty), and whether letting it go ends the hover at once.
namespace WildWeave {

struct TelekinesisHoverDurationComponent {
    float DischargeDuration = 5.0f;
    float ChargeDuration = 2.0f;
    bool AllowCharging = true;
    bool DisableAfterRelease = false;

    static const TelekinesisHoverDurationComponent Default;
};

inline constexpr TelekinesisHoverDurationComponent TelekinesisHoverDurationComponent::Default{5.0f, 2.0f, true, false};

} // namespace WildWeave
