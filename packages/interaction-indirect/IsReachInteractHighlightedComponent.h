#pragma once
// Carried by the entity hovered for a reach interaction; names the user entity that hovers it. Removed
// when the hover moves on or a reach interaction starts on it.
#include "packages/entities/core/Entity.h"

namespace Verrin::Interaction::Indirect {

struct IsReachInteractHighlightedComponent {
    Entities::Entity Interactor;

    constexpr IsReachInteractHighlightedComponent() noexcept = default;
    constexpr explicit IsReachInteractHighlightedComponent(Entities::Entity interactor) noexcept
        : Interactor(interactor) {}
};

} // namespace Verrin::Interaction::Indirect
