// The Larvops's projectile on real physics: one hit per spawn whatever it touches in the step, no damage
// to ignored layers or to what has no entity, and a second spawn from the pool hits again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/larvops/LarvopsProjectile.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace LarvopsProjectileTests {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Larvops::LarvopsProjectile;

namespace {

// One damage event as the listener saw it; the tests judge the projectile by how many of these
// pile up and by the amount each one carries.
struct Hit {
    float amount;
    Entity target;
};

class LarvopsProjectileTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // The listener is not bound to a single entity and captures this fixture, so TearDown has
        // to clear it before the fixture dies; otherwise a later test's damage would write into a
        // destroyed hits vector.
        Verrin::Entities::Events::EntityEvents::SubscribeTo<::WildWeave::EntityDamagedEvent>(
            Engine::Delegate<void(::WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                this, [this](::WildWeave::EntityDamagedEvent& e, Entity target, Entity) { hits.push_back({e.InflictedDamage.Amount(), target}); }));
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<::WildWeave::EntityDamagedEvent>();
        SceneEntityFixture::TearDown();
    }
    // Builds a finished shot and calls OnSpawned by hand in place of the pool. The collider, body
    // and entity come first, so the spawn finds a complete object.
    LarvopsProjectile* Projectile(Engine::Vector3 at) {
        Engine::SceneObject* shot = Node("Projectile", at);
        shot->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        shot->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        EntityOf(shot);
        auto* projectile = shot->AddComponent<LarvopsProjectile>();
        projectile->OnSpawned(true);
        return projectile;
    }
    Engine::SceneObject* Block(const char* name, Engine::Vector3 at, bool entity, int layer = 0) {
        Engine::SceneObject* block = Box(name, at, {1, 1, 1});
        block->SetLayer(layer);
        if (entity) EntityOf(block);
        return block;
    }
    std::vector<Hit> hits;
};

TEST_F(LarvopsProjectileTest, TwoCollidersInOneStepAreDamagedOnce) {
    // The sphere reaches 0.5 to each side and both unit blocks are centred 0.8 away, so it
    // overlaps both from the start and needs no velocity to touch them in the same step.
    Block("Left", {-0.8f, 0, 0}, true);
    Block("Right", {0.8f, 0, 0}, true);
    LarvopsProjectile* projectile = Projectile({0, 0, 0});
    Steps(2);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].amount, 30.0f);
    EXPECT_TRUE(projectile->HasDestroyed());
}

TEST_F(LarvopsProjectileTest, ASecondSpawnHitsAgain) {
    Engine::SceneObject* block = Block("Block", {0.8f, 0, 0}, true);
    LarvopsProjectile* projectile = Projectile({0, 0, 0});
    Steps(2);
    ASSERT_EQ(hits.size(), 1u);
    // Back to the pool and out again, now touching a fresh block.
    block->transform().SetPosition({0, 50, 0});
    // The first block is far away by now, so a second hit can only come from this one, and only if
    // OnSpawned(false) cleared the destroyed state.
    Block("Other", {-0.8f, 0, 0}, true);
    projectile->OnSpawned(false);
    EXPECT_FALSE(projectile->HasDestroyed());
    Steps(2);
    EXPECT_EQ(hits.size(), 2u);
}

struct LayerCase {
    const char* name;
    bool entity;
    // This is a layer index while ignored is a bit mask: 1 << 3 covers layer 3, and 1 << 4 leaves
    // it able to be damaged.
    int layer;
    int ignored; // layer mask
    bool damaged;
};

class LarvopsProjectileLayerTest : public LarvopsProjectileTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LarvopsProjectileLayerTest, HitEndsTheProjectileEither) {
    const LayerCase& c = GetParam();
    Block("Block", {0.8f, 0, 0}, c.entity, c.layer);
    // The shot is put together here rather than through Projectile, because the mask must be set
    // before OnSpawned runs.
    Engine::SceneObject* shot = Node("Projectile", {0, 0, 0});
    shot->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    shot->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    EntityOf(shot);
    auto* projectile = shot->AddComponent<LarvopsProjectile>();
    projectile->_layersToIgnore = Engine::LayerMask(c.ignored);
    projectile->OnSpawned(true);
    Steps(2);
    EXPECT_EQ(hits.size(), c.damaged ? 1u : 0u);
    // Expected in every case: touching an ignored layer or a block without an entity deals no
    // damage but still uses up the projectile.
    EXPECT_TRUE(projectile->HasDestroyed());
}

INSTANTIATE_TEST_SUITE_P(Cases, LarvopsProjectileLayerTest,
                         ::testing::Values(LayerCase{"Entity", true, 3, 0, true}, LayerCase{"IgnoredLayer", true, 3, 1 << 3, false},
                                           LayerCase{"OtherLayerIgnored", true, 3, 1 << 4, true},
                                           LayerCase{"NoEntity", false, 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace LarvopsProjectileTests
