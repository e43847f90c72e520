#pragma once
// The per-owner copies of concept multipliers that the concept implementations act on. Setting one
// directly drives the same effect as the concept. Each reads as its Default (1) while absent.
#include "game/concepts/ConceptComponents.h"

namespace WildWeave {

// On the world entity: world gravity; on any other entity: extra gravity on its body.
struct GravityMultiplierComponent {
    static const GravityMultiplierComponent Default;
    float Multiplier = 1.0f;
};
inline constexpr GravityMultiplierComponent GravityMultiplierComponent::Default{1.0f};

struct FrictionMultiplierComponent {
    static const FrictionMultiplierComponent Default;
    float Multiplier = 1.0f;
};
inline constexpr FrictionMultiplierComponent FrictionMultiplierComponent::Default{1.0f};

struct MassMultiplierComponent : IMultiplierComponent {
    static const MassMultiplierComponent Default;

    constexpr MassMultiplierComponent() noexcept = default;
    constexpr explicit MassMultiplierComponent(float multiplier) noexcept : _multiplier(multiplier) {}
    constexpr float Multiplier() const noexcept { return _multiplier; }
    constexpr void SetMultiplier(float multiplier) noexcept { _multiplier = multiplier; }

private:
    float _multiplier = 1.0f;
};
inline constexpr MassMultiplierComponent MassMultiplierComponent::Default{1.0f};

// The mass the owner had when its mass concept first changed.
struct OriginalMassComponent {
    float Mass = 0.0f;
};

// Only the world entity's value has an effect: the game's time scale.
struct TimeMultiplierComponent {
    static const TimeMultiplierComponent Default;
    float Multiplier = 1.0f;
};
inline constexpr TimeMultiplierComponent TimeMultiplierComponent::Default{1.0f};

// Scales the pitch of every sound the owner emits.
struct PitchMultiplierComponent {
    static const PitchMultiplierComponent Default;
    float Multiplier = 1.0f;
};
inline constexpr PitchMultiplierComponent PitchMultiplierComponent::Default{1.0f};

} // namespace WildWeave
