/*
 * Runs the trash frog as a chain of routines, each of which sets the next state and starts its
 * successor. An accepted object entering the trigger starts Inhaling, which leads to Munching and
 * Burp once the object is swallowed, or to Spit when time runs out; Burp and Spit end in
 * BeginIdle. The routines share _inhalingEntity, and _frogState tells the trigger whether an
 * inhale is under way. Announce sends events to the object with the frog as source, which is how
 * the dissolving bottom hears of the munching.
 */
#include "game/courtyard/trash-frog/TrashFrog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/courtyard/trash-frog/TrashFrogEvents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

using Verrin::Entities::Entity;
namespace Components = Verrin::Entities::Components;

namespace {
// The property id is built on first use and then shared; the constructor calls this once so that
// it exists before any routine needs it.
const Engine::ShaderPropertyId& ColorId() {
    static const Engine::ShaderPropertyId id("_Color");
    return id;
}
// A tween of a transform's local rotation toward `end`, as the jaw opens or closes.
Engine::Tween RotateTo(Engine::Transform& part, Engine::Quaternion end, float duration) {
    return Engine::Tweens::LocalRotate(part, end.eulerAngles(), duration);
}
} // namespace

TrashFrog::TrashFrog() {
    static const bool registered = (Engine::ComponentTypes::Register<TrashFrog>(&TrashFrog::CopyFields), true);
    (void)registered;
    (void)ColorId();
}

// Copies settings only. The state, the inhaled entity and the values that Start works out stay
// with each instance. Keep the list in step with the frog's field table.
void TrashFrog::CopyFields(const TrashFrog& from, TrashFrog& to) {
    to._mouthPoint = from._mouthPoint;
    to._suctionTarget = from._suctionTarget;
    to._delayBetweenStates = from._delayBetweenStates;
    to._platformSpecificMaxScale = from._platformSpecificMaxScale;
    to._inhaleTrigger = from._inhaleTrigger;
    to._maxInhalingTime = from._maxInhalingTime;
    to._inhaleForce = from._inhaleForce;
    to._inhalingSwallowDelay = from._inhalingSwallowDelay;
    to._straightInhaleDetectionDistance = from._straightInhaleDetectionDistance;
    to._inhaleAudioSource = from._inhaleAudioSource;
    to._swallowAudio = from._swallowAudio;
    to._inhaleParticles = from._inhaleParticles;
    to._objectsToOpen = from._objectsToOpen;
    to._axisToRotate = from._axisToRotate;
    to._maxRotationAmount = from._maxRotationAmount;
    to._openDuration = from._openDuration;
    to._closeDuration = from._closeDuration;
    to._maxScaleForOpenness = from._maxScaleForOpenness;
    to._spitForce = from._spitForce;
    to._spitAudio = from._spitAudio;
    to._munchTime = from._munchTime;
    to._munchAudio = from._munchAudio;
    to._hidingParticleSystem = from._hidingParticleSystem;
    to._eyes = from._eyes;
    to._teeth = from._teeth;
    to._baseMouthSpeed = from._baseMouthSpeed;
    to._randomMouthSpeedRange = from._randomMouthSpeedRange;
    to._lowHighPointOfMouth = from._lowHighPointOfMouth;
    to._eyeColorIncrease = from._eyeColorIncrease;
    to._mouthSpeedCurve = from._mouthSpeedCurve;
    to._burpTime = from._burpTime;
    to._burpAudio = from._burpAudio;
    to._burpParticles = from._burpParticles;
}

// The jaw angle grows with the object's scale up to a cap: with a maxRotation of 40 and a cap of
// 1.5, scale 1 gives 40 and scale 2 gives 60. A negative cap is raised to 0, since std::clamp
// needs its upper bound not to be below the lower one.
float TrashFrog::Openness(float scale, float maxRotation, float maxScaleForOpenness) noexcept {
    return maxRotation * std::clamp(scale, 0.0f, std::max(0.0f, maxScaleForOpenness));
}

// The last entry that includes the platform wins, so a later entry overrides an earlier one. With
// no match the result is 0, and OnTriggerEnter then refuses every object of positive scale.
float TrashFrog::MaxScaleFor(const std::vector<PlatformSpecificMaxScale>& entries, Verrin::WildWeave::Platform platform) {
    float maxScale = 0.0f;
    for (const PlatformSpecificMaxScale& entry : entries)
        if (entry.PlatformMask.Includes(platform)) maxScale = entry.MaxScale;
    return maxScale;
}

