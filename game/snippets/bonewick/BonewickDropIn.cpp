/*
 * Animates a character's head, eyes and jaw, and handles its arrival and departure effects. Update
 * moves the eyes first and the head second; the head follows a forced point, a wandering point or
 * the user, in that order of priority, by easing _lookGoal towards the target. ForceLookAt and
 * LookAround switch between these modes and start timers that end them. The jaw is driven apart
 * from Update, by lip-sync events that set the parameter of the mixer state created in Start.
 */
#include "game/snippets/bonewick/BonewickDropIn.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/snippets/LipSync.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {

// Covers a share of the remaining distance, not a fixed length, so repeated calls slow down near
// the target: 0.1 of 10 units is 1, then 0.9.
Engine::Vector3 MoveTowards(Engine::Vector3 from, Engine::Vector3 to, float fraction) {
    return from + (to - from) * fraction;
}

} // namespace

BonewickDropIn::BonewickDropIn() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickDropIn>(&BonewickDropIn::CopyFields), true);
    (void)registered;
}

// Goes through CopyFields so that only settings are taken over; timers, flags, the entity and the
// mixer state are not copied from the source.
BonewickDropIn::BonewickDropIn(const BonewickDropIn& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

void BonewickDropIn::CopyFields(const BonewickDropIn& from, BonewickDropIn& to) {
    to._lookSpeed = from._lookSpeed;
    to._bonewick = from._bonewick;
    to._gazeContainer = from._gazeContainer;
    to._holdingParticles = from._holdingParticles;
    to._bonewickAudioSource = from._bonewickAudioSource;
    to._teleportEffect = from._teleportEffect;
    to._Mixer = from._Mixer;
    to.lipSyncMultiplier = from.lipSyncMultiplier;
    to.lipSyncLerp = from.lipSyncLerp;
    to._gazeClampingRangeX = from._gazeClampingRangeX;
}

// CopyFields leaves these handles on the source's objects; mapping them makes the clone move its
// own head and eyes instead of the template's.
void BonewickDropIn::OnAfterClone(const Engine::ComponentRemap& remap) {
    _bonewick = remap.Map(_bonewick.Get());
    _gazeContainer = remap.Map(_gazeContainer.Get());
    _holdingParticles = remap.Map(_holdingParticles.Get());
    _bonewickAudioSource = remap.Map(_bonewickAudioSource.Get());
}

void BonewickDropIn::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void BonewickDropIn::Awake() {
    // The entity proxy sits on the template's root, the component maybe below it.
    _entity = Entity::Null;
    // Climbs from this object to the root and stops at the nearest one with a non-null entity;
    // with none, _entity ends up null.
    for (Engine::Transform* at = &transform(); at != nullptr; at = at->parent())
        if (Verrin::Entities::TryGetEntity(at->sceneObject(), _entity) && !_entity.IsNull()) break;
}

void BonewickDropIn::Start() {
    // Starts the goal straight ahead of the head, so the first easing step sets out from its
    // present direction.
    if (Engine::Transform* head = _bonewick.Get()) _lookGoal = head->position() + head->forward();
    auto* player = sceneObject().GetComponentInChildren<Engine::AnimationPlayer>();
    if (player != nullptr && !_Mixer.clips.empty()) _mixerState = player->Play(_Mixer, Engine::FadeMode::FixedSpeed);
    SpawnTeleportEffect();
}

void BonewickDropIn::OnEnable() {
    // Joint 0 is subscribed to only if the lip sync has a joint. Holding the subscription in
    // _jawOpening ties it to the enabled state, as OnDisable replaces it with an empty one.
    if (auto* lipSync = sceneObject().GetComponentInChildren<Verrin::Snippets::LipSync>(); lipSync != nullptr && lipSync->JointCount() > 0)
        _jawOpening = lipSync->JointAngleChanged(0).Subscribe(
            Verrin::Snippets::LipSync::JointEvent::DelegateType::From<&BonewickDropIn::LipSyncCallback>(this));
}

void BonewickDropIn::OnDisable() { _jawOpening = {}; }

void BonewickDropIn::OnDestroy() {
    _delayedCancelForceLook.Cancel();
    _delayedCancelLookAround.Cancel();
}

void BonewickDropIn::SpawnTeleportEffect() {
    if (!_teleportEffect) return;
    Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_teleportEffect)
        .WithPosition(transform().position())
        .WithRotation(Engine::Quaternion::identity())
        .SpawnedBy(_entity);
}

