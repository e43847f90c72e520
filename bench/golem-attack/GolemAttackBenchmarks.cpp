// One golem attack's physics steps: a golem with two free arm bodies, their collision damages and its
// glowing material, winding up (the arms pulled up and ahead, the glow tweening) and striking (the
// arms pulled at the player), one whole frame each with its physics step, beside the same golem at
// rest. The phase under test is made to last the whole run. Reports time and allocations per frame;
// the attack's are the difference from the golem at rest.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/attack/GolemAttack.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/damage/UserCollisionDamage.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace GolemAttackBenchmarks {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Golem::GolemAttack;
using Verrin::WildWeave::Agents::Golem::GolemAttackScriptableObject;
using Verrin::WildWeave::Agents::Golem::GolemBehavior;
namespace Interfaces = Verrin::AI::Interfaces;

// Simulated seconds given to each FrameLoop::Step, so 50 frames make one second; at this step
// Forever amounts to 50 million frames.
constexpr float StepTime = 0.02f;
// Longer than any run.
constexpr float Forever = 1.0e6f;

// Rest builds the same scene but makes no attack. WindUp stretches the first of the attack's two
// time ranges to Forever, while Strike sets it to zero so that the second range, which lasts
// Forever, is reached during the warm-up.
enum class Phase { Rest, WindUp, Strike };

// The parts the attack reads, fixed: eyes at the golem looking ahead, a motion and a gaze that keep nothing.
class Parts final : public Engine::SceneComponent,
                    public Interfaces::IPerception,
                    public Interfaces::IMotion,
                    public Interfaces::IGaze {
public:
    // Every point counts as floor and comes back unchanged, so the answer needs no ray cast or
    // mesh.
    bool SampleFloorPos(Vector3 point, Vector3& floor) override {
        floor = point;
        return true;
    }
    // A threat is reported at a constant distance of 3, whatever the scene holds; the player in
    // RunAttack stands 40 units ahead.
    bool HasThreat() override { return true; }
    bool HasPreviousThreat() override { return false; }
    float DistanceToThreat() override { return 3.0f; }
    float DistanceToLastThreat() override { return 3.0f; }
    // The component sits on the golem object itself, so the eyes share the golem's position and
    // heading.
    Vector3 GetEyePos() override { return transform().position(); }
    Vector3 GetEyeForward() override { return transform().forward(); }
    // The entity is empty although HasThreat says true. The attack gets its target through
    // SetTarget instead.
    Entity CurrentThreat() override { return {}; }
    Entity LastThreat() override { return {}; }
    bool CanSeeThreat() override { return true; }
    void OverrideCurrentThreat(Entity) override {}
    Entity GetCurrentOrLastThreat() override { return {}; }
    // Handlers are dropped, so nothing subscribed here is ever called back.
    void AddEnemySpottedHandler(const Interfaces::EnemySpottedEventHandler&) override {}
    void RemoveEnemySpottedHandler(const Interfaces::EnemySpottedEventHandler&) override {}

    // Orders to move are accepted and then forgotten: the golem stays put, and arrival is never
    // reported even though the remaining distance reads zero.
    bool MoveToDestination(Vector3) override { return true; }
    bool MoveToDestination(Engine::Transform*, Vector3) override { return true; }
    bool HasReachedDestination() override { return false; }
    bool IsPathPending() override { return false; }
    float DistanceToDestination() override { return 0.0f; }
    void StopMoving() override {}
    void ResetTargets() override {}
    Vector3 CurrentPosition() override { return transform().position(); }
    Vector3 CurrentTrajectory() override { return Vector3::zero(); }
    float CurrentSpeed() override { return 0.0f; }
    bool IsStuck() override { return false; }

    void SetGazeTarget(Engine::Transform*) override {}
    void SetGazeTarget(Vector3) override {}
    void ResetGazeTarget() override {}
    void SetGlanceTarget(Engine::Transform*, float) override {}
    void SetGlanceTarget(Vector3, float) override {}
    bool IsEnabled() const override { return true; }
};

// Adds a component on each call, so call it once per object and keep the entity if it is needed
// again, as golemEntity is.
Entity EntityOf(SceneObject* o) { return o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity(); }

