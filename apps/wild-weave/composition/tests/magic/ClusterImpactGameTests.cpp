// The default cast's cluster striking a body in the booted headset game: the right hand gathers and
// throws at the tower's small green crate, held up ahead; every hit of its particles that the collision
// impact keeps pushes the crate along the particle's flight, and those faster than the settings' damage
// speed also deal it the per-particle damage.
#include <gtest/gtest.h>

#include <vector>

#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "engine/base/Delegate.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace ClusterImpactGameTests {

using namespace HeldMagicBootTest;

namespace {

using Verrin::Entities::Entity;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

class ClusterImpactGameTest : public HeldMagicBoot {};

} // namespace

TEST_F(ClusterImpactGameTest, TheThrownClustersHitsPushTheCrateAlongTheirFlightAndTheFastOnesDamageIt) {
    BootHeadset();
    SceneObject* crate = SceneObject::Find("Small Green Crate");
    ASSERT_NE(crate, nullptr) << "the tower's crate";
    crate->transform().SetPosition({RightRest.x, RightRest.y, 1.6f});
    crate->transform().SetRotation(Quaternion::identity());
    auto* body = crate->GetComponent<Engine::RigidBody>();
    body->SetVelocity(Vector3::zero());
    body->SetUseGravity(false);
    Engine::Physics::SyncTransforms();
    Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*crate, entity));

    std::vector<WildWeave::MagicParticleHitEntityEvent> hits;
    std::vector<WildWeave::EntityPushedEvent> pushes;
    std::vector<WildWeave::InflictedDamage> damages;
    Ext::SubscribeTo<WildWeave::MagicParticleHitEntityEvent>(
        entity, Engine::Delegate<void(WildWeave::MagicParticleHitEntityEvent&)>::FromLambda(
                    &hits, [&](WildWeave::MagicParticleHitEntityEvent& e) { hits.push_back(e); }));
    Ext::SubscribeTo<WildWeave::EntityPushedEvent>(
        entity, Engine::Delegate<void(WildWeave::EntityPushedEvent&)>::FromLambda(
                    &pushes, [&](WildWeave::EntityPushedEvent& e) { pushes.push_back(e); }));
    Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
        entity, Engine::Delegate<void(WildWeave::EntityDamagedEvent&)>::FromLambda(
                    &damages, [&](WildWeave::EntityDamagedEvent& e) { damages.push_back(e.InflictedDamage); }));

    Gather(InputSource::RightHand);
    ASSERT_GT(Held()->particleCount(), 0);
    Throw(InputSource::RightHand);
    ASSERT_EQ(Count(WildWeavePower::WildWeave), 1);
    for (int i = 0; i < 90 && hits.empty(); ++i) Frame();
    For(0.5f);
    ASSERT_FALSE(hits.empty()) << "the cluster reached the crate";

    // One push per kept hit, along the particle's flight, as an impulse.
    ASSERT_EQ(pushes.size(), hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(pushes[i].ForceMode, Engine::ForceMode::Impulse);
        if (hits[i].Velocity.magnitude() > 0.01f && pushes[i].Force.magnitude() > 0.0f)
            EXPECT_GT(Vector3::Dot(pushes[i].Force.normalized(), hits[i].Velocity.normalized()), 0.99f);
    }
    // Damage for just the hits faster than the headset's damage speed.
    const float required = Settings().ParticleVelocityRequiredForDamage() * user->Scale();
    std::size_t fast = 0;
    for (const auto& hit : hits) fast += hit.Velocity.magnitude() > required ? 1u : 0u;
    EXPECT_GT(fast, 0u) << "a thrown cluster flies faster than the damage speed";
    EXPECT_EQ(damages.size(), fast);
    for (const WildWeave::InflictedDamage& damage : damages) {
        EXPECT_EQ(damage.Type, WildWeave::DamageType::Kinetic);
        EXPECT_GT(damage.Amount(), 0.0f);
    }
    EXPECT_GT(body->velocity().z, 0.0f) << "the crate moves away along the throw";
}

} // namespace ClusterImpactGameTests
