/*
 * Takes over particles that two systems have already emitted and steers them one by one. Update
 * calls TryInitialize until it succeeds; that snapshots the particles into two vectors and builds
 * one list of trails that point into them by index. From then on Fly moves the snapshots and
 * writes them back, so the vectors must not be reordered once trails exist. Fading works on the
 * materials and killing on the snapshots, which is why a kill reaches the systems only with the
 * next Fly.
 */
#include "game/spell-trails/MagicalTrailToHand.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/services/TriggerHeartbeatEvent.h"
#include "game/spell-trails/TrailHoming.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/actions/InputSource.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Common::DelayedInvoke;
using Verrin::Common::VerrinTime;

namespace {
void RegisterMagicalTrailToHandCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<MagicalTrailToHand>(&MagicalTrailToHand::CopyFields), true);
    (void)registered;
}

const Engine::ShaderPropertyId& TintColor() {
    static const Engine::ShaderPropertyId id("_TintColor");
    return id;
}

// Particle positions are in the system's simulation space; the hands are in world space.
const Engine::Transform* SimulationSpace(const Engine::ParticleSystem& system) {
    // Null tells Fly that positions are already in world space and need no conversion. A custom
    // space whose transform is gone is treated like Local.
    switch (system.main().simulationSpace) {
    case Engine::ParticleSystemSimulationSpace::World: return nullptr;
    case Engine::ParticleSystemSimulationSpace::Custom:
        if (const Engine::Transform* custom = system.main().customSimulationSpace.Get()) return custom;
        return &system.transform();
    case Engine::ParticleSystemSimulationSpace::Local: break;
    }
    return &system.transform();
}
} // namespace

MagicalTrailToHand::MagicalTrailToHand() { RegisterMagicalTrailToHandCopy(); }

MagicalTrailToHand::~MagicalTrailToHand() = default;

// The trail-material handles are left out on purpose: each component destroys the copies it made,
// and a shared handle would let one component destroy a material the other still draws with.
void MagicalTrailToHand::CopyFields(const MagicalTrailToHand& from, MagicalTrailToHand& to) {
    to._REF_MagicGainParticles_Left = from._REF_MagicGainParticles_Left;
    to._REF_MagicGainParticles_Right = from._REF_MagicGainParticles_Right;
    to._magicGainedAudioEffect = from._magicGainedAudioEffect;
    to._CONST_target = from._CONST_target;
}

// Either pointer may stay null, so each use below checks it first.
void MagicalTrailToHand::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_hapticsExecutor);
}

void MagicalTrailToHand::Initiate(Engine::Color aColor) {
    _spellColor = aColor;
    for (const bool left : {true, false}) {
        Engine::ParticleSystem* system = System(left);
        auto* renderer = system == nullptr ? nullptr : system->GetComponent<Engine::ParticleSystemRenderer>();
        // A side without a system or renderer is skipped alone; the other side is still tinted.
        if (renderer == nullptr) continue;
        if (Engine::Material* own = renderer->material()) own->SetColor(TintColor(), aColor);
        Engine::Handle<Engine::Material>& copy = left ? _trailMaterialLeft : _trailMaterialRight;
        Engine::Material* source = renderer->trailMaterial();
        if (source == nullptr) continue;
        // On a second call the source is the earlier copy itself, so the new one must be built,
        // and the renderer switched to it, before the earlier one is destroyed.
        Engine::Material* made = new Engine::Material(*source);
        renderer->SetTrailMaterial(made);
        // A second Initiate copies the first copy; the first goes.
        if (Engine::Material* earlier = copy.Get()) Engine::Object::Destroy(earlier);
        copy = made;
        made->SetColor(TintColor(), aColor);
    }
}

// The frame that initializes does not move anything; the first step comes on the next Update.
void MagicalTrailToHand::Update() {
    if (!_hasInitialized) {
        TryInitialize();
        return;
    }
    Fly();
}

// A false return leaves no trail, timer or flag behind, so it can be repeated each frame. Success
// happens once, and a side that is empty at that moment gets no trails later.
bool MagicalTrailToHand::TryInitialize() {
    Engine::ParticleSystem* left = System(true);
    Engine::ParticleSystem* right = System(false);
    const int32_t leftCount = left == nullptr ? 0 : left->particleCount();
    const int32_t rightCount = right == nullptr ? 0 : right->particleCount();
    if (leftCount == 0 && rightCount == 0) return false;
    _leftExplodeParticles.resize(static_cast<std::size_t>(leftCount));
    _rightExplodeParticles.resize(static_cast<std::size_t>(rightCount));
    const int32_t leftFilled = left == nullptr ? 0 : left->GetParticles(_leftExplodeParticles);
    const int32_t rightFilled = right == nullptr ? 0 : right->GetParticles(_rightExplodeParticles);
    if (leftFilled == 0 && rightFilled == 0) return false;
    // Trims the copies to what was really filled. With 12 particles counted and 10 filled, the
    // trails use indices 0 to 9 and no default-made particle is written back to the system.
    _leftExplodeParticles.resize(static_cast<std::size_t>(leftFilled));
    _rightExplodeParticles.resize(static_cast<std::size_t>(rightFilled));

    AddTrails(true, _leftExplodeParticles.size());
    AddTrails(false, _rightExplodeParticles.size());

    const Engine::Handle<MagicalTrailToHand> self(this);
    // The timer holds only a handle: an effect destroyed before it fires is skipped.
    DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        if (MagicalTrailToHand* trail = self.Get()) trail->PlayRewardFeedback();
    }), FeedbackDelay);
    // The lifetime counts from this point, not from Initiate, and runs even when AddTrails added
    // nothing.
    Engine::Object::Destroy(&sceneObject(), Lifetime);
    _hasInitialized = true;
    return true;
}