// Leaves position untouched when it returns false, which happens without the optional user info or
// while that has no head.
bool BonewickDropIn::UserHeadPosition(Engine::Vector3& position) const {
    if (_userInfo == nullptr) return false;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return false;
    position = head->Transform().position();
    return true;
}

void BonewickDropIn::Update() {
    // StepEyes has to come first: it advances the timer that StepHead tests when looking around,
    // and StepHead's LookAt then overrides a random eye rotation set in the same frame.
    const float dt = Verrin::Common::VerrinTime::deltaTime().Value;
    StepEyes(dt);
    StepHead(dt);
}

void BonewickDropIn::StepEyes(float dt) {
    _randomTimer += dt;
    // While looking around, the timer still advances but is left for StepHead to test and reset.
    if (_randomTimer <= _randomGoal || _lookingAround) return;
    _randomTimer = 0.0f;
    // _eyesOnUser holds the phase that starts now, whereas _lookingAtUser is flipped below to hold
    // the next one. The eyes thus alternate between contact with the user and a random glance of
    // 0.3 to 1.5 s.
    _eyesOnUser = _lookingAtUser;
    if (_lookingAtUser) {
        _randomGoal = EyeContactSeconds;
    } else {
        _randomGoal = Engine::Random::Range(0.3f, 1.5f);
        if (Engine::Transform* eyes = _gazeContainer.Get())
            eyes->SetLocalRotation(Engine::Quaternion::Euler(Engine::Random::Range(-20.0f, 20.0f), Engine::Random::Range(-20.0f, 20.0f),
                                                             Engine::Random::Range(-20.0f, 20.0f)));
    }
    _lookingAtUser = !_lookingAtUser;
}

void BonewickDropIn::StepHead(float dt) {
    Engine::Transform* head = _bonewick.Get();
    if (head == nullptr) return;
    Engine::Transform* eyes = _gazeContainer.Get();
    if (_forceLooking) {
        // A forced look eases at half the usual rate: with dt 0.02 and speed 5 the step is 0.05
        // instead of 0.1. The upper limit keeps a long frame from overshooting.
        const float f = std::clamp(dt * _lookSpeed * 0.5f, 0.0f, 1.0f);
        _lookGoal = MoveTowards(_lookGoal, _forceLookPosition, f);
        if (eyes != nullptr) eyes->LookAt(_forceLookPosition);
        head->LookAt(_lookGoal);
        ClampBonewickRotation(ClampScale);
        return;
    }
    if (_lookingAround) {
        // A zero vector means that no point has been chosen yet, so the first pass picks one
        // without waiting for the timer.
        if (_randomTimer > _randomGoal || _randomLookGoal == Engine::Vector3()) {
            Engine::Vector3 forward = head->forward();
            // Flattening the direction and using the head's own height keeps the wandering point
            // level, whatever the head's current tilt.
            forward.y = 0.0f;
            Engine::Vector3 point = head->position() + forward * 2.0f + Engine::Random::insideUnitSphere() * 2.0f;
            point.y = head->position().y;
            _randomLookGoal = point;
            _randomGoal = Engine::Random::Range(1.3f, 2.5f);
            _randomTimer = 0.0f;
            if (eyes != nullptr) eyes->LookAt(_randomLookGoal);
        }
        const float f = std::clamp(dt * _lookSpeed, 0.0f, 1.0f);
        _lookGoal = MoveTowards(_lookGoal, _randomLookGoal, f);
        head->LookAt(_lookGoal, Engine::Vector3::up());
        return;
    }
    Engine::Vector3 user;
    // Without a user, head and goal stay as they are, so following resumes from the same goal
    // later.
    if (!UserHeadPosition(user)) return;
    const float f = std::clamp(dt * _lookSpeed, 0.0f, 1.0f);
    _lookGoal = MoveTowards(_lookGoal, user, f);
    head->LookAt(_lookGoal, Engine::Vector3::up());
    ClampBonewickRotation(ClampScale);
    if (_eyesOnUser && eyes != nullptr) eyes->LookAt(user);
}

