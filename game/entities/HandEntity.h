#pragma once
// The entity of one of the player's hands, and the markers that tie hands to the user's entity.
// The hand installer puts the hand's InputSource and its grab handler (a checked reference) on it as
// value components.
#include "engine/core/Ref.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Interaction::Handlers {
class IGrabHandler;
}

namespace WildWeave {

struct HandEntity {
    Verrin::Entities::Entity Entity;

    constexpr HandEntity() noexcept = default;
    constexpr HandEntity(Verrin::Entities::Entity entity) noexcept : Entity(entity) {}
    constexpr operator Verrin::Entities::Entity() const noexcept { return Entity; }

    constexpr bool IsNull() const noexcept { return Entity.IsNull(); }
    // Fail as a missing value component when the hand installer has not set them.
    Verrin::Input::InputSource& InputSource() const;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>& GrabHandler() const;
    // Carries an enabled IsGrabbingComponent.
    bool IsGrabbing() const;

    constexpr friend bool operator==(HandEntity a, HandEntity b) noexcept { return a.Entity == b.Entity; }
};
static_assert(sizeof(HandEntity) == sizeof(Verrin::Entities::Entity));

// An entity with an enabled HandComponent is a hand.
class HandComponent {
public:
    constexpr HandComponent() noexcept = default;
    constexpr explicit HandComponent(Verrin::Common::Hand hand) noexcept : _hand(hand) {}
    constexpr Verrin::Common::Hand Hand() const noexcept { return _hand; }

private:
    Verrin::Common::Hand _hand = Verrin::Common::Hand::Left;
};

struct HandComponentExtensions {
    // True with the entity viewed as a hand when it has an enabled HandComponent; otherwise false and
    // the null hand. Never fails.
    static bool IsHand(Verrin::Entities::Entity entity, HandEntity& handEntity);
};

// On the user's entity: both hands.
struct HandsComponent {
    HandEntity LeftHand;
    HandEntity RightHand;

    constexpr HandsComponent() noexcept = default;
    constexpr HandsComponent(HandEntity leftHand, HandEntity rightHand) noexcept
        : LeftHand(leftHand), RightHand(rightHand) {}
};

} // namespace WildWeave