float TrashFrog::PingPong(float phase) noexcept {
    const float q = std::clamp(phase - 2.0f * std::floor(phase / 2.0f), 0.0f, 2.0f);
    return 1.0f - std::abs(q - 1.0f);
}

// Null when there is no renderer or it has no material; callers then skip the eye colour.
Engine::Material* TrashFrog::EyesMaterial() const {
    Engine::Renderer* eyes = _eyes.Get();
    return eyes != nullptr ? eyes->material() : nullptr;
}

Engine::Vector3 TrashFrog::FrogPosition() const { return transform().position(); }

void TrashFrog::Start() {
    // Taken before Teeth can tint the eyes, as this is the colour they are later brought back to.
    if (Engine::Material* eyes = EyesMaterial()) _eyesOriginalColor = eyes->GetColor(ColorId());
    _originalRotations.clear();
    // A missing part still gets an entry, so that index i means the same part in both lists.
    for (const Engine::Handle<Engine::Transform>& part : _objectsToOpen)
        _originalRotations.push_back(part.Get() != nullptr ? part.Get()->localRotation() : Engine::Quaternion::identity());
    BeginIdle();
    _maxScale = MaxScaleFor(_platformSpecificMaxScale, Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform());
}

void TrashFrog::OnTriggerEnter(Engine::Collider& other) {
    // Only a running inhale turns newcomers away. An object that enters while the frog munches,
    // burps or spits cuts that state short.
    if (other.isTrigger() || _frogState == TrashFrogState::Inhaling) return;
    Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    if (Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(entity, Components::MagicImmunities::Transmutation)) return;
    Components::ScaleComponent scale;
    // The limit itself is accepted: with _maxScale at 1.5, a scale of 1.5 passes and 1.6 does not.
    // An entity without a scale component is refused.
    if (!entity.TryGet(scale) || scale.Scale > _maxScale) return;
    Engine::SceneObject* object = Components::GetGameObject(entity);
    auto* grabbable = object != nullptr ? object->GetComponent<Verrin::Interaction::Interactables::Grabbable>() : nullptr;
    if (grabbable == nullptr) return;

    entity.Remove<Components::MakeFloatableComponent>();
    // The hand has to let go first, or it would hold the object against the inhaling force.
    if (grabbable->IsGrabbed()) Verrin::Interaction::Interactables::ForceStopGrab(*grabbable);
    _inhalingEntity = entity;
    _currentOpenness = Openness(scale.Scale, _maxRotationAmount, _maxScaleForOpenness);
    // Ends the routine of the interrupted state, which could otherwise wake later and overwrite
    // _frogState or call BeginIdle in the middle of the inhale.
    StopAllRoutines();
    _frogState = TrashFrogState::Inhaling;
    StartRoutine(Inhaling());
}

template <class TEvent>
void TrashFrog::Announce(Entity object) const {
    // The object may be destroyed between states, for instance by the dissolving bottom during the
    // munching, so each announcement checks again.
    if (object.IsNull() || object.IsDestroyed()) return;
    object.Event(TEvent{}).From(_frogEntity).Invoke();
}

// The handle is written only when a sound is played. With no sound it keeps its old value, which
// is why Munching tests IsValid before stopping it.
void TrashFrog::PlayAt(Verrin::Audio::AudioAsset* sound, Engine::Vector3 position, AudioEntity* handle) const {
    if (sound == nullptr) return;
    const AudioEntity played = AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(position).SpawnedBy(_frogEntity);
    if (handle != nullptr) *handle = played;
}

// Called at the end of Teeth and again when an inhale starts, because a new object can stop Teeth
// before it reaches its own ending.
void TrashFrog::TweenTeethAndEyesBack() {
    if (Engine::Transform* teeth = _teeth.Get()) Engine::Tweens::LocalMove(*teeth, Engine::Axis::Y, _lowHighPointOfMouth.min, 0.25f);
    if (Engine::Material* eyes = EyesMaterial()) Engine::Tweens::MaterialColor(*eyes, _eyesOriginalColor, ColorId(), 0.25f);
}

// ClosestPoint gives back the position itself for a point inside the collider, so a distance of
// nearly zero means inside. The bound is on the squared length, which makes it 0.00001 units.
// Without a zone nothing counts as inside, and an object that still exists ends in the timeout.
bool TrashFrog::InsideSwallowZone(Engine::Vector3 position) const {
    const Engine::Collider* zone = _inhaleTrigger.Get();
    return zone != nullptr && (zone->ClosestPoint(position) - position).sqrMagnitude() < 1e-10f;
}

