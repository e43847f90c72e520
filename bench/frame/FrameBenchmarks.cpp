// Whole frames of a populated scene: 300 objects, each with an entity, a rigid body, a sphere collider and
// three per-frame scripts, on a static ground. Reports time, operator new and malloc calls per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

// Times whole FrameLoop steps of several scenes: 300 balls resting, spinning or crowded, 1,000
// scripts with empty updates, jointed boxes and a chain of articulated links. Each benchmark
// resets the application and physics, builds its scene, steps it untimed to get past the start-up
// work, then calls RunFrames for the measured frames. The application is reset again afterwards,
// and the body pointers from Populate are used only before that. The scripts on the balls give the
// frame loop Update and LateUpdate callbacks to make besides the physics.
constexpr int Rows = 15;
constexpr int Columns = 20;
constexpr float Step = 0.02f;

double g_sink = 0;

// Its sum goes to g_sink, which RunFrames shows to DoNotOptimize, so the position read cannot be
// dropped as unused.
struct ReadsPosition : Engine::SceneComponent {
    void Update() override { g_sink += transform().position().y; }
};
struct CountsFrames : Engine::SceneComponent {
    int frames = 0;
    void Update() override { ++frames; }
};
struct LateCounter : Engine::SceneComponent {
    int frames = 0;
    void LateUpdate() override { ++frames; }
};

// The box gets a collider but no rigid body, which is what keeps it static.
void StaticBox(const char* name, Engine::Vector3 position, Engine::Vector3 size) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<Engine::BoxCollider>()->SetSize(size);
}

// Starts from an empty world and returns the bodies in creation order, row by row. The balls are 1
// across, so a spacing of 2 leaves gaps of 1 and a spacing of 1 makes neighbours touch.
std::vector<Engine::RigidBody*> Populate(float spacing) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    const float width = Columns * spacing;
    const float depth = Rows * spacing;
    // Centred at -0.5 and 1 thick, the ground has its top at y 0, so balls of radius 0.5 placed at
    // y 0.5 start in contact instead of dropping. It reaches 2 beyond the grid on every side.
    StaticBox("Ground", {width * 0.5f, -0.5f, depth * 0.5f}, {width + 4.0f, 1.0f, depth + 4.0f});
    std::vector<Engine::RigidBody*> bodies;
    for (int i = 0; i < Rows * Columns; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Ball" + std::to_string(i));
        // The half puts each ball in the middle of its cell. With a spacing of 2, ball 47 is in
        // column 7 of row 2, at x 15 and z 5.
        o->transform().SetPosition({(static_cast<float>(i % Columns) + 0.5f) * spacing, 0.5f,
                                    (static_cast<float>(i / Columns) + 0.5f) * spacing});
        o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        bodies.push_back(o->AddComponent<Engine::RigidBody>());
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        o->AddComponent<ReadsPosition>();
        o->AddComponent<CountsFrames>();
        o->AddComponent<LateCounter>();
    }
    return bodies;
}

// The allocation scope closes when this returns, so the callers' resets are not counted.
void RunFrames(benchmark::State& state) {
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        Engine::FrameLoop::Step(Step);
        benchmark::DoNotOptimize(g_sink);
    }
}

// Every body asleep on the ground, apart from each other.
void BM_PopulatedSceneResting(benchmark::State& state) {
    std::vector<Engine::RigidBody*> bodies = Populate(2.0f);
    int sleeping = 0;
    // Stops as soon as all bodies sleep, or after 600 frames (12 seconds of simulated time) if
    // some never do.
    for (int frame = 0; frame < 600 && sleeping < static_cast<int>(bodies.size()); ++frame) {
        Engine::FrameLoop::Step(Step);
        // Counted afresh every frame, since a sleeping body can be woken again.
        sleeping = 0;
        for (Engine::RigidBody* b : bodies) sleeping += b->IsSleeping() ? 1 : 0;
    }
    // Anything below 300 here means that the timed frames did not begin with the whole scene at
    // rest.
    state.counters["sleeping"] = sleeping;
    for (int frame = 0; frame < 50; ++frame) Engine::FrameLoop::Step(Step); // into the steady state
    RunFrames(state);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_PopulatedSceneResting)->Unit(benchmark::kMicrosecond);

// Every body awake (no sleeping) and touching the ground, spinning in place about the vertical, so that
// each step moves and turns all of them.
void BM_PopulatedSceneMoving(benchmark::State& state) {
    std::vector<Engine::RigidBody*> bodies = Populate(2.0f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Without this the solver could put slow bodies to sleep, and the benchmark would drift
        // towards the resting case.
        bodies[i]->SetSleepThreshold(0.0f);
        bodies[i]->SetAngularVelocity({0.0f, i % 2 == 0 ? 3.0f : -3.0f, 0.0f});
    }
    for (int frame = 0; frame < 100; ++frame) Engine::FrameLoop::Step(Step);
    // Taken after the settling frames, just before timing; 300 confirms that every ball is still
    // being simulated.
    int awake = 0;
    for (Engine::RigidBody* b : bodies) awake += b->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
    RunFrames(state);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_PopulatedSceneMoving)->Unit(benchmark::kMicrosecond);

