// One frame of the gesture magic on the real frame loop and particle model: the held magic with 500
// particles in both hands (both fists closed, the gather test running, both hands' counters counting);
// and a cast cluster of 500 particles steered by a closed, moving hand. Time and heap allocations per
// frame; in the steady state there are none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Jobs.h"
#include "engine/di/SceneContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;

namespace {

// Seconds per simulated frame. Step adds the same value to the history's timestamp and to the
// frame loop, so the two clocks advance together.
constexpr float Delta = 0.02f;
// The particle total for either benchmark: split as 250 per hand in the held one, or all thrown at
// once in the cast one. The settings and the cluster template derive their amounts from it too.
constexpr int Count = 500;
// The hands are 0.4 m apart, more than twice the counters' 0.15 m radius, so no particle can lie
// within both hands' spheres and be counted twice.
const Vector3 LeftHand{-0.2f, 1.2f, 0.3f};
const Vector3 RightHand{0.2f, 1.2f, 0.3f};

// Makes a child object with a particle system that adds no particles and no motion of its own:
// emission and shape are off, start speed and gravity are zero. World simulation space lets HoldAt
// write hand positions straight into the particles.
Engine::ParticleSystem* QuietSystem(const char* name, SceneObject& parent, float lifetime) {
    auto* system = SceneObject::Create(name, &parent.transform())->AddComponent<Engine::ParticleSystem>();
    system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system->main().startLifetime = lifetime;
    system->main().startSpeed = 0.0f;
    system->main().gravityModifier = 0.0f;
    // Leaves room above the 2 * Count = 1000 simulated particles that the settings allow.
    system->main().maxParticles = 2000;
    system->emission().enabled = false;
    system->shape().enabled = false;
    return system;
}

// A loaded user with both hands closed and empty (hands without grab handlers hold nothing), the held magic with its two counters and the
// default cast with a cluster template, in a booted scene whose container hands out the held magic.
struct MagicScene {
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<Verrin::Entities::UserEntities> entities = std::make_shared<Verrin::Entities::UserEntities>();
    std::shared_ptr<Engine::DI::SceneContext> context;
    WildWeave::WildWeaveSettings* settings = nullptr;
    WildWeave::WildWeaveBehavior* behavior = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    Engine::ParticleSystem* held = nullptr;
    SceneObject* energyR = nullptr;

    // The order matters. The scene is registered before Boot names it, and the context is
    // registered after Boot because it needs an active scene. The magic is then wired while
    // inactive and switched on last.
    MagicScene() {
        Engine::Application::Reset();
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        Engine::Application::Boot("Main");
        context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);