// Shared by both ways out of Inhaling, the swallow and the timeout. The parts return to the
// rotations that Start saved, not to wherever the opening tween left them.
void TrashFrog::StopInhaling() {
    if (Engine::AudioSource* source = _inhaleAudioSource.Get()) source->Stop();
    for (const Engine::Handle<Engine::ParticleSystem>& particles : _inhaleParticles)
        if (particles.Get() != nullptr) particles.Get()->Stop();
    for (size_t i = 0; i < _objectsToOpen.size() && i < _originalRotations.size(); ++i)
        if (Engine::Transform* part = _objectsToOpen[i].Get())
            RotateTo(*part, _originalRotations[i], _closeDuration).SetEase(Engine::Ease::OutBounce);
}

Engine::Routine TrashFrog::Inhaling() {
    TweenTeethAndEyesBack();
    for (size_t i = 0; i < _objectsToOpen.size() && i < _originalRotations.size(); ++i)
        if (Engine::Transform* part = _objectsToOpen[i].Get())
            RotateTo(*part, _originalRotations[i] * Engine::Quaternion::Euler(_axisToRotate * _currentOpenness), _openDuration);
    if (Engine::AudioSource* source = _inhaleAudioSource.Get()) source->Play();
    for (const Engine::Handle<Engine::ParticleSystem>& particles : _inhaleParticles)
        if (particles.Get() != nullptr) particles.Get()->Play();

    const Entity object = _inhalingEntity;
    _inhaleTimer = Engine::Time::time();
    Announce<TrashFrogInhaleEvent>(object);
    for (;;) {
        const Engine::Transform* objectTransform = object.IsDestroyed() ? nullptr : Components::GetTransform(object);
        const Engine::Vector3 position = objectTransform != nullptr ? objectTransform->position() : Engine::Vector3::zero();
        // An object that vanished on the way counts as swallowed, so the frog still munches and
        // burps. The zero position above is never used in that case, because the null test comes
        // first.
        if (objectTransform == nullptr || InsideSwallowZone(position)) {
            // No force is applied during this wait, though the inhaling sound and particles go on
            // until StopInhaling.
            co_yield Engine::WaitForSeconds{_inhalingSwallowDelay};
            StopInhaling();
            PlayAt(_swallowAudio.Get(), FrogPosition());
            co_yield Engine::WaitForSeconds{_delayBetweenStates};
            _frogState = TrashFrogState::Munching;
            StartRoutine(Munching());
            co_return;
        }
        const Engine::Transform* suction = _suctionTarget.Get();
        const Engine::Transform* mouth = _mouthPoint.Get();
        // The object is drawn to the suction target first and straight to the mouth once it is
        // near that target: with a detection distance of 0.5, at 0.6 away it heads for the target
        // and at 0.4 for the mouth. Without a mouth the target stays the goal; without a target
        // there is no pull, but the timeout still runs.
        const Engine::Transform* pullPoint = suction;
        if (suction != nullptr && mouth != nullptr &&
            (position - suction->position()).magnitude() < _straightInhaleDetectionDistance)
            pullPoint = mouth;
        if (pullPoint != nullptr) {
            const Engine::Vector3 offset = pullPoint->position() - position;
            const float distance = offset.magnitude();
            // On the pull point itself the direction is zero, which avoids dividing by a vanishing
            // distance.
            const Engine::Vector3 direction = distance > 1e-5f ? offset / distance : Engine::Vector3::zero();
            Verrin::Common::PhysicsBody body;
            if (Components::TryGetPhysicsBody(object, body)) body.AddForce(direction * _inhaleForce, Engine::ForceMode::Force);
        }
        // Tested after the swallow zone, so an object that gets inside on the last step is still
        // swallowed.
        if (Engine::Time::time() > _inhaleTimer + _maxInhalingTime) {
            StopInhaling();
            _frogState = TrashFrogState::Spit;
            StartRoutine(Spit());
            co_return;
        }
        // Resumes once per physics step, so the continuous force above is applied at the physics
        // rate and does not depend on the frame rate.
        co_yield Engine::WaitForFixedUpdate{};
    }
}

