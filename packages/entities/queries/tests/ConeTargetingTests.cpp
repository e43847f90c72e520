// Ranking entities in a cone: the entity framework and the core physics helpers in one file. These two
// includes come first and alone, so that a clash between their declarations fails this file.
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/entities/Entities.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace ConeTargetingTests {

using namespace Verrin::Entities;
using Engine::Vector3;
using Verrin::Common::PhysicsBody;
using Verrin::Common::VerrinPhysics;

namespace {

// Only entities carrying this are targets.
struct TargetComponent {};

bool TargetEntity(VerrinPhysics::ConeHit<PhysicsBody> hit, Entity& entity) {
    return Components::TryGetEntity(hit.Object, entity) && entity.Has<TargetComponent>();
}

class ConeTargetingTest : public SceneEntityTest::SceneEntityFixture {
protected:
    static Entity Target(const std::string& name, Vector3 position, bool isTarget = true) {
        const Entity entity = EntityOf(Ball(name, position));
        if (isTarget) entity.Add<TargetComponent>();
        return entity;
    }

    // A 30 degree cone along +z, 10 long, from the origin.
    static VerrinPhysics::ConeHit<Entity> Best(Entity current, float minReleaseFactorDifference) {
        return VerrinPhysics::GetBestInCone<Entity>(Vector3::zero(), Vector3(0, 0, 1), 10.0f, 30.0f, ~0, current,
                                                    VerrinPhysics::IsValidAndGetComponent<Entity>::From(&TargetEntity),
                                                    std::nullopt, minReleaseFactorDifference);
    }
};

TEST_F(ConeTargetingTest, PicksTheEntityNearestTheAxisAndSkipsNonTargetsAndThoseBehind) {
    const Entity onAxis = Target("OnAxis", Vector3(0, 0, 5));
    const Entity offAxis = Target("OffAxis", Vector3(1, 0, 5));
    Target("Behind", Vector3(0, 0, -5));
    Target("NotATarget", Vector3(0, 0, 3), false);

    const VerrinPhysics::ConeHit<Entity> hit = Best(Entity::Null, 0.0f);
    EXPECT_EQ(hit.Object, onAxis);
    EXPECT_EQ(hit.Point, Vector3(0, 0, 5));

    onAxis.Remove<TargetComponent>();
    EXPECT_EQ(Best(Entity::Null, 0.0f).Object, offAxis);
}

TEST_F(ConeTargetingTest, KeepsTheCurrentEntityWithinTheReleaseFactor) {
    const Entity onAxis = Target("OnAxis", Vector3(0, 0, 5));
    const Entity offAxis = Target("OffAxis", Vector3(1, 0, 5));

    // The off-axis entity is about 0.35 of the cone's radius out.
    EXPECT_EQ(Best(offAxis, 0.5f).Object, offAxis);
    EXPECT_EQ(Best(offAxis, 0.1f).Object, onAxis);
}

TEST_F(ConeTargetingTest, ComponentLookUpsThroughABodyAndWiringMarksShareTheNamespace) {
    Engine::RigidBody* rigidBody = Ball("Body", Vector3(0, 0, 2));
    PhysicsBody body;
    ASSERT_TRUE(Verrin::Common::TryGetPhysicsBody(rigidBody->sceneObject(), body));
    EXPECT_EQ(Verrin::Common::GetComponent<Engine::RigidBody>(body), rigidBody);
    EXPECT_TRUE(Verrin::Common::HasComponent<Engine::RigidBody>(body));
}

} // namespace

} // namespace ConeTargetingTests
