/*
 * Carries one hit, its kind and strength, as an event payload; both filling event constructors go
 * through InflictedDamage, which does the clamping.
 */
#pragma once
// Damage dealt to the target entity by the source entity. Amounts are never negative.
#include <algorithm>

#include "game/damage/types/DamageType.h"

namespace WildWeave {

struct InflictedDamage {
    // Set it through the constructor or SetAmount, which turn -5 into 0; a direct write to this
    // public field skips that clamp.
    float _amount = 0.0f;
    DamageType Type = DamageType::Kinetic;

    constexpr InflictedDamage() noexcept = default;
    constexpr InflictedDamage(DamageType type, float amount) noexcept : _amount(std::max(amount, 0.0f)), Type(type) {}

    constexpr float Amount() const noexcept { return _amount; }
    constexpr void SetAmount(float amount) noexcept { _amount = std::max(amount, 0.0f); }
};

struct EntityDamagedEvent {
    ::WildWeave::InflictedDamage InflictedDamage;

    constexpr EntityDamagedEvent() noexcept = default;
    constexpr explicit EntityDamagedEvent(::WildWeave::InflictedDamage damage) noexcept : InflictedDamage(damage) {}
    constexpr EntityDamagedEvent(DamageType damageType, float damageAmount) noexcept
        : InflictedDamage(damageType, damageAmount) {}
};

} // namespace WildWeave
