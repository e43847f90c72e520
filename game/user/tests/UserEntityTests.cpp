// The user's entity value and the worn-entity element.
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/user/UserEntity.h"
#include "game/user/WornEntity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

using Verrin::Entities::Entity;
using Verrin::WildWeave::Entities::UserEntity;
using Verrin::WildWeave::Entities::WornEntity;

// Checks that a user entity wraps an entity handle and exposes its hands as references into the
// hands component, and that a worn entity compares and hashes by its handle. The tests need no
// scene, only bare entities.
TEST(UserEntity, HandsAreTheFieldsOfTheUsersHandsComponent) {
    const Entity user = Entity::CreateEmpty();
    const Entity left = Entity::CreateEmpty();
    const Entity right = Entity::CreateEmpty();
    user.Add(WildWeave::HandsComponent(left, right));
    UserEntity userEntity = user;
    EXPECT_FALSE(userEntity.IsNull());
    EXPECT_EQ(static_cast<Entity>(userEntity), user);
    EXPECT_EQ(userEntity.LeftHand().Entity, left);
    EXPECT_EQ(userEntity.RightHand().Entity, right);

    // References, not copies: a write lands in the component.
    const Entity other = Entity::CreateEmpty();
    userEntity.RightHand() = WildWeave::HandEntity(other);
    EXPECT_EQ(user.Get<WildWeave::HandsComponent>().RightHand.Entity, other);
    user.Destroy();
}

TEST(UserEntity, HandsWithoutHandsComponentFailAsAMissingComponent) {
    UserEntity userEntity = Entity::CreateEmpty();
    // The entity exists but has no hands component, so the accessors throw instead of handing back
    // a null hand.
    EXPECT_ANY_THROW(userEntity.LeftHand());
    EXPECT_ANY_THROW(userEntity.RightHand());
    // A default wrapper and one around the null entity both count as null.
    EXPECT_TRUE(UserEntity().IsNull());
    EXPECT_TRUE(UserEntity(Entity::Null).IsNull());
}

TEST(WornEntity, EqualityAndHashAreThoseOfTheHandle) {
    const Entity a = Entity::CreateEmpty();
    const Entity b = Entity::CreateEmpty();
    EXPECT_EQ(WornEntity(a), WornEntity(a));
    EXPECT_NE(WornEntity(a), WornEntity(b));
    EXPECT_EQ(WornEntity(a).GetHashCode(), a.GetHashCode());
    // Three insertions leave two elements, because the repeated handle matches by both hash and
    // equality.
    std::unordered_set<WornEntity> set{WornEntity(a), WornEntity(a), WornEntity(b)};
    EXPECT_EQ(set.size(), 2u);
}
