// A dungeon run with silverfish as the runner plays it: the crypt's spawn tables place them on the floor
// of its rooms; one idles, then scurries from floor point to floor point, dashes off when the player
// steps up to it, and dies when struck: its animator shows it dead and nothing moves it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/silverfish/SilverfishBehavior.h"
#include "packages/ai/RotateTowardsTarget.h"
#include "game/agents/silverfish/SilverfishMover.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserInfo.h"

namespace SilverfishPlayTests {

namespace {

using Engine::Vector3;
using Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::SilverfishBehavior;
using Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::SilverfishMover;

class SilverfishPlayTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static float Health(const SilverfishBehavior& fish) {
        Verrin::Entities::Entity entity;
        ::WildWeave::HealthComponent health;
        return Verrin::Entities::TryGetEntity(fish.transform(), entity) && entity.TryGet(health) ? health.Current() : -1.0f;
    }
    // On the walkable floor: the navigation mesh is right below (or at) the point.
    static bool OnTheFloor(Vector3 point) {
        Engine::NavMeshHit hit;
        if (!Engine::NavMesh::SamplePosition(point, hit, 0.5f, Engine::NavMesh::AllAreas)) return false;
        const float planar = std::hypot(hit.position.x - point.x, hit.position.z - point.z);
        return planar < 0.1f && std::abs(hit.position.y - point.y) < 0.15f;
    }
};

} // namespace

TEST_F(SilverfishPlayTest, ASilverfishIdlesScurriesOverTheFloorRunsFromThePlayerAndDiesStill) {
    Boot(false);
    const int level = LoadMuralLevelWith<SilverfishBehavior>(0);
    ASSERT_GT(level, 0) << "some level's tables place silverfish";
    const std::vector<SilverfishBehavior*> placed = Engine::SceneManager::FindObjectsOfType<SilverfishBehavior>();
    SilverfishBehavior& fish = *placed.front();
    auto* mover = fish.sceneObject().GetComponent<SilverfishMover>();
    auto* animator = fish.sceneObject().GetComponent<Engine::Animator>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(fish.sceneObject().layer(), 17) << "on the enemies' layer";
    EXPECT_TRUE(OnTheFloor(mover->CurrentPosition())) << "placed on the floor";
    const float startHeight = mover->CurrentPosition().y;

    // Left alone it idles (its animator says so, at its idle speed), then scurries from one floor point
    // to the next: each point it picks is where it looks (its gaze turns it there).
    auto* turn = fish.sceneObject().GetComponent<Verrin::AI::RotateTowardsTarget>();
    ASSERT_NE(turn, nullptr);
    bool idled = false;
    std::vector<Vector3> points;
    float highest = startHeight;
    for (int i = 0; i < 60 * 20 && points.size() < 5; ++i) {
        Frame();
        idled = idled || animator->GetBool("isIdle");
        highest = std::max(highest, mover->CurrentPosition().y);
        const std::optional<Vector3>& goal = turn->TargetPosition();
        if (goal.has_value() && (points.empty() || points.back() != *goal)) points.push_back(*goal);
    }
    EXPECT_TRUE(idled);
    EXPECT_FLOAT_EQ(mover->Speed(), SilverfishBehavior::IdleSpeed);
    ASSERT_GE(points.size(), 3u) << "it ran from point to point";
    for (const Vector3& point : points) EXPECT_TRUE(OnTheFloor(point)) << point.x << ", " << point.y << ", " << point.z;
    EXPECT_TRUE(OnTheFloor(mover->CurrentPosition()));
    EXPECT_GT(Vector3::Distance(mover->CurrentPosition(), points.front()), 0.5f) << "and went on from the first";
    EXPECT_LE(highest, startHeight + 0.2f) << "never onto a higher floor";

    // The player steps up beside it, on a side with floor and a clear view (the seeded dressing may
    // stand on another): it dashes off, faster.
    const Vector3 near = mover->CurrentPosition();
    Vector3 beside(1.0f, 0.0f, 0.0f);
    for (const Vector3 side : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
        if (OnTheFloor(near + side) && !Engine::Physics::Linecast(near + Vector3(0, 0.3f, 0), near + side + Vector3(0, 1.0f, 0))) {
            beside = side;
            break;
        }
    }
    RigRoot().SetPosition(near + beside);
    bool ran = false;
    for (int i = 0; i < 60 * 2 && !ran; ++i) {
        Frame();
        ran = mover->Speed() == SilverfishBehavior::RunAwaySpeed;
    }
    EXPECT_TRUE(ran) << "it saw the player close by and ran";
    For(1.5f);
    EXPECT_GT(Vector3::Distance(mover->CurrentPosition(), near), 0.5f);
    RigRoot().SetPosition(near + Vector3(30.0f, 0.0f, 0.0f));

    // Struck hard enough, it dies: no health, its animator shows it dead, and it stays where it fell.
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, fish.sceneObject(), 50.0f, WildWeave::DamageType::Generic);
    For(0.2f);
    EXPECT_EQ(Health(fish), 0.0f);
    EXPECT_TRUE(animator->GetBool("isDead"));
    const Vector3 fell = mover->CurrentPosition();
    For(5.0f);
    EXPECT_EQ(mover->CurrentPosition(), fell) << "nothing moves a dead silverfish";
    EXPECT_FALSE(animator->GetBool("isIdle"));
}

} // namespace SilverfishPlayTests