        auto rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // The hand positions are given twice, to the rig's transforms here and to the scripted
        // history's frame below. Change both together, or the magic sees two different poses.
        rig.left->transform().SetLocalPosition(LeftHand);
        rig.right->transform().SetLocalPosition(RightHand);
        using Verrin::Scene::User::UserInfo;
        Engine::Transform& l = rig.left->transform();
        Engine::Transform& r = rig.right->transform();
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *rig.head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *rig.left, l, l, l, l, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *rig.right, r, r, r, r, nullptr));
        history->frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};
        history->frame.LocalLeft.Position = LeftHand;
        history->frame.LocalRight.Position = RightHand;
        entities->User = Verrin::Entities::Entity::CreateEmpty();
        entities->LeftHand = Verrin::Entities::Entity::CreateEmpty();
        entities->RightHand = Verrin::Entities::Entity::CreateEmpty();
        // Set once and not released again, so both fists stay closed for every measured frame.
        grab->Set(InputSource::LeftHand, true);
        grab->Set(InputSource::RightHand, true);

        settings = new WildWeave::WildWeaveSettings("Default");
        // The lifetime of 1e6 s is 50 million frames of 0.02 s, so the cluster does not expire
        // during a run. The cast amount equals Count, which is also the number that FireProjectile
        // is given.
        from_json(nlohmann::json{{"_simulatedParticlesMax", 2 * Count},
                                 {"_castParticlesAmountOnSingleThrow", Count},
                                 {"_onCastingHandToParticleRadius", 0.5},
                                 {"_castClusterLifetime", 1e6},
                                 {"_postCastParticleControlMultiplier", 0.01},
                                 {"_perParticleDamage", 0.1},
                                 {"_particleVelocityRequiredForDamage", 3.0}},
                  *settings);

        SceneObject* magic = SceneObject::Create("Magic");
        // Kept inactive while its components are added and their references set. SetActive(true)
        // at the end of the constructor starts it fully wired.
        magic->SetActive(false);
        magic->AddComponent<Verrin::Entities::EntityBehavior>();
        held = QuietSystem("Held", *magic, 1e6f);
        Engine::ParticleSystem* booster = QuietSystem("Booster", *magic, 1e6f);
        // The booster's own object is switched off, so it stays inactive even when its parent is
        // activated.
        booster->sceneObject().SetActive(false);
        // The hand energies are root objects rather than children of the inactive magic object, so
        // their positions are world positions and they are active from the start.
        auto* energyL = SceneObject::Create("Energy L")->AddComponent<WildWeave::HandEnergyCastingEffect>();
        auto* energyRComponent = SceneObject::Create("Energy R")->AddComponent<WildWeave::HandEnergyCastingEffect>();
        energyL->transform().SetPosition(LeftHand);
        energyRComponent->transform().SetPosition(RightHand);
        energyR = &energyRComponent->sceneObject();
        // Both counters sit on the held system's object and differ only in the transform they are
        // centred on.
        auto* counterL = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
        counterL->SetCenterOfRadius(&energyL->transform());
        counterL->SetRadius(0.15f);
        auto* counterR = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
        counterR->SetCenterOfRadius(&energyRComponent->transform());
        counterR->SetRadius(0.15f);

        // The cast and the behavior refer to each other, so both must exist before either is
        // wired.
        cast = magic->AddComponent<WildWeave::WildWeaveEffectCast>();
        behavior = magic->AddComponent<WildWeave::WildWeaveBehavior>();
        behavior->SetUserHistory(history);
        behavior->SetUserInfo(user);
        behavior->SetUserEntities(entities);
        behavior->SetGrabAction(grab);
        behavior->SetParticleSystems(held, booster);
        behavior->SetSettings(settings);
        // The right hand comes first here and in SetParticleCounters below. Swapping the arguments
        // would still compile.
        behavior->SetHandEnergies(energyRComponent, energyL);
        // The hands stay at height 1.2, below the 1.4 passed to this graph, throughout the run.
        behavior->SetGatherMagicBehaviorGraph(GestureTest::HandAboveGraph(1.4f));
        behavior->SetEffectCast(cast);
        // The lambda captures this, so the scene object must stay at its address for as long as
        // the container can resolve the binding.
        context->Container().Bind<WildWeave::WildWeaveBehavior>().FromMethod([this] { return behavior; });

        cast->SetUserInfo(user);
        cast->SetUserEntities(entities);
        cast->SetGrabAction(grab);
        cast->SetWildWeaveBehavior(behavior);
        cast->SetParticleCounters(counterR, counterL);
        cast->SetProjectile(Verrin::Common::Prefab(MakeCluster()));
        magic->SetActive(true);
        // Two frames run with the magic active before a benchmark places any particles.
        Step(2);
    }
    ~MagicScene() {
        // Jobs are finished first, since they may still be using particle data that the reset
        // tears down.
        Engine::JobSystem::CompleteAll();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
    }

    // Builds the object that each cast is spawned from. Only the looping system is supplied; the
    // two other system slots stay null.
    static Engine::ObjectTemplate* MakeCluster() {
        Engine::ObjectTemplate* tmpl = Engine::ObjectTemplate::Create("Cast Cluster");
        SceneObject& root = tmpl->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
            Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{})});
        Engine::ParticleSystem* looping = QuietSystem("Looping", root, 1e6f);
        SceneObject* follower = SceneObject::Create("Follower", &root.transform());
        auto* cluster = root.AddComponent<WildWeave::WildWeaveParticleCluster>();
        cluster->SetParticleSystems(looping, nullptr, nullptr);
        cluster->SetFirstParticleFollower(follower);
        cluster->SetOnSpawnedParticleCount(Count);
        return tmpl;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The timestamp moves before the frame runs, so whatever reads the history within that
            // frame sees the new time.
            history->frame.Timestamp += Delta;
            Engine::FrameLoop::Step(Delta);
        }
    }
    // Adds to what is already held: the live particles are read out, the new ones appended and the
    // whole list written back. Filling the second hand therefore keeps the first hand's 250.
    void HoldAt(Vector3 point, int count) {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(held->particleCount()));
        held->GetParticles(particles);
        for (int i = 0; i < count; ++i) {
            Engine::Particle p;
            // Spreads the particles over ten spots 1 mm apart; i = 13 lands 3 mm from the point.
            // The farthest is 9 mm away, well within the 0.15 m counting radius.
            p.position = point + Vector3(0.001f * static_cast<float>(i % 10), 0.0f, 0.0f);
            p.remainingLifetime = p.startLifetime = 1e6f;
            particles.push_back(p);
        }
        held->SetParticles(particles);
    }
};

