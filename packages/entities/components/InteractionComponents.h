/*
 * Describes a grab, an interaction or a touch by two plain data components, one on each entity
 * involved. Nothing in the types ties the two together, so setting or removing one leaves its
 * counterpart as it was.
 */
#pragma once
// Markers of what the hands do with entities, each naming the entity on the other side.
#include <string>
#include <utility>

#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components::Interaction {

// Has room for one entity, so a second grabber can only replace the first.
struct IsGrabbedComponent {
    ::Verrin::Entities::Entity Grabber;

    constexpr IsGrabbedComponent() noexcept = default;
    constexpr explicit IsGrabbedComponent(::Verrin::Entities::Entity grabber) noexcept : Grabber(grabber) {}
};

// When A grabs B, A carries this with Grabbed = B, while B carries IsGrabbedComponent with Grabber
// = A.
struct IsGrabbingComponent {
    ::Verrin::Entities::Entity Grabbed;

    constexpr IsGrabbingComponent() noexcept = default;
    constexpr explicit IsGrabbingComponent(::Verrin::Entities::Entity grabbed) noexcept : Grabbed(grabbed) {}
};

struct IsInteractedComponent {
    ::Verrin::Entities::Entity Interactor;

    constexpr IsInteractedComponent() noexcept = default;
    constexpr explicit IsInteractedComponent(::Verrin::Entities::Entity interactor) noexcept : Interactor(interactor) {}
};

// Filled field by field.
struct IsInteractingComponent {
    ::Verrin::Entities::Entity Interacted;
};

struct IsTouchedComponent {
    ::Verrin::Entities::Entity Toucher;

    constexpr IsTouchedComponent() noexcept = default;
    constexpr explicit IsTouchedComponent(::Verrin::Entities::Entity toucher) noexcept : Toucher(toucher) {}
};

struct IsTouchingComponent {
    ::Verrin::Entities::Entity Touched;

    constexpr IsTouchingComponent() noexcept = default;
    constexpr explicit IsTouchingComponent(::Verrin::Entities::Entity touched) noexcept : Touched(touched) {}
};

// Filled field by field.
struct InteractableComponent {
    bool IsHoldInteraction = false;
};

struct InteractionLabelComponent {
    std::string Label;

    InteractionLabelComponent() = default;
    // Taken by value and moved, so a temporary string is not copied.
    explicit InteractionLabelComponent(std::string label) : Label(std::move(label)) {}
};

// Holds no data: its presence on an entity is the whole message.
struct DisableGrabbingComponent {};

} // namespace Verrin::Entities::Components::Interaction
