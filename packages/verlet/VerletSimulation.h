#pragma once
// A rope, stem or chain hanging from this component's transform (the root), stepped each physics step by
// position-based Verlet integration in two jobs: SimulateJob over the particles (batches of 32), then
// ConstraintsJob over the whole chain. The step's jobs are completed right after that step's physics and
// the positions handed to the behaviour (IBehavior), so between steps the positions are the main thread's
// to read and push (Particles(), VerletSimulationExtensions).
//
// Enabling asks the behaviour for the initial positions (with the transform's local scale set to 1
// meanwhile, so they are measured unscaled), starts the chain at rest, and takes the rest distance as the
// summed initial spacing divided by the particle count (not the segment count: 0.09 for ten particles
// 0.1 apart). Each step scales that distance by the transform's local X scale; a scale that leaves it not
// positive schedules nothing and keeps the particles. Disabling completes a job still in flight before
// it frees the arrays (a component disabled by another's physics-step callback while the step's jobs
// run), and the next enabling starts the chain again from its initial shape.
//
// A behaviour that is missing, or gives no particles, leaves the component idle. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/math/Pose.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Verlet {

class VerletSimulation;

// An indexable, iterable view of one simulation's particle positions, valid while the simulation stays
// enabled. The indexer checks the index (IndexOutOfRangeException).
class ParticlesArray {
public:
    ParticlesArray() = default;
    explicit ParticlesArray(Engine::NativeArray<Engine::Vector3> positions) : _positions(positions) {}

    int32_t Count() const noexcept { return _positions.IsCreated() ? _positions.Length() : 0; }
    Engine::Vector3& operator[](int32_t index) const { return _positions[index]; }

    class Iterator {
    public:
        Iterator(Engine::NativeArray<Engine::Vector3> positions, int32_t index) : _positions(positions), _index(index) {}
        Engine::Vector3& operator*() const { return _positions[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const noexcept { return _index != other._index; }

    private:
        // The array's checked buffer: disposing the simulation leaves the iterator refusing, not dangling.
        Engine::NativeArray<Engine::Vector3> _positions;
        int32_t _index;
    };
    Iterator GetEnumerator() const { return begin(); }
    Iterator begin() const { return Iterator(_positions, 0); }
    Iterator end() const { return Iterator(_positions, Count()); }

private:
    Engine::NativeArray<Engine::Vector3> _positions;
};

class VerletSimulation : public Engine::SceneComponent {
public:
    // What the chain drives; chosen per component in the scene file.
    class IBehavior {
    public:
        virtual ~IBehavior() = default;
        // The initial world positions of all particles for the root's world pose; their count is the
        // chain's.
        virtual void Initialize(const Engine::Pose& rootPose, std::vector<Engine::Vector3>& particlePositions) = 0;
        // The simulated positions after each physics step.
        virtual void OnNewPositions(const ParticlesArray& positions) = 0;
    };

    VerletSimulation();
    VerletSimulation(const VerletSimulation& other);

    ParticlesArray Particles() const { return ParticlesArray(_positions); }
    // The rest distance at scale 1.
    float particleDistance() const noexcept { return _particleDistance; }
    // The job of the current step, while one is pending.
    const Engine::JobHandle& jobHandle() const noexcept { return _jobHandle; }

    IBehavior* behavior() const noexcept { return _behavior.get(); }
    // Editor data; takes effect at the next enabling.
    void SetBehavior(std::shared_ptr<IBehavior> behavior) { _behavior = std::move(behavior); }
    void SetIterations(int32_t value) noexcept { _iterations = value; }
    void SetGravityScale(float value) noexcept { _gravityScale = value; }
    void SetDamping(float value) noexcept { _damping = value; }
    void SetBendingStiffness(float value) noexcept { _bendingStiffness = value; }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterVerletFieldTables();
    Engine::Routine AfterPhysics();
    void CompleteAndHandOver();
    void Free();

    std::shared_ptr<IBehavior> _behavior;
    int32_t _iterations = 100;
    float _gravityScale = 1.0f;
    float _damping = 0.1f;
    float _bendingStiffness = 0.0f;

    Engine::NativeArray<Engine::Vector3> _positions;
    Engine::NativeArray<Engine::Vector3> _prevPositions;
    float _particleDistance = 0.0f;
    Engine::JobHandle _jobHandle;
    bool _scheduled = false;
};

} // namespace Verrin::Verlet
