/*
 * Owns the particle arrays of a chain and runs its steps as jobs. OnEnable asks the behaviour for
 * the shape, allocates the arrays and starts a routine; FixedUpdate schedules a step, and the
 * routine completes it and passes the positions on. `_jobHandle` and `_scheduled` link the two
 * halves. The main thread must complete the handle before it touches or frees the arrays.
 */
#include "packages/verlet/VerletSimulation.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/verlet/VerletBehaviors.h"
#include "packages/verlet/VerletJobs.h"

namespace Verrin::Verlet {

using Engine::Vector3;

namespace {
// With 32 per batch, a chain of 200 particles is split into seven batches, the last holding eight.
constexpr int32_t kSimulateBatch = 32;
}

// A newly added component already has a working rope of ten particles.
VerletSimulation::VerletSimulation() : _behavior(std::make_shared<SimpleRopeBehavior>()) {}

// A copy starts without arrays or jobs of its own; the behaviour is the source's kind with its fields.
VerletSimulation::VerletSimulation(const VerletSimulation& other)
    : SceneComponent(other),
      _behavior(other._behavior),
      _iterations(other._iterations),
      _gravityScale(other._gravityScale),
      _damping(other._damping),
      _bendingStiffness(other._bendingStiffness) {}

void VerletSimulation::OnEnable() {
    if (_behavior == nullptr) return;
    Engine::Transform& root = transform();
    const Engine::Pose rootPose(root.position(), root.rotation());
    const Vector3 scale = root.localScale();
    std::vector<Vector3> initial;
    root.SetLocalScale(Vector3::one());
    // Initialize may throw; the transform's own scale is put back before the exception goes on.
    try {
        _behavior->Initialize(rootPose, initial);
    } catch (...) {
        root.SetLocalScale(scale);
        throw;
    }
    root.SetLocalScale(scale);
    if (initial.empty()) return;

    const auto count = static_cast<int32_t>(initial.size());
    _positions = Engine::NativeArray<Vector3>(count, Engine::Allocator::Persistent);
    _prevPositions = Engine::NativeArray<Vector3>(count, Engine::Allocator::Persistent);
    float length = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        _positions[i] = initial[static_cast<std::size_t>(i)];
        // The same start in both arrays gives zero velocity.
        _prevPositions[i] = initial[static_cast<std::size_t>(i)];
        if (i > 0) length += Vector3::Distance(initial[static_cast<std::size_t>(i - 1)], initial[static_cast<std::size_t>(i)]);
    }
    // Four particles 0.25 apart give 0.75 / 4 = 0.1875. A single particle gives 0, so FixedUpdate
    // never schedules a step for it.
    _particleDistance = length / static_cast<float>(count);
    StartRoutine(AfterPhysics());
}

void VerletSimulation::FixedUpdate() {
    if (!_positions.IsCreated()) return;
    // A step whose jobs were left pending (no routine resumed since) finishes first.
    _jobHandle.Complete();
    const Engine::Transform& root = transform();
    const float rest = _particleDistance * root.localScale().x;
    // Written as a negation so that NaN is turned away too, along with zero and negative values.
    if (!(rest > 0.0f)) return;
    const float step = Engine::Time::fixedDeltaTime();
    // Settings and root pose are copied into the jobs here, so the workers do not read the
    // component or its transform.
    SimulateJob simulate{_positions, _prevPositions, Engine::Physics::gravity() * _gravityScale * (step * step),
                         1.0f - _damping};
    const Engine::JobHandle simulated = Engine::JobSystem::ScheduleParallelFor(
        _positions.Length(), kSimulateBatch, [simulate](int32_t i) { simulate.Execute(i); }, {},
        {_positions, _prevPositions});
    ConstraintsJob constraints{_positions, rest, _bendingStiffness, root.position(), root.rotation(), _iterations};
    // Depending on `simulated` holds the constraints back until the particles have been
    // integrated.
    _jobHandle = Engine::JobSystem::Schedule([constraints] { constraints.Execute(); }, simulated, {_positions});
    Engine::JobHandle::ScheduleBatchedJobs();
    _scheduled = true;
}

Engine::Routine VerletSimulation::AfterPhysics() {
    for (;;) {
        co_yield Engine::WaitForFixedUpdate{};
        // Ends the routine once the component is disabled; the next enabling that yields particles
        // starts a new one.
        if (!isActiveAndEnabled()) co_return;
        CompleteAndHandOver();
    }
}

void VerletSimulation::CompleteAndHandOver() {
    _jobHandle.Complete();
    _jobHandle = {};
    // `_scheduled` separates a step that ran jobs from one that returned early, so the behaviour
    // is not called for a step that moved nothing. It also makes a second call within the same
    // step do nothing.
    if (!_scheduled || !_positions.IsCreated()) return;
    _scheduled = false;
    if (_behavior != nullptr) _behavior->OnNewPositions(Particles());
}

void VerletSimulation::OnDisable() { Free(); }

void VerletSimulation::OnDestroy() { Free(); }

// Reached from both disabling and destroying; the IsCreated checks keep a second call from
// disposing the arrays again.
void VerletSimulation::Free() {
    // The step's jobs may still be writing the arrays.
    _jobHandle.Complete();
    _jobHandle = {};
    _scheduled = false;
    if (_positions.IsCreated()) _positions.Dispose();
    if (_prevPositions.IsCreated()) _prevPositions.Dispose();
}

} // namespace Verrin::Verlet
