// The dungeon's traps on the real physics: triggers that forward through a TriggerBroadcaster, bodies
// walking into them on a layer the trap listens to or not, and the turret's beam over a floor.
#include <gtest/gtest.h>

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/dungeon/hazards/FallingObstacleTrap.h"
#include "game/dungeon/hazards/GargoyleTrap.h"
#include "game/dungeon/hazards/Lighthound_Turret.h"
#include "game/tower-services/TriggerBroadcaster.h"

namespace HazardTests {

using Engine::SceneObject;
using Engine::Vector3;
using TESSERA::Code::Snippets::FallingObstacleTrap;
using TESSERA::Code::Snippets::GargoyleTrap;
using TESSERA::Code::Snippets::Lighthound_Turret;

namespace {

constexpr int ListenedLayer = 3;
constexpr int OtherLayer = 5;

// Marks the gargoyle's projectiles, so the test can count them.
struct ProjectileMark : Engine::SceneComponent {};

class HazardTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::SceneManager::RegisterScene("Crypt", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Crypt"));
    }

    // A trigger box at the origin forwarding to `target`.
    static void TriggerFor(SceneObject& target) {
        SceneObject* zone = Box("Trigger", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        zone->AddComponent<::WildWeave::TowerServices::TriggerBroadcaster>()->SetTarget(&target);
    }
    // A ball on `layer` rolling (gravity off) from 3 m away into the trigger and through it.
    static Engine::RigidBody* Walker(int layer, const std::string& name = "Walker") {
        Engine::RigidBody* ball = Ball(name, {-3, 0, 0}, 0.25f);
        ball->sceneObject().SetLayer(layer);
        ball->SetUseGravity(false);
        ball->SetVelocity({5, 0, 0});
        return ball;
    }
    static void For(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }
    // Steps until `done` holds, for at most two seconds; whether it did.
    template <class F>
    static bool Until(F done) {
        for (int i = 0; i < 100 && !done(); ++i) Steps(1);
        return done();
    }
};

struct FallingTrap {
    FallingObstacleTrap* trap = nullptr;
    SceneObject* obstacle = nullptr;
    Engine::ParticleSystem* particles = nullptr;
};

FallingTrap MakeFallingTrap(Vector3 landing) {
    FallingTrap made;
    SceneObject* holder = SceneObject::Create("Falling Obstacle");
    holder->SetActive(false);
    made.obstacle = SceneObject::Create("Obstacle", &holder->transform());
    made.obstacle->transform().SetPosition(landing);
    SceneObject* dust = SceneObject::Create("Dust", &holder->transform());
    made.particles = dust->AddComponent<Engine::ParticleSystem>();
    made.particles->main().playOnAwake = false;
    made.particles->main().startLifetime = 100.0f;
    made.particles->emission().rateOverTime = 0.0f;
    made.trap = holder->AddComponent<FallingObstacleTrap>();
    made.trap->_Obstacle = made.obstacle;
    made.trap->_ObstacleParticles = made.particles;
    made.trap->_layerMask = Engine::LayerMask(1 << ListenedLayer);
    holder->SetActive(true);
    return made;
}

} // namespace

TEST_F(HazardTest, TheObstacleWaitsAboveItsLandingAndDropsOnceWhenSomethingOnItsLayersEnters) {
    const Vector3 landing(0, 3, 4);
    FallingTrap falling = MakeFallingTrap(landing);
    TriggerFor(falling.trap->sceneObject());
    Steps(1);
    EXPECT_EQ(falling.trap->ObstacleGoal(), landing);
    EXPECT_NEAR(falling.obstacle->transform().position().y, 13.0f, 1e-4f) << "lifted 10 units at start";

    // A body on another layer passes through: nothing happens.
    Walker(OtherLayer, "Rat");
    For(1.5f);
    EXPECT_FALSE(falling.trap->HasFallen());
    EXPECT_NEAR(falling.obstacle->transform().position().y, 13.0f, 1e-4f);

    // One on a listened layer: the drop accelerates (an eighth of the way at half time), lands in 2 s,
    // bursts the dust and shakes the obstacle.
    Walker(ListenedLayer);
    ASSERT_TRUE(Until([&] { return falling.trap->HasFallen(); }));
    For(1.0f);
    EXPECT_GT(falling.obstacle->transform().position().y, 3.0f + 10.0f * 0.5f) << "cubic ease-in: slow at first";
    EXPECT_LT(falling.obstacle->transform().position().y, 13.0f);
    For(1.1f);
    EXPECT_NEAR((falling.obstacle->transform().position() - landing).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(falling.particles->particleCount(), FallingObstacleTrap::ImpactParticleCount);
    For(FallingObstacleTrap::ShakeDuration + 0.1f);

    // A second walker does not drop it again: lifted by hand, it stays up.
    falling.obstacle->transform().SetPosition(landing + Vector3(0, 5, 0));
    Walker(ListenedLayer, "Second Walker");
    For(3.0f);
    EXPECT_NEAR(falling.obstacle->transform().position().y, 8.0f, 1e-4f);
    EXPECT_EQ(falling.particles->particleCount(), FallingObstacleTrap::ImpactParticleCount);
}

TEST_F(HazardTest, TheGargoyleSpitsOneProjectileAtTheFirstListenedBodyAlongItsLineOfSight) {
    if (!Engine::ComponentTypes::IsRegistered<ProjectileMark>()) Engine::ComponentTypes::Register<ProjectileMark>();
    Engine::ObjectTemplate* projectile = Engine::ObjectTemplate::Create("Spit");
    projectile->root().AddComponent<ProjectileMark>();
    projectile->root().AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = projectile->root().AddComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetMass(1.0f);

    SceneObject* holder = Node("Gargoyle", {0, 4, 6});
    auto* gargoyle = holder->AddComponent<GargoyleTrap>();
    gargoyle->_Projectile = Verrin::Common::Prefab(projectile);
    gargoyle->_ProjectileForce = 500.0f;
    gargoyle->_layerMask = Engine::LayerMask(1 << ListenedLayer);
    TriggerFor(*holder);

    Walker(OtherLayer, "Rat");
    For(1.5f);
    EXPECT_FALSE(gargoyle->HasFired());
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<ProjectileMark>().empty());

    Engine::RigidBody* walker = Walker(ListenedLayer);
    ASSERT_TRUE(Until([&] { return gargoyle->HasFired(); }));
    Steps(1);
    EXPECT_EQ(gargoyle->CurrentTarget(), &walker->transform());
    auto spat = Engine::SceneManager::FindObjectsOfType<ProjectileMark>();
    ASSERT_EQ(spat.size(), 1u);
    // Made a unit from the gargoyle and flying at it: 500 N for one step on 1 kg.
    Engine::RigidBody* flying = spat.front()->sceneObject().GetComponent<Engine::RigidBody>();
    const Vector3 away = flying->transform().position() - holder->transform().position();
    EXPECT_GT(away.magnitude(), 0.9f);
    EXPECT_NEAR(flying->velocity().magnitude(), 500.0f * Engine::Time::fixedDeltaTime(), 0.5f);
    EXPECT_GT(Vector3::Dot(flying->velocity().normalized(), away.normalized()), 0.95f);

    Walker(ListenedLayer, "Second Walker");
    For(1.5f);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<ProjectileMark>().size(), 1u) << "it fires once";
}

