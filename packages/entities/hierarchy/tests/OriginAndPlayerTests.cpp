/*
 * Checks who spawned an entity and whether it counts as the player's, then the holder of the
 * player's entities, both filled by hand and by injection. Further tests cover reads of velocity,
 * centre of mass and anchor, and viewing an Entity as another type. The spawner and player tests
 * share a fixture that subscribes the hierarchy's listeners; the others need no such setup and run
 * without it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/di/DiContainer.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/EntityExceptions.h"

namespace OriginAndPlayerTests {

using namespace Verrin::Entities;
using namespace Verrin::Entities::Components;
using Verrin::Common::Hand;
using ::testing::ElementsAre;

namespace {

class OriginTest : public ::testing::Test {
protected:
    void SetUp() override { ParentEntityComponent::OnInitialize(); }
};

// Has an Entity as its single member and so can stand for the same storage in the As test. The
// qualified type name is needed because the member is itself called Entity.
struct TypedEntity {
    ::Verrin::Entities::Entity Entity;
};

} // namespace

TEST_F(OriginTest, SpawnedByWalks) {
    // The chain is bolt spawned by s, and s spawned by t, which has no spawner.
    const Entity t = Entity::CreateEmpty(), s = Entity::CreateEmpty(), bolt = Entity::CreateEmpty();
    s.Add(SpawnedByComponent(t));
    bolt.Add(SpawnedByComponent(s));

    EXPECT_EQ(bolt.GetSpawnedBy(), s);
    EXPECT_EQ(t.GetSpawnedBy(), t);
    // Set to World beforehand, so that the results below can only come from the call writing them.
    Entity spawnedBy = Entity::World;
    EXPECT_TRUE(bolt.TryGetSpawnedBy(spawnedBy));
    EXPECT_EQ(spawnedBy, s);
    // A miss overwrites the output with Null, whereas GetSpawnedBy answers a miss with the entity
    // itself.
    EXPECT_FALSE(t.TryGetSpawnedBy(spawnedBy));
    EXPECT_EQ(spawnedBy, Entity::Null);

    EXPECT_EQ(bolt.GetRootSpawnedBy(), t);
    EXPECT_EQ(t.GetRootSpawnedBy(), t);
    const Entity stray = Entity::CreateEmpty();
    stray.Add(SpawnedByComponent(Entity::Null));
    EXPECT_EQ(stray.GetRootSpawnedBy(), stray) << "a Null link ends the walk";
}

// The shard reaches the player in three steps: its spawner is the projectile, whose spawner is the
// hand, whose parent is the user. Spawner links alone make an entity caused by the player but not
// part of it, and rock, with no links, is neither.
TEST_F(OriginTest, PlayerPartsAndWhatTheyCaused) {
    const Entity user = Entity::CreateEmpty(), hand = Entity::CreateEmpty(), projectile = Entity::CreateEmpty(),
                 shard = Entity::CreateEmpty(), rock = Entity::CreateEmpty();
    user.Add(UserComponent{});
    hand.MakeChildOf(user);
    projectile.Add(SpawnedByComponent(hand));
    shard.Add(SpawnedByComponent(projectile));

    struct Case {
        Entity entity;
        bool part;
        bool caused;
    };
    const Case cases[] = {
        {user, true, true}, {hand, true, true}, {projectile, false, true}, {shard, false, true}, {rock, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entity.IsPartOfUser(), c.part) << c.entity.ID;
        EXPECT_EQ(c.entity.IsOrIsCausedByUser(), c.caused) << c.entity.ID;
    }

    // The hand can no longer climb to the user. The projectile still finds the hand as its root
    // spawner, but that root no longer leads to the player.
    hand.SetEnabled<ChildEntityComponent>(false);
    EXPECT_FALSE(hand.IsPartOfUser());
    EXPECT_FALSE(projectile.IsOrIsCausedByUser());
}

TEST(ScenePresence, ReadsOfVelocityCentreOfMassAndAnchor) {
    const Entity e = Entity::CreateEmpty();
    // Non-zero at first, so a failed read has to prove that it resets the output to zero.
    Engine::Vector3 v{9, 9, 9};
    EXPECT_FALSE(e.TryGetVelocity(v));
    EXPECT_TRUE(v.ExactlyEquals(Engine::Vector3{}));

    e.Add(VelocityComponent({1, 2, 3}));
    EXPECT_TRUE(e.TryGetVelocity(v));
    EXPECT_EQ(v, Engine::Vector3(1, 2, 3));
    e.AddOverride(Engine::Delegate<void(VelocityComponent&)>::FromLambda(
        nullptr, [](VelocityComponent& c) { c.SetVelocity({0, 5, 0}); }));
    EXPECT_TRUE(e.TryGetVelocity(v));
    EXPECT_EQ(v, Engine::Vector3(0, 5, 0)) << "the top override applies";
    // A disabled component reads as absent, even with its value and an override in place; v is
    // refilled so that the reset shows.
    e.SetEnabled<VelocityComponent>(false);
    v = {9, 9, 9};
    EXPECT_FALSE(e.TryGetVelocity(v));
    EXPECT_TRUE(v.ExactlyEquals(Engine::Vector3{}));

    Engine::Vector3 com{4, 4, 4};
    EXPECT_FALSE(e.TryGetCenterOfMass(com));
    EXPECT_TRUE(com.ExactlyEquals(Engine::Vector3{}));
    // The Get form throws where the TryGet form returns false.
    EXPECT_THROW(e.GetCenterOfMass(), MissingComponentException<CenterOfMassComponent>);
    e.Add(CenterOfMassComponent({0, 1, 0}));
    EXPECT_EQ(e.GetCenterOfMass(), Engine::Vector3(0, 1, 0));
    EXPECT_TRUE(e.TryGetCenterOfMass(com));
    EXPECT_EQ(com, Engine::Vector3(0, 1, 0));

    EXPECT_THROW(e.GetAnchorPosition(), MissingComponentException<AnchorComponent>);
    EXPECT_THROW(e.GetAnchorRotation(), MissingComponentException<AnchorComponent>);
    e.Add(AnchorComponent({1, 0, 0}, {0, 0, 0, 1}));
    EXPECT_EQ(e.GetAnchorPosition(), Engine::Vector3(1, 0, 0));
    EXPECT_TRUE(e.GetAnchorRotation().ExactlyEquals(Engine::Quaternion(0, 0, 0, 1)));

    // These compare fixed values, so a change to the default or to either removal order fails
    // here.
    EXPECT_EQ(IsCoopUserComponent::Default.DespawnTime, 6.0f);
    EXPECT_EQ(EntityComponentsRegistry<KinematicComponent>::RemoveOrder(), 901);
    EXPECT_EQ(EntityComponentsRegistry<DontPlayConceptEffectsComponent>::RemoveOrder(), 1999);
}

TEST(UserEntitiesTest, HandsByValueAndInOrder) {
    UserEntities user;
    user.User = Entity(10);
    user.LeftHand = Entity(11);
    user.RightHand = Entity(12);

    EXPECT_EQ(user.GetHand(Hand::Left), Entity(11));
    EXPECT_EQ(user.GetHand(Hand::Right), Entity(12));
    // Neither 2 nor -1 names a hand, so both fall through to Null.
    EXPECT_EQ(user.GetHand(static_cast<Hand>(2)), Entity::Null);
    EXPECT_EQ(user.GetHand(static_cast<Hand>(-1)), Entity::Null);

    std::vector<Entity> hands;
    for (Entity hand : user.GetHands()) hands.push_back(hand);
    EXPECT_THAT(hands, ElementsAre(Entity(11), Entity(12)));

    UserEntities::UserHandsIterator it = user.GetHands();
    EXPECT_THROW(it.Current(), Engine::ArgumentOutOfRangeException) << "before the first advance";
    ASSERT_TRUE(it.MoveNext());
    EXPECT_EQ(it.Current(), Entity(11));
    ASSERT_TRUE(it.MoveNext());
    EXPECT_EQ(it.Current(), Entity(12));
    EXPECT_FALSE(it.MoveNext());
    EXPECT_THROW(it.Current(), Engine::ArgumentOutOfRangeException);
    // The copy keeps the finished state, 3; its MoveNext steps to 4, which is still not below
    // Finished, and so returns false.
    EXPECT_FALSE(it.GetEnumerator().MoveNext());
}

// The binding without an id must reach User and the two with ids the matching hands; three
// different entities make a mix-up visible.
TEST(UserEntitiesTest, InjectedByIdAndWithout) {
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Entity>().FromInstance(Entity(20));
    container->Bind<Entity>().WithId(Hand::Left).FromInstance(Entity(21));
    container->Bind<Entity>().WithId(Hand::Right).FromInstance(Entity(22));
    container->Bind<UserEntities>().AsSingle();

    auto user = container->Resolve<UserEntities>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->User, Entity(20));
    EXPECT_EQ(user->LeftHand, Entity(21));
    EXPECT_EQ(user->RightHand, Entity(22));
    EXPECT_EQ(container->Resolve<UserEntities>(), user) << "one shared instance";
}

TEST(EntityView, AsSeesTheSameStorage) {
    Entity e(5);
    TypedEntity& typed = e.As<TypedEntity>();
    EXPECT_EQ(typed.Entity, Entity(5));
    // The view is a reference, not a copy, so writing through it changes e.
    typed.Entity = Entity(6);
    EXPECT_EQ(e, Entity(6));
    const Entity c(8);
    EXPECT_EQ(c.As<TypedEntity>().Entity, Entity(8));
}

} // namespace OriginAndPlayerTests