void BonewickDropIn::ClampBonewickRotation(float scale) {
    Engine::Transform* head = _bonewick.Get();
    if (head == nullptr) return;
    const Engine::Vector3 euler = head->eulerAngles();
    // Brings the angle into -180 to 180 before clamping: 350 becomes -10 and -350 becomes 10.
    // Clamped unconverted, a slight tilt read as 350 would jump to the upper limit.
    float pitch = std::fmod(euler.x, 360.0f);
    if (pitch > 180.0f) pitch -= 360.0f;
    if (pitch < -180.0f) pitch += 360.0f;
    // Accepts the range's ends in either order. A range of -20 to 30 with scale 0.5 allows -10 to
    // 15.
    const float low = std::min(_gazeClampingRangeX.min, _gazeClampingRangeX.max) * scale;
    const float high = std::max(_gazeClampingRangeX.min, _gazeClampingRangeX.max) * scale;
    head->SetEulerAngles(Engine::Vector3(std::clamp(pitch, low, high), euler.y, 0.0f));
}

void BonewickDropIn::ForceLookAt(Engine::Vector3 position, float duration) {
    // Without this cancel, an earlier call's timer would end the new look too soon: a 5 s look
    // renewed after 4 s would stop 1 s later.
    _delayedCancelForceLook.Cancel();
    _forceLookPosition = position;
    _forceLooking = true;
    // The two modes exclude each other. A timer left over from the other mode does no harm, as it
    // only clears a flag that is already false.
    _lookingAround = false;
    const Engine::Handle<BonewickDropIn> self(this);
    _delayedCancelForceLook = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
        if (BonewickDropIn* dropIn = self.Get()) dropIn->_forceLooking = false;
    }), duration);
}

void BonewickDropIn::LookAround(float duration) {
    _delayedCancelLookAround.Cancel();
    _forceLooking = false;
    _lookingAround = true;
    // The callback holds a handle rather than a bare pointer, so it does nothing if the component
    // is gone when the time is up.
    const Engine::Handle<BonewickDropIn> self(this);
    _delayedCancelLookAround = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
        if (BonewickDropIn* dropIn = self.Get()) dropIn->_lookingAround = false;
    }), duration);
}

void BonewickDropIn::SpeakVoiceLine(Engine::AudioClip* clip) {
    Engine::AudioSource* source = _bonewickAudioSource.Get();
    if (source == nullptr) return;
    source->SetClip(clip);
    source->Play();
}

void BonewickDropIn::StopVoiceLine() {
    if (Engine::AudioSource* source = _bonewickAudioSource.Get()) source->Stop();
}

void BonewickDropIn::DespawnBonewick() {
    if (Engine::Transform* particles = _holdingParticles.Get()) particles->sceneObject().SetActive(false);
    if (Engine::Transform* head = _bonewick.Get()) head->sceneObject().SetActive(false);
    // The effect needs this object's position and _entity as its spawner, so it comes before the
    // entity is destroyed. With a null entity the parts are hidden and the effect plays, but
    // nothing is destroyed.
    SpawnTeleportEffect();
    if (_entity.IsNull()) return;
    if (_entity.Has<Verrin::Entities::Components::MakeFloatableComponent>())
        _entity.Remove<Verrin::Entities::Components::MakeFloatableComponent>();
    _entity.Destroy();
}

void BonewickDropIn::LipSyncCallback(float strength) {
    // Each event moves the stored strength part of the way to lipSyncMultiplier * strength, which
    // softens jumps. From 0.2 towards 0.6 with step 0.5 gives 0.4; the outer clamp holds the
    // result within 0 to 1 even if the multiplied target is larger.
    const float step = std::clamp(Verrin::Common::VerrinTime::deltaTime() * lipSyncLerp, 0.0f, 1.0f);
    _currentLipSyncStrength =
        std::clamp(_currentLipSyncStrength + (lipSyncMultiplier * strength - _currentLipSyncStrength) * step, 0.0f, 1.0f);
    // Events can arrive before Start has created the mixer state, or with no clips to create it
    // from; the strength is still tracked then.
    if (_mixerState != nullptr) _mixerState->SetParameter(_currentLipSyncStrength);
}

} // namespace WildWeave