TEST_F(HazardTest, FireProjectileWithoutATargetOrTemplateMakesNothing) {
    auto* gargoyle = Node("Gargoyle")->AddComponent<GargoyleTrap>();
    EXPECT_EQ(gargoyle->FireProjectile(), nullptr);
}

TEST_F(HazardTest, TheTurretsSpotFollowsTheBeamsHitsAndStaysOnAMiss) {
    Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20})->SetLayer(ListenedLayer);
    // Across the beam's way down to (0, 0, 3), on a layer the turret does not see.
    Box("Shelf", {0, 2, 1.5f}, {1, 0.2f, 1})->SetLayer(OtherLayer);
    Box("Near Wall", {-50, 4, 0}, {1, 10, 10})->SetLayer(ListenedLayer);
    Box("Far Wall", {150, 4, 0}, {1, 10, 10})->SetLayer(ListenedLayer);
    SceneObject* turret = Node("Turret", {0, 4, 0});
    SceneObject* head = Node("Beam", {0, 4, 0}, turret);
    SceneObject* spot = Node("Spot", {9, 9, 9}, turret);
    auto* hound = turret->AddComponent<Lighthound_Turret>();
    hound->_DirectionObject = &head->transform();
    hound->_PointLight = &spot->transform();
    hound->_layerMask = Engine::LayerMask(1 << ListenedLayer);

    const struct {
        const char* name;
        Vector3 aim;     // a point the beam is turned to
        Vector3 spotAt;  // where the spot is after a frame
    } cases[] = {
        {"straight down onto the floor", {0, 0, 0}, {0, 1, 0}},
        {"through the shelf on an unlistened layer", {0, 0, 3}, {0, 1, 3}},
        {"up into nothing: it stays", {0, 10, 0}, {0, 1, 3}},
        {"level at a wall beyond 100 units: it stays", {150, 4, 0}, {0, 1, 3}},
        {"level at a wall within reach", {-50, 4, 0}, {-49.5f, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        head->transform().LookAt(c.aim, Vector3::forward());
        Engine::Physics::SyncTransforms();
        Steps(1);
        EXPECT_NEAR((spot->transform().position() - c.spotAt).magnitude(), 0.0f, 1e-3f);
    }
}

} // namespace HazardTests