void MagicalTrailToHand::AddTrails(bool left, std::size_t count) {
    if (_userInfo == nullptr) return;
    const Verrin::Scene::User::IUserHand* hand = left ? _userInfo->LeftHand() : _userInfo->RightHand();
    if (hand == nullptr || !hand->IsTracked()) return;
    // Where a trail flies and where its particle is stored are separate. On the flat screen a
    // left-system particle heads for the right palm, yet _IsLeftHand stays true so that Fly finds
    // it in the left copy.
    const TrailHand goal = !_userInfo->IsVR() ? TrailHand::RightPalm : left ? TrailHand::Left : TrailHand::Right;
    const float now = VerrinTime::time();
    for (std::size_t i = 0; i < count; ++i) {
        TrailToHand trail;
        trail._index = static_cast<int>(i);
        trail._REF_Hand = goal;
        trail._IsLeftHand = left;
        trail._timeOfStart = now;
        // Each trail draws its own target offset and speed, so the particles do not share one
        // path. With a fixed seed the order of the draws matters: swapping these two lines changes
        // the flights.
        trail._generatedTarget = _CONST_target + TrailHoming::InsideUnitSphere(Rng());
        trail._speed = TrailHoming::RandomSpeed(Rng());
        _particles.push_back(trail);
    }
}

// Leaves position untouched when it returns false. Tracking is checked only in AddTrails, so a
// hand that loses tracking in flight is still followed while its transform exists.
bool MagicalTrailToHand::HandPosition(TrailHand hand, Vector3& position) const {
    if (_userInfo == nullptr) return false;
    // RightPalm takes the right-hand branch here and differs only in the transform chosen below.
    const Verrin::Scene::User::IUserHand* part = hand == TrailHand::Left ? _userInfo->LeftHand() : _userInfo->RightHand();
    if (part == nullptr) return false;
    const Verrin::Common::ITransform& transform = hand == TrailHand::RightPalm ? part->Palm() : part->Transform();
    if (transform.IsNull()) return false;
    position = transform.position();
    return true;
}

// Steps are computed in world space: a particle's position is converted out of its system's
// simulation space, moved, and converted back before it is stored.
void MagicalTrailToHand::Fly() {
    const float now = VerrinTime::time();
    const float deltaTime = VerrinTime::deltaTime().Value;
    const Engine::Transform* spaces[2] = {nullptr, nullptr};
    for (const bool left : {true, false})
        if (const Engine::ParticleSystem* system = System(left)) spaces[left ? 0 : 1] = SimulationSpace(*system);

    for (TrailToHand& trail : _particles) {
        if (trail._IsDone) continue;
        std::vector<Engine::Particle>& copy = Copy(trail._IsLeftHand);
        Vector3 hand;
        // A trail whose hand is missing holds its place for the frame. Its elapsed time keeps
        // running, so when the hand returns it resumes at the later phase.
        if (trail._index >= static_cast<int>(copy.size()) || !HandPosition(trail._REF_Hand, hand)) continue;
        const Engine::Transform* space = spaces[trail._IsLeftHand ? 0 : 1];
        Engine::Particle& particle = copy[static_cast<std::size_t>(trail._index)];
        const Vector3 current = space == nullptr ? particle.position : space->TransformPoint(particle.position);
        const float elapsed = now - trail._timeOfStart;
        // The window is 0.5 + 1.0 = 1.5 s. A particle that passes close to its hand at 1.2 s
        // therefore neither starts the fade nor finishes.
        if (elapsed > _delayUntilFollowHand + _transitionDuration) {
            const float distance = Vector3::Distance(current, hand);
            // The first trail to come this near fades the materials of both sides, including
            // trails still far away. Later calls return at once inside FadeOut.
            if (distance < FadeDistance) FadeOut();
            if (distance < ArriveDistance) {
                trail._IsDone = true;
                continue;
            }
        }
        const Vector3 goal = TrailHoming::Goal(trail._generatedTarget, hand, elapsed, _delayUntilFollowHand, _transitionDuration);
        // The step factor grows with flight time: a trail with _speed 1.0 passes 1.5 at 0.5 s and
        // 3.0 at 2 s.
        const Vector3 moved = TrailHoming::Step(current, goal, deltaTime, elapsed + trail._speed, Rng());
        particle.position = space == nullptr ? moved : space->InverseTransformPoint(moved);
    }

    // Finished trails and particles without a trail are written back as well, which holds them in
    // place. An empty copy is skipped, leaving that system alone.
    for (const bool left : {true, false})
        if (Engine::ParticleSystem* system = System(left); system != nullptr && !Copy(left).empty())
            system->SetParticles(Copy(left));
}