// Every body awake and packed in a walled pen, rolling into each other: about 900 touching pairs.
void BM_PopulatedSceneCrowded(benchmark::State& state) {
    // At the start 565 pairs of balls touch (15 x 19 along the rows, 14 x 20 across them); 300
    // contacts with the ground and 70 with the walls bring that to 935.
    std::vector<Engine::RigidBody*> bodies = Populate(1.0f);
    const float width = Columns;
    const float depth = Rows;
    // The inner faces of the walls lie exactly on the edges of the grid, here x 0, and each wall
    // runs 1 past both ends so that the corners are closed.
    StaticBox("WallW", {-0.5f, 1.0f, depth * 0.5f}, {1.0f, 2.0f, depth + 2.0f});
    StaticBox("WallE", {width + 0.5f, 1.0f, depth * 0.5f}, {1.0f, 2.0f, depth + 2.0f});
    StaticBox("WallS", {width * 0.5f, 1.0f, -0.5f}, {width + 2.0f, 2.0f, 1.0f});
    StaticBox("WallN", {width * 0.5f, 1.0f, depth + 0.5f}, {width + 2.0f, 2.0f, 1.0f});
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The heading depends only on the index, so every run starts alike, while neighbours set
        // off in different directions at the same speed of 2.
        const float a = static_cast<float>(i) * 2.39996f;
        bodies[i]->SetSleepThreshold(0.0f);
        bodies[i]->SetVelocity({2.0f * std::cos(a), 0.0f, 2.0f * std::sin(a)});
    }
    for (int frame = 0; frame < 100; ++frame) Engine::FrameLoop::Step(Step);
    int awake = 0;
    for (Engine::RigidBody* b : bodies) awake += b->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
    RunFrames(state);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_PopulatedSceneCrowded)->Unit(benchmark::kMicrosecond);

struct EmptyUpdate : Engine::SceneComponent {
    void Update() override {}
};

// Frames of 1,000 empty Update callbacks and nothing else: the per-callback cost of the frame loop.
void BM_EmptyScriptUpdates(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    for (int i = 0; i < 1000; ++i) Engine::SceneObject::Create("Script")->AddComponent<EmptyUpdate>();
    // Lets the first-frame work of the new scripts pass before timing starts.
    for (int frame = 0; frame < 3; ++frame) Engine::FrameLoop::Step(Step);
    RunFrames(state);
    Engine::Application::Reset();
}
BENCHMARK(BM_EmptyScriptUpdates)->Unit(benchmark::kMicrosecond);

// Physics steps alone: ten pairs of falling boxes held together by fixed joints, kept awake.
void BM_FixedJointsStep(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    for (int i = 0; i < 10; ++i) {
        Engine::RigidBody* bodies[2];
        for (int k = 0; k < 2; ++k) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Link");
            o->transform().SetPosition({static_cast<float>(i) * 3.0f, 5.0f, static_cast<float>(k) * 1.2f});
            o->AddComponent<Engine::BoxCollider>();
            bodies[k] = o->AddComponent<Engine::RigidBody>();
            // With gravity off the pairs stay up; their motion comes from the spin given to the
            // second box below, which the joint has to share with the first.
            bodies[k]->SetUseGravity(false);
            bodies[k]->SetSleepThreshold(0.0f);
        }
        // Joined only after the inner loop, because the joint needs both bodies to exist.
        bodies[0]->sceneObject().AddComponent<Engine::FixedJoint>()->SetConnectedBody(bodies[1]);
        bodies[1]->SetAngularVelocity({0.0f, 0.5f, 0.0f});
    }
    for (int frame = 0; frame < 10; ++frame) Engine::FrameLoop::Step(Step);
    RunFrames(state);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_FixedJointsStep)->Unit(benchmark::kMicrosecond);

// A swinging chain of three revolute links under an immovable root.
void BM_ArticulationChainStep(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* root = Engine::SceneObject::Create("Root");
    root->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    root->AddComponent<Engine::ArticulationBody>()->SetImmovable(true);
    // Moves down one link per pass, so each new link becomes a child of the last; unrotated, they
    // start at x 1, 2 and 3.
    Engine::Transform* parent = &root->transform();
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* link = Engine::SceneObject::Create("Link", parent);
        link->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        link->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.1f, 0.1f});
        auto* body = link->AddComponent<Engine::ArticulationBody>();
        body->SetJointType(Engine::ArticulationJointType::Revolute);
        // The near end of a link 1 long: the second link, centred at x 2, is anchored at 1.5,
        // where the first one ends.
        body->SetAnchorPosition({-0.5f, 0.0f, 0.0f});
        // Points the anchor's right axis along forward, at right angles to the length of the link.
        body->SetAnchorRotation(Engine::Quaternion::FromToRotation(Engine::Vector3::right(), Engine::Vector3::forward()));
        parent = &link->transform();
    }
    for (int frame = 0; frame < 10; ++frame) Engine::FrameLoop::Step(Step);
    RunFrames(state);
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_ArticulationChainStep)->Unit(benchmark::kMicrosecond);

} // namespace
