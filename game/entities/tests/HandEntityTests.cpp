// Hand entities: the value components the hand installer sets and the hand marker.
#include <gtest/gtest.h>

#include "game/entities/HandEntity.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace HandEntityTests {

using namespace WildWeave;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;

TEST(HandEntity, ReadsTheValuesTheInstallerSets) {
    Entity entity = Entity::CreateEmpty();
    entity.AddOrReplaceValue(Verrin::Input::InputSource::RightHand);
    // A stored null handler still counts as present: GrabHandler returns null for it, whereas a
    // hand without the value component throws, as the next test shows.
    entity.AddOrReplaceValue<Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>>(nullptr);
    HandEntity hand = entity;
    EXPECT_FALSE(hand.IsNull());
    EXPECT_EQ(hand.InputSource(), Verrin::Input::InputSource::RightHand);
    EXPECT_EQ(hand.GrabHandler(), nullptr);
    EXPECT_EQ(static_cast<Entity>(hand), entity);

    EXPECT_FALSE(hand.IsGrabbing());
    // What is grabbed does not matter to IsGrabbing, so an empty entity will do.
    entity.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    EXPECT_TRUE(hand.IsGrabbing());
    // A disabled component stays on the entity but counts as absent.
    entity.SetEnabled<IsGrabbingComponent>(false);
    EXPECT_FALSE(hand.IsGrabbing());
    entity.Destroy();
}

TEST(HandEntity, ReadingAValueTheHandLacksFailsAsAMissingComponent) {
    // The entity is valid but bare, so the failure comes from the missing values and not from a
    // null hand.
    HandEntity hand = Entity::CreateEmpty();
    EXPECT_ANY_THROW(hand.InputSource());
    EXPECT_ANY_THROW(hand.GrabHandler());
    hand.Entity.Destroy();
}

TEST(HandEntity, IsHandSeesEnabledHandMarkersOnly) {
    Entity entity = Entity::CreateEmpty();
    // Starts as a real entity so that the null check after the failed call proves IsHand cleared
    // it.
    HandEntity hand = Entity::CreateEmpty();
    EXPECT_FALSE(HandComponentExtensions::IsHand(entity, hand));
    EXPECT_TRUE(hand.IsNull());

    entity.Add(HandComponent(Verrin::Common::Hand::Right));
    EXPECT_TRUE(HandComponentExtensions::IsHand(entity, hand));
    EXPECT_EQ(hand.Entity, entity);

    entity.SetEnabled<HandComponent>(false);
    // The variable still holds the hand from the successful call, which makes this a second check
    // of the reset.
    EXPECT_FALSE(HandComponentExtensions::IsHand(entity, hand));
    EXPECT_TRUE(hand.IsNull());
    // The null entity is a permitted question and gives false instead of failing.
    EXPECT_FALSE(HandComponentExtensions::IsHand(Entity::Null, hand));
    entity.Destroy();
}

} // namespace HandEntityTests