void MagicalTrailToHand::PlayRewardFeedback() {
    if (Verrin::Audio::AudioAsset* audio = _magicGainedAudioEffect.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio)
            .WithPosition(transform().position())
            .WithVolumeMultiplier(FeedbackVolume)
            .SpawnedBy(Verrin::Entities::Entity::Null);
    // Listeners of the heartbeat event may destroy this object, so the handle is taken before the
    // call and no member is read afterwards until it has been checked.
    const Engine::Handle<MagicalTrailToHand> self(this);
    Verrin::Entities::Events::EntityEvents::Invoke(TriggerHeartbeatEvent{});
    if (self.Get() == nullptr) return;
    if (_hapticsExecutor != nullptr) {
        _hapticsExecutor->QueueExecuteDuration(Verrin::Input::InputSource::LeftHand, PulseSeconds, PulseAmplitude);
        _hapticsExecutor->QueueExecuteDuration(Verrin::Input::InputSource::RightHand, PulseSeconds, PulseAmplitude);
    }
}

// Trail materials come from the copies, not from the renderer, so without Initiate the renderer's
// source trail material is not faded. The pointers are raw and meant for immediate use.
std::vector<Engine::Material*> MagicalTrailToHand::TintedMaterials() const {
    std::vector<Engine::Material*> materials;
    for (const bool left : {true, false}) {
        Engine::ParticleSystem* system = System(left);
        if (auto* renderer = system == nullptr ? nullptr : system->GetComponent<Engine::ParticleSystemRenderer>())
            if (Engine::Material* own = renderer->material()) materials.push_back(own);
        if (Engine::Material* copy = trailMaterial(left)) materials.push_back(copy);
    }
    return materials;
}

void MagicalTrailToHand::FadeOut() {
    if (_hasFadedOut) return;
    // Set before anything else, because several trails can be within reach in the same frame and
    // each calls this.
    _hasFadedOut = true;
    Engine::Color clear = _spellColor;
    // Only alpha changes: (0.2, 0.4, 1, 1) fades to (0.2, 0.4, 1, 0), so the hue holds while the
    // effect vanishes.
    clear.a = 0.0f;
    for (Engine::Material* material : TintedMaterials()) {
        // Never tinted (no Initiate): the fade starts from the spell colour rather than a logged miss.
        if (!material->HasProperty(TintColor())) material->SetColor(TintColor(), _spellColor);
        Engine::Tweens::MaterialColor(*material, clear, TintColor(), FadeDuration);
    }
    const Engine::Handle<MagicalTrailToHand> self(this);
    // The delay equals the tween's length, so particles are removed once they have turned clear.
    // The handle covers an object destroyed in between.
    DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        if (MagicalTrailToHand* trail = self.Get()) trail->KillTrailParticles();
    }), FadeDuration);
}

// Only marks the copies with a spent lifetime; Fly hands them to the systems. Finished trails are
// included, but particles of a hand that was untracked at the start have no trail and are not
// marked.
void MagicalTrailToHand::KillTrailParticles() {
    for (const TrailToHand& trail : _particles) {
        std::vector<Engine::Particle>& copy = Copy(trail._IsLeftHand);
        if (trail._index < static_cast<int>(copy.size())) copy[static_cast<std::size_t>(trail._index)].remainingLifetime = -1.0f;
    }
}

// Destroys just the materials that Initiate created; the renderers' own materials are left alone.
// Emptied handles make trailMaterial return null from here on.
void MagicalTrailToHand::OnDestroy() {
    for (Engine::Handle<Engine::Material>* copy : {&_trailMaterialLeft, &_trailMaterialRight}) {
        if (Engine::Material* material = copy->Get()) Engine::Object::Destroy(material);
        *copy = {};
    }
}

Engine::RandomGenerator& MagicalTrailToHand::Rng() {
    // A seed given through SetRandomSeed sets the flag, so the engine's generator is then not
    // drawn from.
    if (!_seeded) {
        _random = Engine::RandomGenerator(Engine::Random::Int32());
        _seeded = true;
    }
    return _random;
}

} // namespace WildWeave