Engine::Routine TrashFrog::Munching() {
    const Entity object = _inhalingEntity;
    // The dissolving bottom acts on this event, so everything listed there starts to shrink now,
    // not just the inhaled object.
    Announce<TrashFrogMunchingEvent>(object);
    _teethRoutine = StartRoutine(Teeth());
    if (Engine::ParticleSystem* hiding = _hidingParticleSystem.Get()) hiding->Play();
    AudioEntity munching;
    PlayAt(_munchAudio.Get(), FrogPosition(), &munching);
    co_yield Engine::WaitForSeconds{_munchTime};
    Announce<TrashFrogMunchingFinishedEvent>(object);
    if (munching.IsValid()) munching.Stop();
    if (_teethRoutine) StopRoutine(_teethRoutine);
    // Cleared so that the member does not keep pointing at a finished routine.
    _teethRoutine = nullptr;
    if (Engine::ParticleSystem* hiding = _hidingParticleSystem.Get()) hiding->Stop();
    co_yield Engine::WaitForSeconds{_delayBetweenStates};
    _frogState = TrashFrogState::Burp;
    StartRoutine(Burp());
}

Engine::Routine TrashFrog::Teeth() {
    const float t0 = Engine::Time::time();
    float speed = _baseMouthSpeed * Verrin::Common::GetRandom(_randomMouthSpeedRange);
    float phase = 0.0f;
    float elapsed = 0.0f;
    const Engine::Material* eyesAtStart = EyesMaterial();
    const Engine::Color colour = eyesAtStart != nullptr ? eyesAtStart->GetColor(ColorId()) : _eyesOriginalColor;
    while (Engine::Time::time() < t0 + _munchTime) {
        const float dt = Engine::Time::deltaTime();
        // The phase is accumulated instead of computed from the elapsed time, so a change of speed
        // alters the pace without making the teeth jump.
        phase += dt * speed;
        const float p = PingPong(phase);
        if (Engine::Transform* teeth = _teeth.Get()) {
            const float height = Engine::Mathf::Lerp(_lowHighPointOfMouth.min, _lowHighPointOfMouth.max, p);
            // Moves a fraction of the remaining way each frame: a dt of 0.02 at speed 4 gives
            // 0.12. The teeth therefore trail the wave, and any sideways offset fades toward zero.
            teeth->SetLocalPosition(Engine::Vector3::Slerp(teeth->localPosition(), Engine::Vector3(0.0f, height, 0.0f), dt * speed * 1.5f));
        }
        if (Engine::Material* eyes = EyesMaterial())
            eyes->SetColor(Engine::Color(_eyesOriginalColor.r + p * _eyeColorIncrease, colour.g, colour.b, colour.a));
        elapsed += dt;
        // A new speed is drawn only near the ends of a stroke, where the teeth turn round. The
        // curve is read at the time spent munching, so it shapes the pace over the whole munch.
        if (p < 0.015f || p > 0.985f)
            speed = _baseMouthSpeed * _mouthSpeedCurve.Evaluate(elapsed) * Verrin::Common::GetRandom(_randomMouthSpeedRange);
        co_yield nullptr;
    }
    TweenTeethAndEyesBack();
}

Engine::Routine TrashFrog::Burp() {
    if (Engine::ParticleSystem* burp = _burpParticles.Get()) burp->Play();
    PlayAt(_burpAudio.Get(), FrogPosition());
    // The burp's own time comes first and the common pause between states after it; a new object
    // may cut either short.
    co_yield Engine::WaitForSeconds{_burpTime};
    co_yield Engine::WaitForSeconds{_delayBetweenStates};
    BeginIdle();
}

Engine::Routine TrashFrog::Spit() {
    const Engine::Transform* mouth = _mouthPoint.Get();
    PlayAt(_spitAudio.Get(), mouth != nullptr ? mouth->position() : FrogPosition());
    // One number serves all three axes, so the jitter runs along a single diagonal of the frog, at
    // most about 0.61 long before _spitForce is applied.
    const float r = Engine::Random::Range(-0.35f, 0.35f);
    const Engine::Vector3 forward = mouth != nullptr ? mouth->forward() : Engine::Vector3::forward();
    // The mouth's forward is a world direction already: only the jitter is turned with the frog.
    const Engine::Vector3 spit = forward + transform().TransformDirection(Engine::Vector3(r, r, r));
    const Entity object = _inhalingEntity;
    if (!object.IsNull() && !object.IsDestroyed()) {
        Verrin::Common::PhysicsBody body;
        // An impulse is a single push, unlike the force that Inhaling repeats on each physics
        // step.
        if (Components::TryGetPhysicsBody(object, body)) body.AddForce(spit * _spitForce, Engine::ForceMode::Impulse);
        Announce<TrashFrogSpitOutEvent>(object);
    }
    co_yield Engine::WaitForSeconds{_delayBetweenStates};
    BeginIdle();
}

} // namespace WildWeave
