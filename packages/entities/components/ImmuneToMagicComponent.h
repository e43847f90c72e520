#pragma once
// The kinds of magic the entity ignores. Set directly, or through keyed requests
// (ImmuneToMagicComponentExtensions.h), which then own the value until the last request is cleared.
#include "packages/entities/components/MagicImmunities.h"

namespace Verrin::Entities::Components {

struct ImmuneToMagicComponent {
    MagicImmunities Immunities = MagicImmunities::None;

    static const ImmuneToMagicComponent Default;

    constexpr ImmuneToMagicComponent() noexcept = default;
    constexpr explicit ImmuneToMagicComponent(MagicImmunities immunities) noexcept : Immunities(immunities) {}
};

inline constexpr ImmuneToMagicComponent ImmuneToMagicComponent::Default{MagicImmunities::Everything};

} // namespace Verrin::Entities::Components
