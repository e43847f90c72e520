#pragma once
// A CPU model of a particle system: particles are made, moved and removed on the frame clock so that
// counts, lifetimes and collisions can be tested. Nothing is drawn; the ParticleSystemRenderer that comes
// with every system keeps the draw settings.
//
// Playback: Stopped -> Play -> Playing (emitting) -> Stop(StopEmitting) -> Playing, not emitting, until
// the last particle dies -> Stopped (the stop action runs). Stop(StopEmittingAndClear) stops at once.
// Play while playing out (after Stop, or past a one-shot's end) starts a new cycle at time 0.
// Pause freezes everything until Play. Emit and SetParticles on a stopped system make it play without
// emitting, so the particles move and die. Deactivating the object stops and clears the system without
// a stop action; playOnAwake plays it whenever the object becomes active.
//
// Each frame, after the late scripts, every active system steps by the frame's delta (unscaled when
// main().useUnscaledTime) times simulationSpeed: the particles age and die, gravity, force, limit
// velocity, velocity over lifetime, noise and collisions move them, then the system's time advances and
// emission makes new particles (rate over time at the normalised time, rate over distance from the
// emitter's world movement). Loops start over after main().duration; a one-shot stops emitting there.
//
// Collisions: with the collision module enabled, each particle's move is cast as a ray (out to its radius)
// against the physics world's non-trigger colliders on collidesWith. A hit bounces the particle and records
// a ParticleCollisionEvent; the events stay readable until the system's next step. With
// sendCollisionMessages, once every system has stepped, OnParticleCollision goes to the scene components
// on the system's object (with the hit collider's object) and on the collider's object and its body's
// object (with the system's object), disabled components included; an exception is logged and delivery
// goes on.
//
// Force fields: with externalForces() enabled, the active ParticleSystemForceFields it takes accelerate
// the particles inside their volumes (after force over lifetime, before limit velocity).
//
// Update jobs: at the end of each step the update-job callbacks run; they may schedule per-particle jobs
// (ParticleSystemJobs.h) that read and write positions, velocities and alive percents, all completed
// before the step returns. Calls that read or change the particles from inside a callback (GetParticles,
// SetParticles, Emit, Clear) first complete the jobs scheduled so far.
//
// withChildren: the call also applies to the particle systems on active descendants.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Jobs.h"
#include "engine/core/RandomGenerator.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/particles/ParticleSystemJobData.h"
#include "engine/particles/ParticleSystemModules.h"
#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    ParticleSystem();
    // Settings and modules are copied; a copy starts stopped and empty.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // Modules ------------------------------------------------------------------------------------------
    MainModule& main() noexcept { return _main; }
    const MainModule& main() const noexcept { return _main; }
    EmissionModule& emission() noexcept { return _emission; }
    const EmissionModule& emission() const noexcept { return _emission; }
    ShapeModule& shape() noexcept { return _shape; }
    const ShapeModule& shape() const noexcept { return _shape; }
    VelocityOverLifetimeModule& velocityOverLifetime() noexcept { return _velocityOverLifetime; }
    const VelocityOverLifetimeModule& velocityOverLifetime() const noexcept { return _velocityOverLifetime; }
    ForceOverLifetimeModule& forceOverLifetime() noexcept { return _forceOverLifetime; }
    const ForceOverLifetimeModule& forceOverLifetime() const noexcept { return _forceOverLifetime; }
    ColorOverLifetimeModule& colorOverLifetime() noexcept { return _colorOverLifetime; }
    const ColorOverLifetimeModule& colorOverLifetime() const noexcept { return _colorOverLifetime; }
    NoiseModule& noise() noexcept { return _noise; }
    const NoiseModule& noise() const noexcept { return _noise; }
    LimitVelocityOverLifetimeModule& limitVelocityOverLifetime() noexcept { return _limitVelocity; }
    const LimitVelocityOverLifetimeModule& limitVelocityOverLifetime() const noexcept { return _limitVelocity; }
    CollisionModule& collision() noexcept { return _collision; }
    const CollisionModule& collision() const noexcept { return _collision; }
    TrailModule& trails() noexcept { return _trails; }
    const TrailModule& trails() const noexcept { return _trails; }
    ExternalForcesModule& externalForces() noexcept { return _externalForces; }
    const ExternalForcesModule& externalForces() const noexcept { return _externalForces; }

    // Playback -----------------------------------------------------------------------------------------
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle; playback goes on.
    void Clear(bool withChildren = true);
    // Makes `count` particles now (fewer when maxParticles is reached). ArgumentOutOfRangeException for
    // a negative count.
    void Emit(int32_t count);
    // Steps by `t` seconds now (restart: cleared and played from the start first; else a stopped system
    // plays first). ArgumentOutOfRangeException for a negative or non-finite t.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const noexcept { return _state == State::Playing; }
    bool isPaused() const noexcept { return _state == State::Paused; }
    bool isStopped() const noexcept { return _state == State::Stopped; }
    // Playing and still making particles (false after Stop, past a one-shot's duration, or after Emit on
    // a stopped system).
    bool isEmitting() const noexcept { return _state == State::Playing && _emitting; }
    // Emitting or holding particles.
    bool IsAlive(bool withChildren = true) const;
    int32_t particleCount() const noexcept { return static_cast<int32_t>(_particles.size()); }

    // Seconds into the current cycle (0..duration).
    float time() const noexcept { return _time; }
    // ArgumentOutOfRangeException for a negative or non-finite time; later times are clamped to duration.
    void SetTime(float time);
    // Seconds of the whole playback since Play, across loops.
    double totalTime() const noexcept { return _totalTime; }

    // The seed of the particles' random picks (start values, shape points, noise, per-particle curve
    // picks); with useAutoRandomSeed (default) a fresh one per Play, drawn from the engine's Random, so
    // a run after Random::InitState repeats exactly.
    uint32_t randomSeed() const noexcept { return _randomSeed; }
    void SetRandomSeed(uint32_t seed) noexcept { _randomSeed = seed; }
    bool useAutoRandomSeed() const noexcept { return _useAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool value) noexcept { _useAutoRandomSeed = value; }

    // Particle buffers ---------------------------------------------------------------------------------
    // Copies the particles from index `offset` on into `particles`, at most `size` of them (-1: the
    // buffer's length); returns how many were copied, 0 for an offset at or past the end. Copies into
    // the caller's buffer only, so it never allocates. ArgumentOutOfRangeException for a size below -1
    // or beyond the buffer, or a negative offset.
    int32_t GetParticles(std::span<Particle> particles, int32_t size = -1, int32_t offset = 0) const;
    // Writes the first `size` of `particles` (-1: all) over the particles from index `offset` on,
    // stopping at maxParticles. From offset 0 they replace the particles (the count becomes size); from
    // a later offset the particles outside the written range stay and the count grows to offset + size
    // when that is beyond it. An offset past particleCount() changes nothing. Allocates only when the
    // count grows past the most the system has held. Same errors as GetParticles.
    void SetParticles(std::span<const Particle> particles, int32_t size = -1, int32_t offset = 0);

    // Collision events ---------------------------------------------------------------------------------
    // The events of the last step whose collider is on `other` or attached to a body on `other`, copied
    // into `events` (as many as fit); returns how many were copied.
    int32_t GetCollisionEvents(const SceneObject& other, std::span<ParticleCollisionEvent> events) const;
    // The same into a list that is resized to the number of events.
    int32_t GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& events) const;
    // How many events the last step recorded in all.
    int32_t GetSafeCollisionEventSize() const noexcept { return static_cast<int32_t>(_collisions.size()); }

    // Update jobs ---------------------------------------------------------------------------------------
    // Called with the system at the end of each of its steps (also when it has no particles), in the
    // order added; the place to schedule particle jobs. Exceptions are logged. Callbacks added or removed
    // while they run take effect at the next step. ArgumentNullException for a null callback.
    void AddUpdateJobCallback(const ActionOf<ParticleSystem&>& callback);
    // Removes the first equal callback; false when there is none.
    bool RemoveUpdateJobCallback(const ActionOf<ParticleSystem&>& callback);

    // Every active system's per-frame step; the frame loop calls it (see FrameLoop::SetParticleSimulation).
    static void SimulateAll(float deltaTime);

