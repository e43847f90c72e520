#pragma once
// The entity components through which the effects and other subsystems follow reach assist.
#include "packages/entities/core/Entity.h"

namespace Verrin::ReachAssist {

// On a hand entity while the hand pulls that entity.
struct HandIsReachAssistingComponent {
    Entities::Entity EntityBeingReachAssisted;

    constexpr HandIsReachAssistingComponent() noexcept = default;
    constexpr explicit HandIsReachAssistingComponent(Entities::Entity entityBeingReachAssisted) noexcept
        : EntityBeingReachAssisted(entityBeingReachAssisted) {}
};

// On a hand entity while the hand has that entity selected.
struct HandTriggeringHighlightComponent {
    Entities::Entity HighlightedEntity;

    constexpr HandTriggeringHighlightComponent() noexcept = default;
    constexpr explicit HandTriggeringHighlightComponent(Entities::Entity highlightedEntity) noexcept
        : HighlightedEntity(highlightedEntity) {}
};

// On a selected entity; requested per owner (WantToAdd).
struct ReachAssistSelectedComponent {};

// On an entity being pulled; requested per owner. An object pulled by one hand is not taken by the other.
struct IsBeingReachAssisted {};

} // namespace Verrin::ReachAssist