// Builds one golem and a player, starts the attack for the phase asked for, runs ten frames to get
// into it, then measures whole frames. The three phases share the scene, so their results can be
// subtracted from one another.
void RunAttack(benchmark::State& state, Phase phase) {
    // The engine's state is global and the benchmark library may call this function several times
    // in one process, so each run starts by clearing it. The error return below leaves without the
    // closing resets and relies on these.
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
    // The scene's builder is empty: everything in the level is created by the lines that follow.
    Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Level");
    Verrin::Common::CoroutineStarter::Initialize();

    SceneObject* golem = SceneObject::Create("Golem");
    golem->transform().SetPosition({0, 1, 0});
    golem->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    // The torso is pinned, so only the arms answer to the attack's forces.
    golem->AddComponent<Engine::ArticulationBody>()->SetImmovable(true);
    const Entity golemEntity = EntityOf(golem);
    auto* behaviour = golem->AddComponent<GolemBehavior>();
    auto* parts = golem->AddComponent<Parts>();
    auto* renderer = golem->AddComponent<Engine::MeshRenderer>();
    auto* material = new Engine::Material("Golem");
    material->SetColor("_EmissionColor", Engine::Color{0, 0.3f, 1, 1});
    renderer->SetSharedMaterial(material);
    auto* combiner = SceneObject::Create("Combiner", &golem->transform())->AddComponent<WildWeave::CombineMaterialsToSingleInstance>();
    combiner->SetRenderers({renderer});
    SceneObject* player = SceneObject::Create("Player");
    // Same height as the golem and straight ahead of it, so the pull at the player runs along z,
    // far beyond where the damped arms get to.
    player->transform().SetPosition({0, 1, 40});
    const Entity playerEntity = EntityOf(player);

    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Entity>().FromInstance(golemEntity);
    // One Parts object answers for three interfaces. Each cast picks the matching base of the
    // multiply inherited class, so the container holds a pointer of exactly the bound type.
    container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(parts));
    container->Bind<Interfaces::IMotion>().FromInstance(static_cast<Interfaces::IMotion*>(parts));
    container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(parts));
    container->Bind<Interfaces::IAttackingBehavior>().FromInstance(static_cast<Interfaces::IAttackingBehavior*>(behaviour));
    container->Bind<WildWeave::CombineMaterialsToSingleInstance>().FromInstance(combiner);
    std::vector<Engine::Handle<Engine::ArticulationBody>> arms;
    // One arm on each side, at x = -0.8 and x = 0.8. They are created without a parent transform,
    // which leaves their bodies free of the torso.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject* arm = SceneObject::Create("Arm");
        arm->transform().SetPosition({side * 0.8f, 1, 0});
        auto* body = arm->AddComponent<Engine::ArticulationBody>();
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        // Heavy damping keeps the pulled arms near the golem for the whole run.
        body->SetLinearDamping(50.0f);
        // Ties the arm to the golem in the entity hierarchy only; the transforms stay separate.
        EntityOf(arm).MakeChildOf(golemEntity);
        auto* damage = arm->AddComponent<Verrin::WildWeave::Damage::UserCollisionDamage>();
        damage->SetOptionalVelocityPoint(&arm->transform());
        damage->SetDONotRunCode(true);
        // Bound once per pass, so the container ends up with two bindings of this type, one for
        // each arm.
        container->Bind<Verrin::WildWeave::Damage::UserCollisionDamage>().FromInstance(damage);
        arms.emplace_back(body);
    }
    // Has to follow the loop above, which makes the last of the bindings.
    container->Inject(*behaviour);
    Engine::FrameLoop::Step(StepTime);

    // The attack keeps only a raw pointer to these settings, so they must outlive it. Being
    // declared first, this local is destroyed after the attack's own shared pointer.
    auto settings = std::make_unique<GolemAttackScriptableObject>();
    // For WindUp the range is 0 to 1,000,000 seconds, which no run uses up; for the other phases
    // it is 0 to 0, so no time is spent here.
    settings->_tempAnimationForceAttractionTime = {0.0f, phase == Phase::WindUp ? Forever : 0.0f};
    settings->_tempAnimationMaxForceAttraction = 40.0f;
    settings->_tempAnimationUpwardsRatio = 0.5f;
    settings->_forceAttractionTime = {0.0f, Forever};
    settings->_maxForceAttraction = 40.0f;
    std::shared_ptr<GolemAttack> attack;
    // At rest the pointer stays null, which is why the counter and the stop at the end test it
    // first.
    if (phase != Phase::Rest) {
        attack = std::make_shared<GolemAttack>();
        // Settings, bodies and target are filled in before injection and before the action starts,
        // so its first step already finds them.
        attack->settings = settings.get();
        attack->BodiesToAttract = arms;
        attack->SetTarget(playerEntity);
        container->Inject(*attack);
        // The routine is hosted by the Parts component, which lives on the golem.
        parts->StartRoutine(behaviour->StartAction(attack, false));
    }
    // Ten frames, or 0.2 simulated seconds, pass unmeasured in every phase, so starting the action
    // does not count towards the result.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(StepTime);
    // The phase is tested first, so the attack is known to exist when it is asked. Without this
    // check a golem still winding up would be timed as a strike.
    if (phase == Phase::Strike && !attack->StrikeStarted()) {
        state.SkipWithError("the strike did not start");
        return;
    }
    {
        // The inner block ends the allocation count before the counter, the stop and the resets
        // below.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            Engine::FrameLoop::Step(StepTime);
            benchmark::ClobberMemory();
        }
    }
    // Reads 0 at rest and 1 for a strike; a 1 from the wind-up benchmark would mean that it left
    // its phase.
    state.counters["striking"] = attack != nullptr && attack->StrikeStarted() ? 1 : 0;
    // Stopped while the settings, the arms and the scene still exist, since the resets below clear
    // the scene.
    if (attack != nullptr) behaviour->ForceStopCurrentAction();
    Engine::Application::Reset();
    Engine::Physics::Reset();
}

// The arms, their damage components and the glowing material are all present here too; only the
// attack is left out.
void BM_GolemAtRestFrame(benchmark::State& state) { RunAttack(state, Phase::Rest); }
BENCHMARK(BM_GolemAtRestFrame)->Unit(benchmark::kMicrosecond);

void BM_GolemWindUpFrame(benchmark::State& state) { RunAttack(state, Phase::WindUp); }
BENCHMARK(BM_GolemWindUpFrame)->Unit(benchmark::kMicrosecond);

void BM_GolemStrikeFrame(benchmark::State& state) { RunAttack(state, Phase::Strike); }
BENCHMARK(BM_GolemStrikeFrame)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace GolemAttackBenchmarks