protected:
    void OnComponentCreated() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;
    // A copied tree's system takes the copies of the renderers and transforms its modules name.
    void OnAfterClone(const ComponentRemap& remap) override;

private:
    friend struct ParticleSystemJobs;
    using JobRange = void (*)(const void* job, ParticleSystemJobData& data, int32_t begin, int32_t end);
    struct FieldFrame;

    // Checks a job's scheduling and readies the job data; returns it when the job may run at once on this
    // thread (one batch, nothing to wait for), else null.
    ParticleSystemJobData* BeginJob(int32_t minIndicesPerJobCount, const JobHandle& dependsOn);
    void RunJobInline(ParticleSystemJobData& data, const void* job, JobRange range);
    JobHandle ScheduleJobBatches(int32_t minIndicesPerJobCount, const JobHandle& dependsOn,
                                 std::function<void(ParticleSystemJobData&, int32_t)> body);
    // Completes the jobs scheduled so far and applies their alive percents (inside the callbacks only).
    void CompleteJobs();
    // Runs the update-job callbacks; false when one destroyed the system.
    bool RunUpdateJobs();
    void GatherForceFields();
    // The summed acceleration of the gathered fields on a particle at a world position (world space).
    Vector3 FieldAcceleration(Vector3 world, float age, uint32_t seed) const;

    enum class State { Stopped, Playing, Paused };
    struct CollisionRecord {
        ParticleCollisionEvent event;
        Handle<SceneObject> colliderObject;
        Handle<SceneObject> bodyObject;
    };
    struct StepFrame;

    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EnterStopped(bool runStopAction);
    void EnsurePlayingForParticles();
    // One step of `dt` seconds of system time; true when collision messages are due.
    bool Step(float dt);
    void MoveParticles(float dt, const StepFrame& frame);
    bool Collide(Particle& particle, Vector3 from, Vector3 to, Vector3 stepVelocity, const StepFrame& frame);
    void EmitParticles(int32_t count, const StepFrame& frame);
    void RunStopAction();
    void DeliverCollisionMessages();
    static void DeliverDueMessages();
    StepFrame MakeFrame() const;

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    VelocityOverLifetimeModule _velocityOverLifetime;
    ForceOverLifetimeModule _forceOverLifetime;
    ColorOverLifetimeModule _colorOverLifetime;
    NoiseModule _noise;
    LimitVelocityOverLifetimeModule _limitVelocity;
    CollisionModule _collision;
    TrailModule _trails;
    ExternalForcesModule _externalForces;

    State _state = State::Stopped;
    bool _emitting = false;
    bool _registered = false;
    float _time = 0.0f;
    double _totalTime = 0.0;
    float _delayRemaining = 0.0f;
    float _rateAccumulator = 0.0f;
    float _distanceAccumulator = 0.0f;
    Vector3 _lastEmitterPosition;
    bool _hasEmitterPosition = false;
    uint32_t _randomSeed = 0;
    bool _useAutoRandomSeed = true;
    RandomGenerator _random{0};
    std::vector<Particle> _particles;
    std::vector<CollisionRecord> _collisions;

    // Removal during the callbacks leaves a null entry, pruned once they are done.
    std::vector<ActionOf<ParticleSystem&>> _updateJobCallbacks;
    bool _inJobCallbacks = false;
    // The alive percents of the job data are filled when the first job of a step asks for them.
    bool _jobDataReady = false;
    ParticleSystemJobData _jobData;
    std::vector<float> _aliveTimePercent;
    JobHandle _jobs;
    std::vector<FieldFrame> _fields;
    // A mesh shape's triangles and the running totals of their areas (or edge lengths), per emission.
    std::vector<int> _shapeTriangles;
    std::vector<float> _shapeWeights;
};

} // namespace Engine
