// A real marking hit: a particle of a cast cluster thrown by the right hand flies into a box while that
// hand is still closed; the cluster's collision impact raises the hit, telekinesis marks the box and
// hands it to the right hand at once.
#include "TelekinesisGame.h"

#include <vector>

#include "engine/particles/Particle.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/HandThrownByComponent.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace TelekinesisTest {
namespace {

class TelekinesisClusterHitTest : public TelekinesisGame {};

TEST_F(TelekinesisClusterHitTest, AClusterParticleHittingABoxWhileTheThrowingHandIsClosedHandsTheBoxToIt) {
    Boot();
    Box box = MakeBox("Box", Ahead, 0, false);

    auto* settings = new WildWeave::WildWeaveSettings("Hits");
    from_json(nlohmann::json{{"_hitLayerMask", 1}}, *settings);
    SceneObject* cluster = SceneObject::Create("Cluster");
    cluster->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* particles = SceneObject::Create("Looping", &cluster->transform())->AddComponent<Engine::ParticleSystem>();
    particles->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    particles->main().gravityModifier = 0.0f;
    particles->emission().enabled = false;
    particles->collision().enabled = true;
    particles->collision().sendCollisionMessages = true;
    particles->collision().bounce = Engine::MinMaxCurve(0.0f);
    auto* impact = particles->sceneObject().AddComponent<WildWeave::WildWeaveParticleCollisionImpact>();
    impact->SetIsOnCastingCluster(true);
    impact->SetSuccessHitRatio(0.0f);
    impact->SetProjectileEntity(cluster);
    impact->SetSettingsSO(settings);
    Frames(1);
    Entity clusterEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*cluster, clusterEntity));
    // The default cast marks a one-hand cluster with its hand.
    clusterEntity.Add(WildWeave::HandThrownByComponent{InputSource::RightHand});

    Close(InputSource::RightHand, true);
    Frames(2);
    Engine::Particle particle;
    particle.position = Ahead - Vector3(0.0f, 0.0f, 0.5f);
    particle.velocity = Vector3(0.0f, 0.0f, 5.0f);
    particle.startSize = 0.02f;
    particle.remainingLifetime = particle.startLifetime = 10.0f;
    particles->SetParticles(std::vector<Engine::Particle>{particle});
    Frames(8);

    ASSERT_TRUE(box.Entity.Has<WildWeave::TelekinesisHoverComponent>());
    WildWeave::TelekinesisGrabbedComponent grabbed;
    ASSERT_TRUE(box.Entity.TryGet(grabbed));
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
    EXPECT_TRUE(right.entity.Has<WildWeave::HandIsBeingUsedComponent>());
    EXPECT_TRUE(right.applier->GrabbedEntities().contains(box.Entity));
    Engine::Object::DestroyImmediate(settings);
}

} // namespace
} // namespace TelekinesisTest
