// Pose-history velocity estimates and physics-body forwarding, with heap allocations per operation.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/transforms/PoseHistoryBuffer.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"

namespace CommonBenchmarks {

using namespace Verrin::Common;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Times pose-history queries, calls through a physics body, a cone search and delayed calls. The
// benchmarks prepare their state first and open the allocation scope just before the timed loop;
// where teardown follows, an inner block closes the scope ahead of it, so neither set-up nor
// teardown is counted. Those that create scene objects reset the application and physics on both
// sides, because that state is global and would reach the next benchmark. The two history
// benchmarks work on a local buffer alone.
PoseHistoryBuffer FilledHistory() {
    PoseHistoryBuffer history(64);
    for (int i = 0; i < 64; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        // Speeds repeat every 7 samples and spins every 5, so a peak search meets several equal
        // tops: sample 13 gets speed 1.6 (13 % 7 = 6) and spin 3 (13 % 5 = 3).
        history.Update({t, 0, 0}, Quaternion::identity(), {1.0f + 0.1f * static_cast<float>(i % 7), 0, 0},
                       {0, static_cast<float>(i % 5), 0});
    }
    return history;
}

void BM_PoseHistoryVelocityEstimate(benchmark::State& state) {
    PoseHistoryBuffer history = FilledHistory();
    Vector3 velocity, angularVelocity;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        // The peak found here is the last argument of the averaging call, so one operation is both
        // calls in this order.
        const int32_t top = history.GetTopVelocity(20, 2);
        history.GetAverageVelocities(velocity, angularVelocity, 5, top);
        benchmark::DoNotOptimize(velocity);
        benchmark::DoNotOptimize(angularVelocity);
    }
}
BENCHMARK(BM_PoseHistoryVelocityEstimate);

void BM_PoseHistoryUpdate(benchmark::State& state) {
    PoseHistoryBuffer history = FilledHistory();
    float t = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        t += 0.02f;
        history.Update({t, 0, 0}, Quaternion::identity(), {1, 0, 0}, {0, 1, 0});
    }
}
BENCHMARK(BM_PoseHistoryUpdate);

void BM_PhysicsBodyForwarding(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* object = Engine::SceneObject::Create("Body");
    PhysicsBody body(object->AddComponent<Engine::RigidBody>());
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            // Reads the velocity and writes it back, so each pass forwards in both directions. No
            // frame is stepped in the loop, which keeps simulation out of the figure.
            body.SetVelocity(body.velocity() + Vector3(0, 0.001f, 0));
            body.AddForce({0, 1, 0}, Engine::ForceMode::Force);
            benchmark::DoNotOptimize(body.mass());
        }
    }
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_PhysicsBodyForwarding);

void BM_PhysicsBodyFromObject(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* object = Engine::SceneObject::Create("Body");
    object->AddComponent<Engine::RigidBody>();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            // A fresh body each pass, so no result is carried over from the pass before.
            PhysicsBody body;
            benchmark::DoNotOptimize(TryGetPhysicsBody(*object, body));
        }
    }
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_PhysicsBodyFromObject);

// Accepts each candidate it is handed and passes the body on, so this filter adds almost nothing
// to the cost of the search.
bool AcceptBody(VerrinPhysics::ConeHit<PhysicsBody> hit, PhysicsBody& out) {
    out = hit.Object;
    return true;
}

// 200 bodies scattered ahead of the cone's origin; the search ranks those inside the cone.
void BM_BestInCone(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    for (int i = 0; i < 200; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Target");
        // A grid 20 wide and 10 high with depths from 5 to 11; body 47 stands at (-3, -3, 10),
        // from 47 % 20 = 7, 47 / 20 = 2 and 47 % 7 = 5.
        o->transform().SetPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f,
                                    5.0f + static_cast<float>(i % 7)});
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
        // Kinematic, so gravity does not shift the layout in the step below.
        o->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    }
    Engine::FrameLoop::Step(0.02f);
    const auto accept = VerrinPhysics::IsValidAndGetComponent<PhysicsBody>::From(&AcceptBody);
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            auto best = VerrinPhysics::GetBestInCone<PhysicsBody>({0, 0, 0}, {0, 0, 1}, 20.0f, 30.0f, -1, PhysicsBody(),
                                                                  accept, std::nullopt, 0.1f);
            benchmark::DoNotOptimize(best);
        }
    }
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_BestInCone);

// Not zeroed between calls. The library may call a benchmark several times while it looks for an
// iteration count, and those firings stay in the total too.
int g_fired = 0;
void CountFired() { ++g_fired; }

// One scaled timer scheduled and fired per frame, beside 20 that wait (fired/op counts warm-up too).
void BM_DelayedInvokeScheduleAndFire(benchmark::State& state) {
    Engine::Application::Reset();
    std::vector<DelayedInvoke> waiting;
    // At 0.02 s a frame, a delay of 1e9 s would take 5e10 frames, so these stay pending
    // throughout. The handles are kept for cancelling at the end.
    for (int i = 0; i < 20; ++i) waiting.push_back(DelayedInvoke::DelayScaled(Engine::Action::From(&CountFired), 1e9f));
    // Same three steps as the timed loop, so first-use growth is over before counting starts.
    for (int i = 0; i < 100; ++i) {
        DelayedInvoke::DelayScaled(Engine::Action::From(&CountFired), 0.0f);
        Engine::FrameLoop::Step(0.02f);
        DelayedInvoke::OnUpdate();
    }
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            DelayedInvoke::DelayScaled(Engine::Action::From(&CountFired), 0.0f);
            Engine::FrameLoop::Step(0.02f);
            DelayedInvoke::OnUpdate(); // the host's per-frame raise, without a booted host
        }
    }
    // The timers are scheduled and updated through static functions, so they don't end with this
    // vector; cancelling keeps a later call from starting with 40 waiting instead of 20.
    for (const DelayedInvoke& d : waiting) d.Cancel();
    state.counters["fired/op"] = benchmark::Counter(static_cast<double>(g_fired), benchmark::Counter::kAvgIterations);
    Engine::Application::Reset();
}
BENCHMARK(BM_DelayedInvokeScheduleAndFire);

} // namespace

} // namespace CommonBenchmarks