void BM_HeldMagicFrame500ParticlesInBothHands(benchmark::State& state) {
    MagicScene scene;
    scene.HoldAt(LeftHand, Count / 2);
    scene.HoldAt(RightHand, Count / 2);
    scene.Step(10);  // warm: buffers sized, counters running
    {
        // The inner block ends the allocation count before the counters are written and the scene
        // is torn down.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            scene.Step(1);
            benchmark::DoNotOptimize(scene.behavior->ParticleCountBoth());
        }
    }
    // These two counters show whether the particles were still held and counted at the end, so
    // that a fast result from an emptied system can be noticed.
    state.counters["held"] = static_cast<double>(scene.held->particleCount());
    state.counters["counted"] = static_cast<double>(scene.behavior->ParticleCountBoth());
}
BENCHMARK(BM_HeldMagicFrame500ParticlesInBothHands);

void BM_SteeredClusterFrame500Particles(benchmark::State& state) {
    MagicScene scene;
    scene.HoldAt(RightHand, Count);
    scene.Step(2);
    // Thrown from the right hand's position, where HoldAt has just placed all 500 particles.
    scene.cast->FireProjectile(RightHand, {0.0f, 0.0f, 0.5f}, 0.5f, 0.5f, Count, WildWeave::MagicThrowType::RightHand);
    // Flat-screen play (no headset runtime): the right slot steers while the guide interaction runs.
    scene.cast->SetDesktopGuidingActive(true);
    scene.Step(20);  // past the warm-up
    // Fetched once after the warm-up and possibly null, which is why both counters below test it.
    WildWeave::WildWeaveParticleCluster* cluster = scene.cast->LastMagicParticleClusterRight();
    float x = RightHand.x;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            // The hand sweeps to and fro, so the steering has a velocity to add.
            x = x > 0.6f ? RightHand.x : x + 0.01f;
            // Moves only the right energy object; the rig and the history keep the hand at its
            // start. A step of 0.01 m per 0.02 s frame is 0.5 m/s. Once x passes 0.6 it returns to
            // 0.2 in a single frame.
            scene.energyR->transform().SetPosition({x, RightHand.y, RightHand.z});
            scene.Step(1);
        }
    }
    state.counters["steered"] =
        cluster != nullptr ? static_cast<double>(cluster->GetLoopingParticles()->particleCount()) : 0.0;
    // Reports 1 if the looping system's velocity module is enabled at the end of the run, and 0 if
    // it is not or there is no cluster.
    state.counters["swirl"] = cluster != nullptr && cluster->GetLoopingParticles()->velocityOverLifetime().enabled ? 1.0 : 0.0;
}
BENCHMARK(BM_SteeredClusterFrame500Particles);

} // namespace
