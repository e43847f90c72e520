/*
 * Simulates particles on the CPU, from playback control through emission, motion and collision to
 * the messages sent to scene components. Once a frame SimulateAll walks a shared registry of
 * enabled systems and calls Step on the playing ones, and collision messages go out when that walk
 * is over. A step reads the transforms once, moves the particles already out, emits new ones and
 * then runs the update-job callbacks, so a newborn particle is first moved one step later.
 * Emission draws from the system's own generator, while later picks are hashed from each
 * particle's seed. Jobs write straight into the particle buffer, so calls such as Emit, Clear and
 * SetParticles complete them first.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystemForceField.h"
#include "engine/particles/ParticleSystemJobs.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBodyHost.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Shortest cycle a system may have. The system's time is divided by the duration and wrapped with
// fmod, so a duration of 0 would otherwise give no usable result.
constexpr float MinimumDuration = 0.05f;
// Least distance at which a particle is left from a surface it hit. A particle of size 0 has no
// radius to keep it off, and its next ray would start on the surface itself.
constexpr float SurfaceGap = 1e-3f;

// Salts of a particle's own random picks, one per value it reads.
enum Salt : uint32_t {
    // Each value has its own salt, so a particle with a high gravity pick does not also get a high
    // bounce pick. Reordering the entries changes what an existing seed yields.
    SaltGravity = 1,
    SaltForceX,
    SaltForceY,
    SaltForceZ,
    SaltLimit,
    SaltVelocityX,
    SaltVelocityY,
    SaltVelocityZ,
    SaltOrbitalX,
    SaltOrbitalY,
    SaltOrbitalZ,
    SaltRadial,
    SaltSpeedModifier,
    SaltNoise,
    SaltBounce,
    SaltDampen,
    SaltLifetimeLoss,
    SaltColor,
    SaltFieldX,
    SaltFieldY,
    SaltFieldZ,
    SaltFieldGravity,
};

// A value in [0, 1) fixed by the seed and the salt (an integer hash, so no generator state is shared).
float Pick(uint32_t seed, uint32_t salt) noexcept {
    // Unsigned arithmetic wraps, so large salts and seeds are well defined here. The same seed and
    // salt give the same value on each call, which keeps a particle's pick steady over its life
    // without storing it.
    uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x = (x ^ 61u) ^ (x >> 16);
    x *= 9u;
    x ^= x >> 4;
    x *= 0x27D4EB2Du;
    x ^= x >> 15;
    // Only the top 24 bits are kept because a float holds 24 bits exactly. The largest result is
    // 16777215 / 16777216, so rounding cannot lift it to 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// A particle's value of a module curve; the hash only runs for curves that pick between two.
float Value(const MinMaxCurve& curve, float time, uint32_t seed, uint32_t salt) noexcept {
    // The modes with a single constant or curve ignore the pick, so they go without one.
    const bool picks = curve.mode == ParticleSystemCurveMode::TwoConstants || curve.mode == ParticleSystemCurveMode::TwoCurves;
    return picks ? curve.Evaluate(time, Pick(seed, salt)) : curve.Evaluate(time);
}

// A mesh normal through the shape's rotation and scale (the inverse scale keeps it at right angles to
// the scaled surface); unit length. A flattened axis keeps the normal's turn only.
Vector3 ShapeNormal(Vector3 normal, const Quaternion& rotation, Vector3 scale) {
    // For scale (2, 1, 1) the normal (0.71, 0.71, 0) becomes (0.35, 0.71, 0), which is (0.45,
    // 0.89, 0) once normalised: stretching a slope sideways makes it flatter, so its normal turns
    // upwards. A zero axis skips the division.
    if (scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) normal = {normal.x / scale.x, normal.y / scale.y, normal.z / scale.z};
    const Vector3 turned = rotation * normal;
    return turned.sqrMagnitude() > 0.0f ? turned.normalized() : Vector3::forward();
}

// Taking z evenly from -1 to 1 and an even angle around it spreads the directions evenly over the
// sphere, since bands of equal height have equal area. For z = 0.6 the circle at that height has
// radius 0.8.
Vector3 RandomUnit(RandomGenerator& random) {
    const float z = random.NextFloat() * 2.0f - 1.0f;
    const float a = random.NextFloat() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// A point of a mesh shape in the mesh's space, with its normal (forward where the mesh has none) and uv.
struct MeshPoint {
    Vector3 position;
    Vector3 normal = Vector3::forward();
    Vector2 uv;
};

// A vertex without a stored normal gives zero, which callers recognise by its length and replace
// with a fallback.
Vector3 NormalAt(const Mesh& mesh, std::size_t v) {
    return v < mesh.normals().size() ? mesh.normals()[v] : Vector3::zero();
}
Vector2 UvAt(const Mesh& mesh, std::size_t v) { return v < mesh.uv().size() ? mesh.uv()[v] : Vector2(); }

// The mesh must have at least one vertex; EmitParticles treats an empty mesh as no mesh before it
// gets here.
MeshPoint PickVertex(const Mesh& mesh, RandomGenerator& random) {
    const auto v = static_cast<std::size_t>(random.NextInt(mesh.vertexCount()));
    MeshPoint p{mesh.vertices()[v], NormalAt(mesh, v), UvAt(mesh, v)};
    if (p.normal.sqrMagnitude() <= 0.0f) p.normal = Vector3::forward();
    return p;
}

// A point of a triangle (or of an edge) picked by the running totals of their areas (or lengths), at
// uniform random on it; the normal and uv are blended from its vertices, the normal falling back to the
// triangle's own where the vertices have none.
MeshPoint PickOnSurface(const Mesh& mesh, std::span<const int> triangles, std::span<const float> totals, bool edges,
                        float total, RandomGenerator& random) {
    const float at = random.NextFloat() * total;
    // The first total above the drawn value wins, so an entry of no size is never picked: with
    // totals 2, 2, 5 a draw of 2 lands on the third entry and skips the flat second one. The min
    // covers a draw that rounds up to the full total.
    const auto k = static_cast<std::size_t>(std::min<std::ptrdiff_t>(
        std::upper_bound(totals.begin(), totals.end(), at) - totals.begin(), static_cast<std::ptrdiff_t>(totals.size()) - 1));
    // Edges have three entries per triangle and triangles have one. Edge entry 7 belongs to the
    // triangle starting at index 6 and is its edge from corner 1 to corner 2; triangle entry 2
    // also starts at index 6.
    const std::size_t first = edges ? k / 3 * 3 : k * 3;
    const auto index = [&](std::size_t corner) { return static_cast<std::size_t>(triangles[first + corner % 3]); };
    const std::vector<Vector3>& v = mesh.vertices();
    float w[3] = {0.0f, 0.0f, 0.0f};
    if (edges) {
        const float s = random.NextFloat();
        w[k % 3] = 1.0f - s;
        w[(k + 1) % 3] = s;
    } else {
        // The square root spreads points evenly over the area; without it they would crowd towards
        // corner 0. Draws of 0.25 and 0.5 give r = 0.5 and the weights 0.5, 0.25 and 0.25, which
        // add up to 1.
        const float r = std::sqrt(random.NextFloat());
        const float q = random.NextFloat();
        w[0] = 1.0f - r;
        w[1] = r * (1.0f - q);
        w[2] = r * q;
    }
    MeshPoint p;
    p.position = v[index(0)] * w[0] + v[index(1)] * w[1] + v[index(2)] * w[2];
    p.normal = NormalAt(mesh, index(0)) * w[0] + NormalAt(mesh, index(1)) * w[1] + NormalAt(mesh, index(2)) * w[2];
    p.uv = UvAt(mesh, index(0)) * w[0] + UvAt(mesh, index(1)) * w[1] + UvAt(mesh, index(2)) * w[2];
    // Missing or cancelling vertex normals leave almost nothing, so the cross product of two sides
    // stands in. A triangle without area has no such normal either and ends at forward. The result
    // need not have unit length, as ShapeNormal normalises it.
    if (p.normal.sqrMagnitude() <= 1e-12f) p.normal = Vector3::Cross(v[index(1)] - v[index(0)], v[index(2)] - v[index(0)]);
    if (p.normal.sqrMagnitude() <= 1e-12f) p.normal = Vector3::forward();
    return p;
}

// Lists one message delivery works with; a receiver that steps a system itself gets a fresh set.
struct DeliveryScratch {
    std::vector<Handle<SceneComponent>> receivers;
    // (hit collider's object, its body's object), once each.
    std::vector<std::pair<Handle<SceneObject>, Handle<SceneObject>>> hitObjects;
};

struct Registry {
    // Systems that are enabled, one entry each. Disabling nulls an entry and SimulateAll erases
    // the null ones after its walk.
    std::vector<Handle<ParticleSystem>> systems;
    // Systems whose latest step in SimulateAll left collision messages to send; emptied once they
    // are delivered.
    std::vector<Handle<ParticleSystem>> messagesDue;
    // One set per nesting level of delivery. The sets are held by pointer, so a reference to an
    // outer set stays valid when a nested delivery makes this vector grow.
    std::vector<std::unique_ptr<DeliveryScratch>> scratch;
    std::size_t deliveryDepth = 0;
};

// Released after the scene content and the templates, whose systems leave it as they go.
Registry& R() { return EngineState::Get<Registry>(TeardownRank::Services); }

// Appends without clearing, which lets a delivery join the components of a hit object and of its
// body in one list.
void GatherReceivers(const SceneObject& object, std::vector<Handle<SceneComponent>>& out) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* sc = dynamic_cast<SceneComponent*>(&object.GetComponentAtIndex(i))) out.emplace_back(sc);
}

// Sends OnParticleCollision(other) to every scene component gathered from `receivers`.
void Send(std::vector<Handle<SceneComponent>>& receivers, const Handle<SceneObject>& other) {
    // The handles are read again before each message because an earlier receiver may have
    // destroyed a later one or the other object.
    const std::size_t count = receivers.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneComponent* sc = receivers[i].Get();
        SceneObject* o = other.Get();
        if (sc == nullptr || o == nullptr) continue;
        // A receiver that destroys itself (or its object) is released when its message ends.
        const BusyScope busy(sc);
        // The exception is logged against the receiver that threw it, and the remaining receivers
        // still get their message.
        try {
            sc->OnParticleCollision(*o);
        } catch (const std::exception& e) {
            Log::Exception(e, sc);
        }
    }
}

} // namespace

Component* ParticleCollisionEvent::colliderComponent() const noexcept { return _collider.Get(); }
Collider* ParticleCollisionEvent::collider() const noexcept { return _collider.Get(); }
void ParticleCollisionEvent::SetCollider(Collider* collider) noexcept { _collider = collider; }

// Uses the particle's own seed with a fixed salt, so repeated calls during its life pick the same
// side of a two-colour or two-gradient setting.
Color32 Particle::GetCurrentColor(const ParticleSystem& system) const {
    const ColorOverLifetimeModule& over = system.colorOverLifetime();
    if (!over.enabled) return startColor;
    return Color32(static_cast<Color>(startColor) * over.color.Evaluate(NormalizedAge(), Pick(randomSeed, SaltColor)));
}

// What one step needs of the transforms, read once.
struct ParticleSystem::StepFrame {
    // Simulation space to world and back (identity in world space).
    Matrix4x4 simToWorld = Matrix4x4::identity();
    // Takes world gravity, world-space module values and collision results into the space the
    // particles are stored in.
    Matrix4x4 worldToSim = Matrix4x4::identity();
    // The system's own transform space to simulation space and back.
    Matrix4x4 ownToSim = Matrix4x4::identity();
    // Used for orbital and radial motion, which is worked out around the system's own centre.
    Matrix4x4 simToOwn = Matrix4x4::identity();
    Vector3 gravity;
    float normalizedTime = 0.0f;
};

// Own space is the system's transform. In world simulation the two world matrices stay identity,
// in local simulation the two own-space matrices do, and a custom space needs all four, chained
// through world space.
ParticleSystem::StepFrame ParticleSystem::MakeFrame() const {
    StepFrame f;
    const Transform& own = transform();
    const Matrix4x4 ownToWorld = own.localToWorldMatrix();
    const Matrix4x4 worldToOwn = own.worldToLocalMatrix();
    switch (_main.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            f.ownToSim = ownToWorld;
            f.simToOwn = worldToOwn;
            break;
        case ParticleSystemSimulationSpace::Custom:
            // A custom space whose transform is unset or destroyed falls through and behaves as
            // local.
            if (const Transform* custom = _main.customSimulationSpace.Get()) {
                f.simToWorld = custom->localToWorldMatrix();
                f.worldToSim = custom->worldToLocalMatrix();
                f.ownToSim = f.worldToSim * ownToWorld;
                f.simToOwn = worldToOwn * f.simToWorld;
                break;
            }
            [[fallthrough]];
        case ParticleSystemSimulationSpace::Local:
            f.simToWorld = ownToWorld;
            f.worldToSim = worldToOwn;
            break;
    }
    // Converted as a direction, so the position of the simulation space has no effect on it.
    f.gravity = f.worldToSim.MultiplyVector(Physics::gravity());
    const float duration = std::max(_main.duration, MinimumDuration);
    // Reads the time before the step advances it: 2 s into a cycle of 5 s gives 0.4. Curves over
    // system time are read at this value for the step.
    f.normalizedTime = Mathf::Clamp01(_time / duration);
    return f;
}

// A field taken by this step, with its transform read once (complete before the members that
// destroy the list of them).
struct ParticleSystem::FieldFrame {
    // Only meant for the step that gathered it, since MoveParticles rebuilds the list each time.
    const ParticleSystemForceField* field = nullptr;
    Matrix4x4 worldToField = Matrix4x4::identity();
    Matrix4x4 fieldToWorld = Matrix4x4::identity();
    Quaternion rotation = Quaternion::identity();
};

ParticleSystem::ParticleSystem() {
    // A function-local static runs its initialiser once, so the type is registered by the first
    // system constructed and later ones skip it.
    static const bool registered = (ComponentTypes::Register<ParticleSystem>(), true);
    (void)registered;
}

// Copies the module settings and the seed only. Particles, playback state, collision records and
// update-job callbacks are left at their defaults, so a clone starts stopped and empty whatever
// its original was doing.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), _main(other._main), _emission(other._emission), _shape(other._shape),
      _velocityOverLifetime(other._velocityOverLifetime), _forceOverLifetime(other._forceOverLifetime),
      _colorOverLifetime(other._colorOverLifetime), _noise(other._noise), _limitVelocity(other._limitVelocity),
      _collision(other._collision), _trails(other._trails), _externalForces(other._externalForces), _randomSeed(other._randomSeed),
      _useAutoRandomSeed(other._useAutoRandomSeed) {}

ParticleSystem::~ParticleSystem() = default;

// Lifecycle -------------------------------------------------------------------------------------------

void ParticleSystem::OnComponentCreated() {
    // Every system comes with its renderer (a copied object brings its own).
    if (sceneObject().GetComponent<ParticleSystemRenderer>() == nullptr)
        sceneObject().AddComponent<ParticleSystemRenderer>();
}

// The copy constructor took over the original's handles, which may point into the object that was
// cloned. Each one that is set is passed through the remap; empty handles stay empty.
void ParticleSystem::OnAfterClone(const ComponentRemap& remap) {
    auto follow = [&remap]<class T>(Handle<T>& handle) {
        if (T* original = handle.Get()) handle = remap.Map(original);
    };
    follow(_shape.meshRenderer);
    follow(_shape.skinnedMeshRenderer);
    follow(_shape.spriteRenderer);
    follow(_main.customSimulationSpace);
}

void ParticleSystem::OnComponentEnable() {
    Registry& r = R();
    // The flag keeps a system from being listed twice, which would step it twice a frame.
    if (!_registered) {
        r.systems.emplace_back(this);
        _registered = true;
    }
    // A frame-loop reset drops the hook; setting it again is cheap.
    FrameLoop::SetParticleSimulation(Delegate<void(float)>::From(&ParticleSystem::SimulateAll));
    // Starts this system alone, not its children; each of those has its own setting and its own
    // enabling.
    if (_main.playOnAwake) PlaySelf();
}

// Takes the system out of the frame walk and drops its particles. The jobs have to be finished
// before the particles are cleared because they write into that storage.
void ParticleSystem::OnComponentDisable() {
    if (_registered) {
        auto& systems = R().systems;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            if (systems[i].Get() == this) {
                // Emptied, not erased: the frame's step may be walking the list; it prunes empty entries.
                systems[i] = nullptr;
                break;
            }
        }
        _registered = false;
    }
    // Jobs may be running on the particles (a callback deactivating its own system).
    _jobs.Complete();
    _jobs = {};
    // Discards whatever the jobs wrote to the alive percentages. CompleteJobs would copy it back
    // into the particles, but these are about to go.
    _jobDataReady = false;
    _particles.clear();
    _collisions.clear();
    // No stop action runs here. Otherwise merely disabling a system set to destroy its object on
    // stopping would destroy it.
    EnterStopped(false);
}

// A system that was disabled earlier passes through again with nothing registered and nothing left
// to clear.
void ParticleSystem::OnComponentDestroy() { OnComponentDisable(); }

// Playback --------------------------------------------------------------------------------------------

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    std::vector<ParticleSystem*> found;
    sceneObject().GetComponentsInChildren(found);
    // Self first even when the object is inactive (the look-up then skips it). Handles, because a call
    // may send messages whose receivers destroy systems.
    std::vector<Handle<ParticleSystem>> systems;
    systems.reserve(found.size() + 1);
    if (std::find(found.begin(), found.end(), this) == found.end()) systems.emplace_back(this);
    for (ParticleSystem* s : found) systems.emplace_back(s);
    for (const auto& h : systems)
        if (ParticleSystem* s = h.Get()) fn(*s);
}

// Three cases: a system that is playing and emitting is left alone, a paused one resumes where it
// was with its clocks untouched, and any other begins a new cycle.
void ParticleSystem::PlaySelf() {
    if (_state == State::Playing && _emitting) return;
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Stopped) {
        // Only a start from stopped reseeds. With a fixed seed the generator restarts at the same
        // point, so the same calls and steps draw the same numbers again.
        if (_useAutoRandomSeed) _randomSeed = Random::NextUInt();
        _random = RandomGenerator(static_cast<int32_t>(_randomSeed));
        _totalTime = 0.0;
    }
    // From stopped, or playing out after Stop: a new cycle starts; particles already out live on.
    _time = 0.0f;
    _delayRemaining = std::max(0.0f, _main.startDelay.Evaluate(0.0f, _random.NextFloat()));
    _state = State::Playing;
    _emitting = true;
    // Drops the fraction of a particle owed from the cycle before.
    _rateAccumulator = 0.0f;
    _distanceAccumulator = 0.0f;
    // The next step only records where the emitter is, so ground covered between two cycles emits
    // nothing over distance.
    _hasEmitterPosition = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

// Only a playing system pauses. Pausing a stopped one would make the next Play resume it instead
// of starting a cycle.
void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s._state == State::Playing) s._state = State::Paused;
    });
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Jobs hold spans into the particle buffer, so they finish before it is cleared.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) CompleteJobs();
    // Already stopped, so the stop action must not run a second time; clearing is still honoured.
    if (_state == State::Stopped) {
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
        return;
    }
    _emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
    // With no particle out the system stops at once and runs its stop action. Otherwise the rest
    // play out, for which a paused system has to run again, and Step stops it when the last one is
    // gone.
    if (_particles.empty()) EnterStopped(true);
    else if (_state == State::Paused) _state = State::Playing;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEach(withChildren, [stopBehavior](ParticleSystem& s) { s.StopSelf(stopBehavior); });
}

// Removes particles without touching playback. A system that is still emitting goes on, while one
// that was only playing out stops at its next step.
void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.CompleteJobs();
        s._particles.clear();
    });
}

void ParticleSystem::EnterStopped(bool runStopAction) {
    // The old state is noted and the new one set before the action runs. A receiver that calls
    // Play from its stop message therefore starts a fresh cycle, and nothing afterwards overwrites
    // it.
    const bool wasRunning = _state != State::Stopped;
    _state = State::Stopped;
    _emitting = false;
    _time = 0.0f;
    if (wasRunning && runStopAction) RunStopAction();
}

void ParticleSystem::RunStopAction() {
    switch (_main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: sceneObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Object::Destroy(&sceneObject()); break;
        case ParticleSystemStopAction::Callback: {
            // Receivers are gathered as handles before the first call, because one of them may
            // destroy another. The busy scope holds back the release of the one being called.
            std::vector<Handle<SceneComponent>> receivers;
            GatherReceivers(sceneObject(), receivers);
            for (const auto& h : receivers) {
                SceneComponent* sc = h.Get();
                if (sc == nullptr) continue;
                const BusyScope busy(sc);
                try {
                    sc->OnParticleSystemStopped();
                } catch (const std::exception& e) {
                    Log::Exception(e, sc);
                }
            }
            break;
        }
    }
}

// Lets particles placed in a stopped system live out their lives. It plays without emitting, so
// they age and move, and the system stops again when the last one has gone.
void ParticleSystem::EnsurePlayingForParticles() {
    if (_state != State::Stopped || _particles.empty()) return;
    if (_useAutoRandomSeed) _randomSeed = Random::NextUInt();
    _random = RandomGenerator(static_cast<int32_t>(_randomSeed));
    _state = State::Playing;
    _emitting = false;
    _time = 0.0f;
    _totalTime = 0.0;
}

// Particles still out keep a system alive after its emission has ended. Children are only looked
// up when the system itself is not alive.
bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isEmitting() || !_particles.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> systems;
    sceneObject().GetComponentsInChildren(systems);
    for (const ParticleSystem* s : systems)
        if (s != this && (s->isEmitting() || s->particleCount() > 0)) return true;
    return false;
}

void ParticleSystem::SetTime(float time) {
    // The finite test is needed for NaN, which would pass a comparison with 0. Only the clock
    // moves: particles are neither aged nor emitted, and a time past the end becomes the duration.
    if (!std::isfinite(time) || time < 0.0f)
        throw ArgumentOutOfRangeException("time", "A particle system's time must be a finite number of seconds, 0 or more.");
    _time = std::min(time, std::max(_main.duration, MinimumDuration));
}

void ParticleSystem::Emit(int32_t count) {
    if (count < 0)
        throw ArgumentOutOfRangeException("count", "Cannot emit a negative number of particles (" + std::to_string(count) + ").");
    if (count == 0) return;
    // Adding particles may move the buffer that running jobs write to.
    CompleteJobs();
    // A stopped system has not been through PlaySelf, so its generator is seeded here before the
    // first draw.
    if (_state == State::Stopped) {
        if (_useAutoRandomSeed) _randomSeed = Random::NextUInt();
        _random = RandomGenerator(static_cast<int32_t>(_randomSeed));
    }
    // Takes a fresh frame, so the particles appear where the transform is now and not where the
    // last step saw it.
    EmitParticles(count, MakeFrame());
    EnsurePlayingForParticles();
}

// Advances by t as one single step, whatever its length, without going through the frame loop.
// Simulation speed is not applied here.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (!std::isfinite(t) || t < 0.0f)
        throw ArgumentOutOfRangeException("t", "A simulation step must be a finite number of seconds, 0 or more.");
    ForEach(withChildren, [&](ParticleSystem& s) {
        s.CompleteJobs();
        // Resets the state directly and not through StopSelf, so a restart runs no stop action.
        if (restart) {
            s._particles.clear();
            s._state = State::Stopped;
            s._emitting = false;
        }
        if (s._state == State::Stopped) s.PlaySelf();
        // Read after the possible start above. A paused system runs for this one step and is
        // paused again below, while a system that was just started stays playing.
        const State before = s._state;
        s._state = State::Playing;
        const Handle<ParticleSystem> self(&s);
        bool messages;
        {
            // The step may tell the system's receivers it stopped; what they destroy waits for its end.
            const BusyScope busy(&s);
            messages = s.Step(t);
        }
        // The end of the busy scope may have released the system, so its handle is tested before
        // any member is read.
        if (self.IsNull()) return;
        if (before == State::Paused && s._state == State::Playing) s._state = State::Paused;
        if (messages) s.DeliverCollisionMessages();
    });
}

// Buffers ---------------------------------------------------------------------------------------------

namespace {

// -1 stands for the whole buffer: with 4 elements -1 gives 4, 3 gives 3, and both 5 and -2 throw.
// A buffer longer than an int32 can count is cut to the largest count.
int32_t CheckedSize(int32_t size, std::size_t bufferLength) {
    const auto length = static_cast<int64_t>(bufferLength);
    if (size < -1 || size > length)
        throw ArgumentOutOfRangeException("size", "The particle count " + std::to_string(size) +
                                                      " is outside the buffer (length " + std::to_string(length) + ").");
    return size == -1 ? static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)) : size;
}

void CheckOffset(int32_t offset) {
    if (offset < 0)
        throw ArgumentOutOfRangeException("offset", "The particle offset " + std::to_string(offset) + " is negative.");
}

} // namespace

// Copies from offset on and returns how many were written: with 10 particles, offset 7 and a
// buffer of 5, three are copied and the last two elements keep their values. An offset at or past
// the end gives 0.
int32_t ParticleSystem::GetParticles(std::span<Particle> particles, int32_t size, int32_t offset) const {
    const int32_t wanted = CheckedSize(size, particles.size());
    // A callback reading its own system sees the jobs it scheduled done.
    const_cast<ParticleSystem*>(this)->CompleteJobs();
    CheckOffset(offset);
    if (offset >= particleCount()) return 0;
    const int32_t n = std::min(wanted, particleCount() - offset);
    std::copy_n(_particles.begin() + offset, n, particles.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int32_t size, int32_t offset) {
    const int32_t given = CheckedSize(size, particles.size());
    CompleteJobs();
    CheckOffset(offset);
    // Past the end there is nothing to write over, and a gap would make particles from nothing.
    if (offset > particleCount()) return;
    // With maxParticles 100 and offset 90 at most 10 are taken and the rest of the buffer is
    // ignored. A negative maximum counts as 0.
    const int32_t room = std::max(0, std::max(_main.maxParticles, 0) - offset);
    const int32_t n = std::min(given, room);
    // From 0 the buffer replaces the particles; from further on it writes over a range and only grows
    // the count, so a caller may work on part of the particles and leave the rest as they are.
    const int32_t count = offset == 0 ? n : std::max(particleCount(), offset + n);
    // With 10 particles, 5 given at offset 8 make 13, 2 given at offset 3 leave 10, and 2 given at
    // offset 0 leave 2. The resize comes before the copy so that the target range exists.
    _particles.resize(static_cast<std::size_t>(count));
    std::copy_n(particles.begin(), n, _particles.begin() + offset);
    // A stopped system is not stepped by the frame loop, so particles written into one would
    // otherwise hang still.
    EnsurePlayingForParticles();
}

// Collision events ------------------------------------------------------------------------------------

int32_t ParticleSystem::GetCollisionEvents(const SceneObject& other, std::span<ParticleCollisionEvent> events) const {
    // A hit counts for the collider's own object and for the object holding its body. The copy
    // stops when the buffer is full, so the result is the number written, not the number of hits.
    // The records last until the next step clears them.
    int32_t n = 0;
    for (const CollisionRecord& rec : _collisions) {
        if (static_cast<std::size_t>(n) >= events.size()) break;
        if (rec.colliderObject.Get() == &other || rec.bodyObject.Get() == &other) events[static_cast<std::size_t>(n++)] = rec.event;
    }
    return n;
}

int32_t ParticleSystem::GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& events) const {
    // The list is replaced, not added to, and grows to hold each matching hit.
    events.clear();
    for (const CollisionRecord& rec : _collisions)
        if (rec.colliderObject.Get() == &other || rec.bodyObject.Get() == &other) events.push_back(rec.event);
    return static_cast<int32_t>(events.size());
}

void ParticleSystem::DeliverCollisionMessages() {
    Registry& reg = R();
    // Sets are added the first time a nesting level is reached and reused afterwards.
    if (reg.scratch.size() <= reg.deliveryDepth) reg.scratch.push_back(std::make_unique<DeliveryScratch>());
    DeliveryScratch& r = *reg.scratch[reg.deliveryDepth];
    // Lowers the depth again on any way out of the function, including an exception.
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(reg.deliveryDepth);
    // One message per hit object and step, in order of first hit.
    r.hitObjects.clear();
    // The hit objects are copied out before anything is sent, because a receiver that steps this
    // system clears the collision records.
    for (const CollisionRecord& rec : _collisions) {
        // Hits are told apart by the collider's object, so a body with colliders on two objects
        // gives two messages.
        const bool seen = std::any_of(r.hitObjects.begin(), r.hitObjects.end(),
                                      [&rec](const auto& h) { return h.first == rec.colliderObject; });
        if (!seen && !rec.colliderObject.IsNull()) r.hitObjects.emplace_back(rec.colliderObject, rec.bodyObject);
    }
    const Handle<SceneObject> self(&sceneObject());
    for (std::size_t k = 0; k < r.hitObjects.size(); ++k) {
        const Handle<SceneObject> hit = r.hitObjects[k].first;
        const Handle<SceneObject> body = r.hitObjects[k].second;
        if (hit.IsNull() || self.IsNull()) continue;
        r.receivers.clear();
        GatherReceivers(*self.Get(), r.receivers);
        // This system's object hears of the hit first, then the hit object and, if it is a
        // different one, the object of its body.
        Send(r.receivers, hit);
        // The receivers just called may have destroyed either side, so both are tested again.
        if (hit.IsNull() || self.IsNull()) continue;
        r.receivers.clear();
        GatherReceivers(*hit.Get(), r.receivers);
        if (SceneObject* b = body.Get(); b != nullptr && b != hit.Get()) GatherReceivers(*b, r.receivers);
        Send(r.receivers, self);
    }
    r.receivers.clear();
}

// Stepping --------------------------------------------------------------------------------------------

void ParticleSystem::DeliverDueMessages() {
    Registry& r = R();
    // An entry is null when a receiver of an earlier system destroyed this one.
    for (std::size_t i = 0; i < r.messagesDue.size(); ++i)
        if (ParticleSystem* s = r.messagesDue[i].Get()) s->DeliverCollisionMessages();
    r.messagesDue.clear();
}

// Steps the playing systems, then delivers messages once the walk is over, so receivers find each
// system already moved to this frame.
void ParticleSystem::SimulateAll(float deltaTime) {
    Registry& r = R();
    // Systems enabled while this runs join at the next frame.
    const std::size_t count = r.systems.size();
    // The live size is tested as well as the count taken at the start, in case the list becomes
    // shorter during the walk.
    for (std::size_t i = 0; i < count && i < r.systems.size(); ++i) {
        ParticleSystem* s = r.systems[i].Get();
        if (s == nullptr || s->_state != State::Playing) continue;
        // A frame of 0.02 s at speed 1.5 steps by 0.03 s. A negative speed counts as 0, for which
        // Step does nothing beyond clearing its collision records.
        const float dt = (s->_main.useUnscaledTime ? Time::unscaledDeltaTime() : deltaTime) *
                         std::max(s->_main.simulationSpeed, 0.0f);
        // The step may tell the system's receivers it stopped; what they destroy waits for its end.
        const BusyScope busy(s);
        // An exception from one system is logged, and the systems after it are still stepped.
        try {
            if (s->Step(dt)) r.messagesDue.emplace_back(s);
        } catch (const std::exception& e) {
            Log::Exception(e, s);
        }
    }
    DeliverDueMessages();
    // Disabled systems, and systems destroyed without their hooks (engine resets), leave null handles.
    r.systems.erase(std::remove_if(r.systems.begin(), r.systems.end(), [](const auto& h) { return h.IsNull(); }),
                    r.systems.end());
}

// Returns whether collision messages are to be sent, which the caller does once the step is over.
bool ParticleSystem::Step(float dt) {
    // Cleared even when no time passes, so the events on record belong to the latest call.
    _collisions.clear();
    if (dt <= 0.0f) return false;
    const StepFrame frame = MakeFrame();
    MoveParticles(dt, frame);

    // System time, delay and emission.
    const float duration = std::max(_main.duration, MinimumDuration);
    float emitTime = dt;
    // A delay of 0.05 s under steps of 0.02 s leaves 0.03, then 0.01, and the third step spends
    // 0.01 on the delay and the other 0.01 on emission. Particles already out move throughout.
    if (_delayRemaining > 0.0f) {
        const float used = std::min(_delayRemaining, emitTime);
        _delayRemaining -= used;
        emitTime -= used;
    }
    if (emitTime > 0.0f) {
        _totalTime += emitTime;
        float next = _time + emitTime;
        if (next >= duration) {
            if (_main.loop) {
                // Wrapping keeps the overshoot: at 4.9 s of a 5 s cycle, a step of 0.2 s lands at
                // 0.1 s.
                next = std::fmod(next, duration);
            } else {
                // Only the part of the step before the end may emit: from 4.9 s of 5 s, a step of
                // 0.2 s overshoots by 0.1 and leaves 0.1 s of emission.
                if (_emitting) emitTime -= next - duration;
                next = duration;
                // Emission below still covers the part of the step before the end.
                if (_emitting) {
                    StepFrame endFrame = frame;
                    // The last particles read their start values at the very end of the curves.
                    endFrame.normalizedTime = 1.0f;
                    if (_emission.enabled) {
                        _rateAccumulator += std::max(0.0f, _emission.rateOverTime.Evaluate(1.0f, _random.NextFloat())) * emitTime;
                        const auto n = static_cast<int32_t>(_rateAccumulator);
                        _rateAccumulator -= static_cast<float>(n);
                        EmitParticles(n, endFrame);
                    }
                    // Emission is over but the particles live on; the system stops further down
                    // once none are left.
                    _emitting = false;
                    emitTime = 0.0f;
                }
            }
        }
        _time = next;
    }
    if (_emitting && _emission.enabled && emitTime > 0.0f) {
        // Whole particles are emitted and the fraction is carried over: at 50 a second, a step of
        // 0.03 s owes 1.5, so one is emitted, and the next step owes 2.0 and emits two. Without
        // the carry, low rates would emit nothing. One random draw is used whatever the curve's
        // mode.
        _rateAccumulator += std::max(0.0f, _emission.rateOverTime.Evaluate(frame.normalizedTime, _random.NextFloat())) * emitTime;
        const auto n = static_cast<int32_t>(_rateAccumulator);
        _rateAccumulator -= static_cast<float>(n);
        EmitParticles(n, frame);
    }
    const Vector3 emitterPosition = transform().position();
    // Emission by distance needs a position from an earlier step. At 2 per unit, moving 0.75 units
    // owes 1.5 particles; one appears at the emitter's present place, not along its way, and 0.5
    // is kept.
    if (_emitting && _emission.enabled && _hasEmitterPosition) {
        const float rate = std::max(0.0f, _emission.rateOverDistance.Evaluate(frame.normalizedTime, _random.NextFloat()));
        if (rate > 0.0f) {
            _distanceAccumulator += Vector3::Distance(emitterPosition, _lastEmitterPosition) * rate;
            const auto n = static_cast<int32_t>(_distanceAccumulator);
            _distanceAccumulator -= static_cast<float>(n);
            EmitParticles(n, frame);
        }
    }
    // Updated even while nothing is emitted, so movement made in the meantime is not charged
    // later.
    _lastEmitterPosition = emitterPosition;
    _hasEmitterPosition = true;

    // False means that a callback destroyed this system, so no member may be touched after it.
    if (!RunUpdateJobs()) return false;
    if (!_emitting && _particles.empty()) EnterStopped(true);
    // Hits stay readable through GetCollisionEvents even when no messages are wanted.
    return _collision.enabled && _collision.sendCollisionMessages && !_collisions.empty();
}

namespace {

Vector3 Evaluate3(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, float t, uint32_t seed,
                  uint32_t saltX, uint32_t saltY, uint32_t saltZ) {
    // Separate salts let the three axes pick independently; with a shared one, random vectors
    // would all fall on one diagonal.
    return {Value(x, t, seed, saltX), Value(y, t, seed, saltY), Value(z, t, seed, saltZ)};
}

// Gradient noise per axis in -1..1, summed over octaves of halving weight and doubling frequency.
Vector3 Noise(Vector3 p, float frequency, float scroll, int32_t octaves, uint32_t seed) {
    // Shifts the sampled place by 0 to 655.35 according to the particle's seed, so particles at
    // the same spot drift apart.
    const float o = static_cast<float>(seed & 0xFFFFu) * 0.01f;
    Vector3 sum;
    float weight = 1.0f;
    float total = 0.0f;
    float f = frequency;
    // At least one octave runs, so the total weight divided by below is never 0. Three octaves
    // weigh 1, 0.5 and 0.25, a total of 1.75.
    for (int32_t k = 0; k < std::clamp(octaves, 1, 8); ++k) {
        const Vector3 q = p * f;
        // Each axis samples a different pair of coordinates with its own shift, so the components
        // do not move together. The noise value of 0 to 1 is spread to -1 to 1.
        sum.x += weight * (Mathf::PerlinNoise(q.y + o, q.z + scroll) * 2.0f - 1.0f);
        sum.y += weight * (Mathf::PerlinNoise(q.z + o + 31.4f, q.x + scroll) * 2.0f - 1.0f);
        sum.z += weight * (Mathf::PerlinNoise(q.x + o + 71.7f, q.y + scroll) * 2.0f - 1.0f);
        total += weight;
        weight *= 0.5f;
        f *= 2.0f;
    }
    return sum / total;
}

} // namespace

// Gravity, forces, fields and the speed limit change the velocity a particle keeps. Velocity over
// lifetime and noise only add to this step's movement, so they do not build up from step to step.
void ParticleSystem::MoveParticles(float dt, const StepFrame& frame) {
    const bool worldSim = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    const bool velocityOn = _velocityOverLifetime.enabled;
    const bool forceOn = _forceOverLifetime.enabled;
    const bool noiseOn = _noise.enabled;
    const bool limitOn = _limitVelocity.enabled;
    const bool collideOn = _collision.enabled;
    const bool velocityWorld = _velocityOverLifetime.space == ParticleSystemSimulationSpace::World;
    const bool forceWorld = _forceOverLifetime.space == ParticleSystemSimulationSpace::World;
    const float scroll = noiseOn ? _noise.scrollSpeed.Evaluate(frame.normalizedTime) * static_cast<float>(_totalTime) : 0.0f;
    const float dampen = Mathf::Clamp01(_limitVelocity.dampen);
    _fields.clear();
    if (_externalForces.enabled && _externalForces.multiplier != 0.0f) GatherForceFields();
    const bool fieldsOn = !_fields.empty();
    const float fieldScale = _externalForces.multiplier * dt;
    // At most one hit per particle and step: room for all of them keeps the hot path allocation-free.
    if (collideOn && _collisions.capacity() < _particles.size()) _collisions.reserve(_particles.size());

    // Survivors are packed towards the front in the same pass. The write index never passes the
    // read index, so no unread particle is overwritten and the order is kept: if the second of
    // four dies, the others become first, second and third.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        // Works on a copy, which is written back only if the particle survives.
        Particle p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        const float age = p.NormalizedAge();
        const uint32_t seed = p.randomSeed;

        // The gravity modifier is read over the system's time, while the other modules here are
        // read over the particle's age.
        p.velocity += frame.gravity * (Value(_main.gravityModifier, frame.normalizedTime, seed, SaltGravity) * dt);
        if (forceOn) {
            Vector3 f = Evaluate3(_forceOverLifetime.x, _forceOverLifetime.y, _forceOverLifetime.z, age, seed, SaltForceX,
                                  SaltForceY, SaltForceZ);
            // Converted only when exactly one of the force and the simulation is in world space.
            if (forceWorld != worldSim) f = forceWorld ? frame.worldToSim.MultiplyVector(f) : frame.ownToSim.MultiplyVector(f);
            p.velocity += f * dt;
        }
        // Fields live in the world, so the position goes out to world space and the acceleration
        // comes back. The time step is already part of the scale.
        if (fieldsOn) p.velocity += frame.worldToSim.MultiplyVector(FieldAcceleration(frame.simToWorld.MultiplyPoint3x4(p.position), age, seed)) * fieldScale;
        if (limitOn) {
            const float limit = std::max(0.0f, Value(_limitVelocity.limit, age, seed, SaltLimit));
            const float speed = p.velocity.magnitude();
            // Speed 10 over a limit of 4 with dampen 0.5 loses half the excess and becomes 7.
            // Dampen acts once per step whatever its length. The speed cannot be 0 here, since it
            // exceeds a limit of at least 0.
            if (speed > limit) p.velocity *= (speed - (speed - limit) * dampen) / speed;
        }

        Vector3 stepVelocity = p.velocity;
        if (velocityOn) {
            const VelocityOverLifetimeModule& m = _velocityOverLifetime;
            Vector3 linear = Evaluate3(m.x, m.y, m.z, age, seed, SaltVelocityX, SaltVelocityY, SaltVelocityZ);
            if (velocityWorld != worldSim)
                linear = velocityWorld ? frame.worldToSim.MultiplyVector(linear) : frame.ownToSim.MultiplyVector(linear);
            // Orbit and radial motion about the system's centre, in the system's own space.
            const Vector3 omega = Evaluate3(m.orbitalX, m.orbitalY, m.orbitalZ, age, seed, SaltOrbitalX, SaltOrbitalY, SaltOrbitalZ);
            const float radial = Value(m.radial, age, seed, SaltRadial);
            Vector3 around;
            if (omega.sqrMagnitude() > 0.0f || radial != 0.0f) {
                const Vector3 r = frame.simToOwn.MultiplyPoint3x4(p.position) - m.orbitalOffset;
                // The cross product is the velocity of turning about the centre: 2 radians a
                // second around z at (3, 0, 0) gives (0, 6, 0). The radial part has the same speed
                // at any distance, and a positive value leads outwards.
                around = Vector3::Cross(omega, r) + r.normalized() * radial;
                around = frame.ownToSim.MultiplyVector(around);
            }
            // The modifier scales the whole movement, the kept velocity included, but does not
            // change what is kept.
            stepVelocity = (stepVelocity + linear + around) * Value(m.speedModifier, age, seed, SaltSpeedModifier);
        }
        if (noiseOn) {
            const float amount = Value(_noise.strength, age, seed, SaltNoise) * _noise.positionAmount.Evaluate(age);
            stepVelocity += Noise(p.position, _noise.frequency, scroll, _noise.octaveCount, seed) * amount;
        }

        const Vector3 from = p.position;
        p.position += stepVelocity * dt;
        // Collide may move the particle back to the surface and change its velocity; false means
        // the hit ended it.
        if (collideOn && !Collide(p, from, p.position, stepVelocity, frame)) continue;
        _particles[kept++] = p;
    }
    _particles.resize(kept);
}

// Tests the path of one step in world space, records a hit and answers whether the particle lives
// on.
bool ParticleSystem::Collide(Particle& particle, Vector3 from, Vector3 to, Vector3 stepVelocity, const StepFrame& frame) {
    const Vector3 a = frame.simToWorld.MultiplyPoint3x4(from);
    const Vector3 b = frame.simToWorld.MultiplyPoint3x4(to);
    const Vector3 move = b - a;
    const float length = move.magnitude();
    // Too short a move has no reliable direction for the ray.
    if (length <= 1e-6f) return true;
    const float radius = std::max(0.0f, particle.startSize * 0.5f * _collision.radiusScale);
    RaycastHit hit;
    // The ray reaches past the end by the radius so that the particle's edge, not its centre,
    // meets the surface: size 0.2 at scale 1 adds 0.1. Triggers do not stop particles.
    if (!Physics::Raycast(a, move / length, hit, length + radius, _collision.collidesWith.value, QueryTriggerInteraction::Ignore))
        return true;
    Collider* collider = hit.collider();
    if (collider == nullptr) return true;

    const uint32_t seed = particle.randomSeed;
    const float age = particle.NormalizedAge();
    CollisionRecord rec;
    rec.event.intersection = hit.point;
    rec.event.normal = hit.normal;
    // The velocity it really moved with, including velocity over lifetime and noise, and before
    // the bounce changes it.
    rec.event.velocity = frame.simToWorld.MultiplyVector(stepVelocity);
    rec.event.SetCollider(collider);
    rec.colliderObject = &collider->sceneObject();
    if (PhysicsBodyHost* body = collider->attachedBody()) rec.bodyObject = &body->hostComponent().sceneObject();
    // Recorded before the outcome is known, so a hit that ends the particle is still reported.
    _collisions.push_back(rec);

    // Bounce the kept velocity off the surface and leave the particle just outside it.
    Vector3 v = frame.simToWorld.MultiplyVector(particle.velocity);
    const float into = Vector3::Dot(v, hit.normal);
    // Only motion into the surface is turned round. With normal (0, 1, 0), velocity (3, -4, 0) and
    // bounce 0.5, the part into the surface is (0, -4, 0) and the result is (3, 2, 0).
    if (into < 0.0f) {
        const Vector3 normalPart = hit.normal * into;
        const float bounce = std::max(0.0f, Value(_collision.bounce, age, seed, SaltBounce));
        v = v - normalPart - normalPart * bounce;
    }
    // Dampen slows the sliding part as well as the bounce: 0.25 turns (3, 2, 0) into (2.25, 1.5,
    // 0).
    v *= 1.0f - Mathf::Clamp01(Value(_collision.dampen, age, seed, SaltDampen));
    particle.velocity = frame.worldToSim.MultiplyVector(v);
    particle.position = frame.worldToSim.MultiplyPoint3x4(hit.point + hit.normal * std::max(radius, SurfaceGap));
    // The loss is a share of the whole lifetime, not of what is left: 0.25 of a 4 s lifetime takes
    // 1 s.
    particle.remainingLifetime -=
        particle.startLifetime * std::max(0.0f, Value(_collision.lifetimeLoss, age, seed, SaltLifetimeLoss));
    const float speed = v.magnitude();
    // Speed is judged after bounce and dampen, in world units, and both limits themselves are
    // still allowed.
    return particle.remainingLifetime > 0.0f && speed >= _collision.minKillSpeed && speed <= _collision.maxKillSpeed;
}

// Emission --------------------------------------------------------------------------------------------

void ParticleSystem::EmitParticles(int32_t count, const StepFrame& frame) {
    // Particles over the maximum are dropped, not owed: callers have already taken them off their
    // accumulators.
    const int32_t room = std::max(0, std::max(_main.maxParticles, 0) - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;

    // A mesh or sprite shape's source and its way into the system's own space.
    const Mesh* mesh = nullptr;
    const SpriteRenderer* sprite = nullptr;
    Matrix4x4 meshToOwn = Matrix4x4::identity();
    bool rendererSpace = false;
    // Points of a renderer's shape start in that renderer's space; this goes through the world
    // into the system's own.
    auto inRendererSpace = [&](const Component& renderer) {
        meshToOwn = transform().worldToLocalMatrix() * renderer.transform().localToWorldMatrix();
        rendererSpace = true;
    };
    if (_shape.enabled) {
        switch (_shape.shapeType) {
            case ParticleSystemShapeType::Mesh: mesh = _shape.mesh.Get(); break;
            case ParticleSystemShapeType::MeshRenderer:
                if (const MeshRenderer* r = _shape.meshRenderer.Get()) {
                    if (const auto* filter = r->sceneObject().GetComponent<MeshFilter>()) mesh = filter->sharedMesh();
                    inRendererSpace(*r);
                }
                break;
            case ParticleSystemShapeType::SkinnedMeshRenderer:
                if (const SkinnedMeshRenderer* r = _shape.skinnedMeshRenderer.Get()) {
                    mesh = r->sharedMesh();
                    inRendererSpace(*r);
                }
                break;
            case ParticleSystemShapeType::Sprite: sprite = _shape.spriteRenderer.Get(); break;
            case ParticleSystemShapeType::SpriteRenderer:
                if ((sprite = _shape.spriteRenderer.Get()) != nullptr) inRendererSpace(*sprite);
                break;
            default: break;
        }
    }
    const Quaternion shapeRotation = Quaternion::Euler(_shape.rotation);
    const Matrix4x4 shapeMatrix = Matrix4x4::TRS(_shape.position, shapeRotation, _shape.scale);
    // An empty mesh counts as none, because picking a vertex needs at least one.
    if (mesh != nullptr && mesh->vertexCount() == 0) mesh = nullptr;
    // Edges and triangles are picked by their length or area as the shape scales them.
    const bool onEdges = mesh != nullptr && _shape.meshShapeType == ParticleSystemMeshShapeType::Edge;
    const bool onTriangles = mesh != nullptr && _shape.meshShapeType == ParticleSystemMeshShapeType::Triangle;
    float totalWeight = 0.0f;
    if (onEdges || onTriangles) {
        // The lists are members, so their storage is reused from one emission to the next.
        _shapeTriangles.clear();
        _shapeWeights.clear();
        for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
            const std::vector<int>& tris = mesh->GetTriangles(sub);
            // Trailing indices that do not fill a triangle are left out: of 8 indices, 6 are
            // taken.
            _shapeTriangles.insert(_shapeTriangles.end(), tris.begin(), tris.end() - static_cast<std::ptrdiff_t>(tris.size() % 3));
        }
        const std::vector<Vector3>& vertices = mesh->vertices();
        for (std::size_t t = 0; t + 2 < _shapeTriangles.size(); t += 3) {
            const Vector3 a = shapeMatrix.MultiplyPoint3x4(vertices[static_cast<std::size_t>(_shapeTriangles[t])]);
            const Vector3 b = shapeMatrix.MultiplyPoint3x4(vertices[static_cast<std::size_t>(_shapeTriangles[t + 1])]);
            const Vector3 c = shapeMatrix.MultiplyPoint3x4(vertices[static_cast<std::size_t>(_shapeTriangles[t + 2])]);
            if (onTriangles) {
                // Half the cross product's length is the triangle's area. The list holds running
                // totals, which PickOnSurface searches with one draw, so large triangles get
                // proportionally more particles.
                totalWeight += Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
                _shapeWeights.push_back(totalWeight);
            } else {
                // The order a-b, b-c, c-a must match PickOnSurface, which works out the two
                // corners from the entry's position in the list.
                for (const float length : {Vector3::Distance(a, b), Vector3::Distance(b, c), Vector3::Distance(c, a)}) {
                    totalWeight += length;
                    _shapeWeights.push_back(totalWeight);
                }
            }
        }
    }
    // A mesh without triangles (or whose triangles have no size) emits from its vertices.
    const bool weighted = totalWeight > 0.0f;

    _particles.reserve(_particles.size() + static_cast<std::size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        RandomGenerator& rnd = _random;
        Vector3 pos;
        Vector3 dir = Vector3::forward();
        Color tint = Color::white();
        bool clipped = false;
        bool meshPoint = false;
        if (_shape.enabled) {
            const float thickness = Mathf::Clamp01(_shape.radiusThickness);
            // Radius 2 with thickness 0.25 gives 1.5 to 2; thickness 0 keeps to the rim and 1
            // reaches the centre. This draw and the arc's are made for every shape, so moving them
            // into the cases would change what a fixed seed produces.
            const float radius = _shape.radius * (1.0f - thickness * rnd.NextFloat());
            const float arc = Mathf::Clamp(_shape.arc, 0.0f, 360.0f) * Mathf::Deg2Rad * rnd.NextFloat();
            switch (_shape.shapeType) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere:
                    dir = RandomUnit(rnd);
                    // Folds the lower half of the sphere onto the upper, so the spread stays even.
                    if (_shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                    pos = dir * radius;
                    break;
                case ParticleSystemShapeType::Circle:
                    dir = {std::cos(arc), std::sin(arc), 0.0f};
                    pos = dir * radius;
                    break;
                case ParticleSystemShapeType::Cone:
                case ParticleSystemShapeType::ConeVolume: {
                    // Particles lean outwards in proportion to their distance from the axis: at
                    // half the radius of a 30 degree cone they tilt by 15, and at the centre they
                    // go straight. A cone of radius 0 therefore emits straight ahead.
                    const float share = _shape.radius > 0.0f ? radius / _shape.radius : 0.0f;
                    const float tilt = Mathf::Clamp(_shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * share;
                    pos = {std::cos(arc) * radius, std::sin(arc) * radius, 0.0f};
                    dir = {std::sin(tilt) * std::cos(arc), std::sin(tilt) * std::sin(arc), std::cos(tilt)};
                    if (_shape.shapeType == ParticleSystemShapeType::ConeVolume)
                        pos += dir * (std::max(0.0f, _shape.length) * rnd.NextFloat());
                    break;
                }
                case ParticleSystemShapeType::Box:
                    // A unit cube about the origin; the shape's scale gives it its size. The
                    // direction stays forward.
                    pos = {rnd.NextFloat() - 0.5f, rnd.NextFloat() - 0.5f, rnd.NextFloat() - 0.5f};
                    break;
                case ParticleSystemShapeType::Rectangle:
                    pos = {rnd.NextFloat() - 0.5f, rnd.NextFloat() - 0.5f, 0.0f};
                    break;
                case ParticleSystemShapeType::SingleSidedEdge:
                    pos = {(rnd.NextFloat() * 2.0f - 1.0f) * _shape.radius, 0.0f, 0.0f};
                    dir = Vector3::up();
                    break;
                case ParticleSystemShapeType::Mesh:
                case ParticleSystemShapeType::MeshRenderer:
                case ParticleSystemShapeType::SkinnedMeshRenderer:
                    if (mesh != nullptr) {
                        const MeshPoint point = weighted ? PickOnSurface(*mesh, _shapeTriangles, _shapeWeights, onEdges, totalWeight, rnd) : PickVertex(*mesh, rnd);
                        // The shape's transform moves the point; the offset is a distance along the
                        // moved normal, so the shape's scale does not stretch it.
                        const Vector3 normal = ShapeNormal(point.normal, shapeRotation, _shape.scale);
                        pos = shapeMatrix.MultiplyPoint3x4(point.position) + normal * _shape.normalOffset;
                        dir = normal;
                        meshPoint = true;
                        if (_shape.texture) {
                            const Color texel = _shape.texture.Sample(point.uv);
                            if (texel[static_cast<int>(_shape.textureClipChannel)] < _shape.textureClipThreshold) {
                                // The break only leaves the switch, so the flag tells the loop to
                                // drop this particle. It is not tried again, so fewer than count
                                // may appear.
                                clipped = true;
                                break;
                            }
                            if (_shape.textureColorAffectsParticles) tint = {texel.r, texel.g, texel.b, 1.0f};
                            if (_shape.textureAlphaAffectsParticles) tint.a = texel.a;
                        }
                    }
                    break;
                case ParticleSystemShapeType::Sprite:
                case ParticleSystemShapeType::SpriteRenderer:
                    if (sprite != nullptr) {
                        const Vector2 size = sprite->size();
                        pos = {(rnd.NextFloat() - 0.5f) * size.x, (rnd.NextFloat() - 0.5f) * size.y, 0.0f};
                    }
                    break;
            }
            if (clipped) continue;
            if (_shape.randomDirectionAmount > 0.0f) {
                const Vector3 mixed = Vector3::Lerp(dir, RandomUnit(rnd), Mathf::Clamp01(_shape.randomDirectionAmount));
                // Two opposite directions can cancel out when mixed; the shape's direction is then
                // kept.
                if (mixed.sqrMagnitude() > 0.0f) dir = mixed.normalized();
            }
            // Mesh points already went through the shape's transform above and must not go through
            // it twice.
            if (!meshPoint) {
                pos = shapeMatrix.MultiplyPoint3x4(pos);
                dir = (shapeRotation * dir).normalized();
            }
            if (rendererSpace) {
                pos = meshToOwn.MultiplyPoint3x4(pos);
                dir = meshToOwn.MultiplyVector(dir).normalized();
            }
        }

        Particle p;
        // Drawn from the system's generator, so with a fixed seed the later picks of each particle
        // repeat as well.
        p.randomSeed = rnd.NextUInt();
        const float t = frame.normalizedTime;
        const float speed = _main.startSpeed.Evaluate(t, rnd.NextFloat());
        p.startLifetime = std::max(0.0f, _main.startLifetime.Evaluate(t, rnd.NextFloat()));
        p.remainingLifetime = p.startLifetime;
        p.startSize = std::max(0.0f, _main.startSize.Evaluate(t, rnd.NextFloat()));
        p.startColor = Color32(_main.startColor.Evaluate(t, rnd.NextFloat()) * tint);
        p.position = frame.ownToSim.MultiplyPoint3x4(pos);
        // The direction keeps its length through the space change; only its way turns.
        const Vector3 simDir = frame.ownToSim.MultiplyVector(dir);
        // A direction flattened to nothing by the transform's scale leaves the particle at rest.
        p.velocity = simDir.sqrMagnitude() > 0.0f ? simDir.normalized() * speed : Vector3::zero();
        _particles.push_back(p);
    }
}

} // namespace Engine

namespace Engine {

// Force fields ----------------------------------------------------------------------------------------

void ParticleSystem::GatherForceFields() {
    // Takes fields by layer, from the system's own list or both, according to the filter.
    const ExternalForcesModule& m = _externalForces;
    auto take = [this](const ParticleSystemForceField* f) {
        // A field reached both by its layer and through the list must count only once.
        for (const FieldFrame& taken : _fields)
            if (taken.field == f) return;
        const Transform& t = f->transform();
        _fields.push_back({f, t.worldToLocalMatrix(), t.localToWorldMatrix(), t.rotation()});
    };
    if (m.influenceFilter != ParticleSystemGameObjectFilter::List)
        for (const auto& h : ParticleSystemForceField::ActiveFields())
            if (const ParticleSystemForceField* f = h.Get(); f != nullptr && m.influenceMask.Contains(f->sceneObject().layer())) take(f);
    if (m.influenceFilter != ParticleSystemGameObjectFilter::LayerMask)
        for (int32_t i = 0; i < m.influenceCount(); ++i)
            if (const ParticleSystemForceField* f = m.GetInfluence(i); f != nullptr && f->isActiveAndEnabled()) take(f);
}

Vector3 ParticleSystem::FieldAcceleration(Vector3 world, float age, uint32_t seed) const {
    Vector3 sum;
    for (const FieldFrame& ff : _fields) {
        const Vector3 local = ff.worldToField.MultiplyPoint3x4(world);
        const ParticleSystemForceField& f = *ff.field;
        // The test runs in the field's own space, so the field's transform shapes its reach.
        if (!f.Contains(local)) continue;
        const Vector3 direction = Evaluate3(f.directionX(), f.directionY(), f.directionZ(), age, seed, SaltFieldX, SaltFieldY, SaltFieldZ);
        // Only the rotation is applied, so scaling a field makes it larger but not stronger.
        if (direction.sqrMagnitude() > 0.0f) sum += ff.rotation * direction;
        const float gravity = Value(f.gravity(), age, seed, SaltFieldGravity);
        if (gravity != 0.0f) {
            const bool axis = f.shape() == ParticleSystemForceFieldShape::Cylinder;
            // A cylinder pulls towards its axis at the particle's own height: from local (3, 2, 4)
            // towards (0, 2, 0). Other shapes pull towards their centre.
            const Vector3 centre = ff.fieldToWorld.MultiplyPoint3x4(axis ? Vector3(0.0f, local.y, 0.0f) : Vector3::zero());
            const Vector3 towards = centre - world;
            const float distance = towards.magnitude();
            // Dividing by the distance gives the pull the same strength anywhere in the field, and
            // a negative value pushes away. At the centre itself there is no direction to use.
            if (distance > 1e-6f) sum += towards * (gravity / distance);
        }
    }
    return sum;
}

// Update jobs -----------------------------------------------------------------------------------------

void ParticleSystem::AddUpdateJobCallback(const ActionOf<ParticleSystem&>& callback) {
    if (!callback) throw ArgumentNullException("callback", "Cannot add a null update-job callback.");
    _updateJobCallbacks.push_back(callback);
}

bool ParticleSystem::RemoveUpdateJobCallback(const ActionOf<ParticleSystem&>& callback) {
    auto it = std::find(_updateJobCallbacks.begin(), _updateJobCallbacks.end(), callback);
    if (it == _updateJobCallbacks.end() || callback.IsNull()) return false;
    // RunUpdateJobs is walking the list by index, and erasing would make it skip a callback. The
    // entry is emptied and removed after the walk.
    if (_inJobCallbacks) *it = nullptr;
    else _updateJobCallbacks.erase(it);
    return true;
}

// Returns the job data when the job can run at once on the calling thread, and null when it has to
// be scheduled.
ParticleSystemJobData* ParticleSystem::BeginJob(int32_t minIndicesPerJobCount, const JobHandle& dependsOn) {
    if (!_inJobCallbacks)
        throw InvalidOperationException("Particle jobs can only be scheduled on a system from its update-job callbacks.");
    if (minIndicesPerJobCount < 1)
        throw ArgumentOutOfRangeException("minIndicesPerJobCount", "A particle job's batch size must be at least 1 (got " +
                                                                       std::to_string(minIndicesPerJobCount) + ").");
    // The first job of a step fills the percentages, which later jobs share: a particle halfway
    // through its life reads 50. The spans point into the two vectors, so jobs must finish before
    // either changes size.
    if (!_jobDataReady) {
        const std::size_t n = _particles.size();
        _aliveTimePercent.resize(n);
        for (std::size_t i = 0; i < n; ++i) _aliveTimePercent[i] = Mathf::Clamp01(_particles[i].NormalizedAge()) * 100.0f;
        _jobData._particles = std::span<Particle>(_particles);
        _jobData._aliveTimePercent = std::span<float>(_aliveTimePercent);
        _jobDataReady = true;
    }
    // 100 particles with a batch size of 128 make a single batch, which is not worth scheduling.
    // It may only run now if nothing it has to wait for is still going.
    const bool oneBatch = _jobData.count() <= minIndicesPerJobCount;
    return oneBatch && dependsOn.IsCompleted() && _jobs.IsCompleted() ? &_jobData : nullptr;
}

void ParticleSystem::RunJobInline(ParticleSystemJobData& data, const void* job, JobRange range) {
    try {
        range(job, data, 0, data.count());
    } catch (const std::exception& e) {
        Log::Exception(e, this);
    }
}

JobHandle ParticleSystem::ScheduleJobBatches(int32_t minIndicesPerJobCount, const JobHandle& dependsOn,
                                             std::function<void(ParticleSystemJobData&, int32_t)> body) {
    ParticleSystemJobData* data = &_jobData;
    // Combining with the system's earlier jobs makes each job wait for those scheduled before it,
    // as they work on the same particles. The body is moved into the job, but the data is reached
    // by pointer, so the system must outlive the job.
    _jobs = JobSystem::ScheduleParallelFor(
        _jobData.count(), minIndicesPerJobCount, [data, body = std::move(body)](int32_t i) { body(*data, i); },
        JobHandle::CombineDependencies(dependsOn, _jobs));
    return _jobs;
}

void ParticleSystem::CompleteJobs() {
    // Jobs can only be scheduled during the callbacks, so outside them there is nothing to wait
    // for.
    if (!_inJobCallbacks) return;
    _jobs.Complete();
    _jobs = {};
    if (!_jobDataReady) return;
    _jobDataReady = false;
    const std::size_t n = std::min(_particles.size(), _aliveTimePercent.size());
    bool reported = false;
    for (std::size_t i = 0; i < n; ++i) {
        Particle& p = _particles[i];
        const float percent = _aliveTimePercent[i];
        // The same calculation as in BeginJob gives exactly the same number for a particle left
        // alone, so its lifetime is not rewritten and picks up no rounding.
        if (percent == Mathf::Clamp01(p.NormalizedAge()) * 100.0f) continue;
        if (!std::isfinite(percent)) {
            if (!reported) Log::Error("A particle job wrote an alive percent that is not a number; the particle keeps its lifetime.", this);
            reported = true;
            continue;
        }
        // Writing 75 percent on a 4 s lifetime leaves 1 s; 100 or more leaves nothing, and the
        // next step removes the particle.
        p.remainingLifetime = p.startLifetime * (1.0f - percent * 0.01f);
    }
}

// Runs the callbacks, waits for the jobs they scheduled and answers whether the system still
// exists.
bool ParticleSystem::RunUpdateJobs() {
    if (_updateJobCallbacks.empty()) return true;
    const Handle<ParticleSystem> self(this);
    _inJobCallbacks = true;
    _jobDataReady = false;
    // Callbacks added meanwhile wait for the next step.
    const std::size_t count = _updateJobCallbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy is called because the callback may remove itself or add others, which empties its
        // entry or moves the list.
        const ActionOf<ParticleSystem&> callback = _updateJobCallbacks[i];
        if (callback.IsNull()) continue;
        try {
            callback(*this);
        } catch (...) {
            // The log entry names this system, so it is skipped when the callback destroyed the
            // system before throwing.
            if (!self.IsNull()) Log::Exception(std::current_exception(), this);
        }
        // A callback may have destroyed the system; its disabling completed the jobs.
        if (self.IsNull()) return false;
    }
    // Has to run before the flag is lowered, because CompleteJobs returns at once without it and
    // the job results would not reach the particles.
    CompleteJobs();
    _inJobCallbacks = false;
    std::erase_if(_updateJobCallbacks, [](const ActionOf<ParticleSystem&>& c) { return c.IsNull(); });
    return true;
}

} // namespace Engine
