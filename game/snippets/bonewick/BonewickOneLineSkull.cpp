/*
 * Drives a skull that speaks one line and then vanishes, with the frame loop in a base class and
 * the variations in virtual methods. Start calls Speak, which starts the source and keeps the
 * mixer state that LipSyncCallback later feeds. Update then moves eyes and head and polls
 * LineEnded; the first true result hides the skull, sets _hasSpoken and schedules DisableAll. The
 * derived classes supply the look target, the clock, the end test and what gets deactivated.
 */
#include "game/snippets/bonewick/BonewickOneLineSkull.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/save/StartupSaveData.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/snippets/LipSync.h"

namespace WildWeave {

namespace {

// How long the eyes rest straight ahead; a glance draws its own random length in StepEyes.
constexpr float EyesAheadSeconds = 3.0f;

} // namespace

// ---- shared ----

BonewickOneLineSkull::BonewickOneLineSkull(const BonewickOneLineSkull& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyShared(other, *this);
}

// Copies settings, not progress: timers, _hasSpoken and the mixer state are left alone. The
// derived copy constructors reach this twice, through the base constructor and through CopyFields,
// which is harmless because it only assigns. CopyFields needs the call because it is also
// registered on its own.
void BonewickOneLineSkull::CopyShared(const BonewickOneLineSkull& from, BonewickOneLineSkull& to) {
    to._lookSpeed = from._lookSpeed;
    to._bonewick = from._bonewick;
    to._gazeContainer = from._gazeContainer;
    to._holdingParticles = from._holdingParticles;
    to._bonewickAudioSource = from._bonewickAudioSource;
    to._Mixer = from._Mixer;
    to.lipSyncMultiplier = from.lipSyncMultiplier;
    to.lipSyncLerp = from.lipSyncLerp;
    to._teleportOutEffect = from._teleportOutEffect;
}

// After cloning, the copied handles still name the source's objects; each one is replaced by what
// the remap gives for it.
void BonewickOneLineSkull::RemapShared(const Engine::ComponentRemap& remap) {
    _bonewick = remap.Map(_bonewick.Get());
    _gazeContainer = remap.Map(_gazeContainer.Get());
    _holdingParticles = remap.Map(_holdingParticles.Get());
    _bonewickAudioSource = remap.Map(_bonewickAudioSource.Get());
    _teleportOutEffect = remap.Map(_teleportOutEffect.Get());
}

void BonewickOneLineSkull::OnEnable() {
    // The joint count is checked first because joint 0 is requested without any further test.
    if (auto* lipSync = sceneObject().GetComponentInChildren<Verrin::Snippets::LipSync>(); lipSync != nullptr && lipSync->JointCount() > 0)
        _jawOpening = lipSync->JointAngleChanged(0).Subscribe(
            Verrin::Snippets::LipSync::JointEvent::DelegateType::From<&BonewickOneLineSkull::LipSyncCallback>(this));
}

// Drops only the lip-sync subscription. A pending _disable keeps running while the component is
// disabled and is cancelled in OnDestroy.
void BonewickOneLineSkull::OnDisable() { _jawOpening = {}; }

void BonewickOneLineSkull::OnDestroy() { _disable.Cancel(); }

// A missing source does not stop the animation. With no mixer clips or no player, _mixerState
// stays null and LipSyncCallback only tracks the strength.
void BonewickOneLineSkull::Speak(Engine::AudioClip* clip) {
    if (Engine::AudioSource* source = _bonewickAudioSource.Get()) {
        if (clip != nullptr) source->SetClip(clip);
        source->Play();
    }
    auto* player = sceneObject().GetComponentInChildren<Engine::AnimationPlayer>();
    if (player != nullptr && !_Mixer.clips.empty()) _mixerState = player->Play(_Mixer, Engine::FadeMode::FixedSpeed);
}

// A missing source counts as ended, so such a skull does not wait for a line that cannot play.
bool BonewickOneLineSkull::LineEnded() const {
    const Engine::AudioSource* source = _bonewickAudioSource.Get();
    return source == nullptr || !source->isPlaying();
}

void BonewickOneLineSkull::Update() {
    if (_hasSpoken) return;
    const float dt = FrameTime();
    StepEyes(dt);
    Engine::Transform* head = _bonewick.Get();
    Engine::Vector3 target;
    const bool hasTarget = LookTarget(target);
    // Decides what a missing target means: BonewickLobby stops here and tries again next frame,
    // while BonewickWW skips the head movement but still reaches the end test.
    if (!hasTarget && !EndsWithoutTarget()) return;
    if (head != nullptr && hasTarget) {
        // Overwrites the whole local position, so any resting offset of the head has to come from
        // its parent. One full bob takes about 12.6 s (2 pi / 0.5).
        head->SetLocalPosition({0.0f, 0.05f * std::sin(0.5f * Engine::Time::time()), 0.0f});
        // The share of the remaining distance covered this frame: 0.02 s at speed 1 moves the goal
        // 2 % closer. The clamp makes a very long frame land on the target instead of overshooting
        // it.
        const float f = std::clamp(dt * _lookSpeed, 0.0f, 1.0f);
        _lookGoal = _lookGoal + (target - _lookGoal) * f;
        head->LookAt(_lookGoal, Engine::Vector3::up());
    }
    if (!LineEnded()) return;
    if (Engine::Transform* particles = _holdingParticles.Get()) particles->sceneObject().SetActive(false);
    if (head != nullptr) head->sceneObject().SetActive(false);
    if (Engine::Transform* effect = _teleportOutEffect.Get()) effect->sceneObject().SetActive(true);
    // Makes later updates return at the top, so the hiding and the delayed DisableAll happen once.
    _hasSpoken = true;
    const Engine::Handle<BonewickOneLineSkull> self(this);
    _disable = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        if (BonewickOneLineSkull* skull = self.Get()) skull->DisableAll();
    }), DisableDelay);
}

// On entry _lookingAtUser names the period about to start, not the running one. Timer and goal
// both begin at 0, so the first frame with a positive dt starts a glance, while a dt of 0 changes
// nothing.
void BonewickOneLineSkull::StepEyes(float dt) {
    _randomTimer += dt;
    if (_randomTimer <= _randomGoal) return;
    _randomTimer = 0.0f;
    Engine::Transform* eyes = _gazeContainer.Get();
    if (_lookingAtUser) {
        _randomGoal = EyesAheadSeconds;
        if (eyes != nullptr) eyes->SetLocalRotation(Engine::Quaternion::identity());
    } else {
        _randomGoal = Engine::Random::Range(0.3f, 1.5f);
        if (eyes != nullptr)
            eyes->SetLocalRotation(Engine::Quaternion::Euler(Engine::Random::Range(-20.0f, 20.0f), Engine::Random::Range(-20.0f, 20.0f),
                                                             Engine::Random::Range(-20.0f, 20.0f)));
    }
    _lookingAtUser = !_lookingAtUser;
}

void BonewickOneLineSkull::LipSyncCallback(float strength) {
    // With the default settings, strength 10 aims at 0.5; a 0.02 s frame gives step 0.05, so the
    // value rises from 0 to 0.025. The outer clamp keeps the mixer parameter within 0 to 1.
    const float step = std::clamp(FrameTime() * lipSyncLerp, 0.0f, 1.0f);
    currentLipSyncStrength_ =
        std::clamp(currentLipSyncStrength_ + (lipSyncMultiplier * strength - currentLipSyncStrength_) * step, 0.0f, 1.0f);
    if (_mixerState != nullptr) _mixerState->SetParameter(currentLipSyncStrength_);
}

// ---- BonewickLobby ----

BonewickLobby::BonewickLobby() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickLobby>(&BonewickLobby::CopyFields), true);
    (void)registered;
}

BonewickLobby::BonewickLobby(const BonewickLobby& other) : BonewickOneLineSkull(other) { CopyFields(other, *this); }

void BonewickLobby::CopyFields(const BonewickLobby& from, BonewickLobby& to) {
    CopyShared(from, to);
    to._bonewickholder = from._bonewickholder;
    to._audioClipIntro = from._audioClipIntro;
    to._audioClipReturningIntro = from._audioClipReturningIntro;
}

void BonewickLobby::OnAfterClone(const Engine::ComponentRemap& remap) {
    RemapShared(remap);
    _bonewickholder = remap.Map(_bonewickholder.Get());
}

void BonewickLobby::InjectMembers(Engine::DI::Injector& in) { in.Optional(_startupSaveData); }

void BonewickLobby::Start() {
    if (Engine::Transform* holder = _bonewickholder.Get()) holder->sceneObject().SetActive(true);
    Engine::AudioClip* clip = nullptr;
    // A missing save record is treated like a returning player.
    if (_startupSaveData != nullptr && _startupSaveData->isFirstTimeUser) {
        clip = _audioClipIntro.Get();
        _startupSaveData->isFirstTimeUser = false;
    } else if (!_audioClipReturningIntro.empty()) {
        // The pick indexes the list directly and relies on Range leaving out its upper bound: 4
        // clips give 0 to 3. The emptiness test above keeps that range from being empty.
        const int32_t pick = Engine::Random::Range(0, static_cast<int32_t>(_audioClipReturningIntro.size()));
        clip = _audioClipReturningIntro[static_cast<std::size_t>(pick)].Get();
    }
    // Speak would take null as a request for the source's own clip, so a missing clip must not
    // reach it.
    if (clip != nullptr) Speak(clip);
}

// The camera is looked up on each call, so one that appears later is picked up; target is
// untouched when the result is false.
bool BonewickLobby::LookTarget(Engine::Vector3& target) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return false;
    target = camera->transform().position();
    return true;
}

float BonewickLobby::FrameTime() const { return Engine::Time::deltaTime(); }

void BonewickLobby::DisableAll() {
    if (Engine::Transform* holder = _bonewickholder.Get()) holder->sceneObject().SetActive(false);
}

// ---- BonewickWW ----

BonewickWW::BonewickWW() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickWW>(&BonewickWW::CopyFields), true);
    (void)registered;
}

BonewickWW::BonewickWW(const BonewickWW& other) : BonewickOneLineSkull(other) { CopyFields(other, *this); }

void BonewickWW::CopyFields(const BonewickWW& from, BonewickWW& to) { CopyShared(from, to); }

void BonewickWW::OnAfterClone(const Engine::ComponentRemap& remap) { RemapShared(remap); }

void BonewickWW::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void BonewickWW::Start() { Speak(nullptr); }

bool BonewickWW::LookTarget(Engine::Vector3& target) const {
    if (_userInfo == nullptr || _userInfo->Head() == nullptr) return false;
    target = _userInfo->Head()->Transform().position();
    return true;
}

float BonewickWW::FrameTime() const { return Verrin::Common::VerrinTime::deltaTime().Value; }

// The pause test keeps a source that is silent only because of a pause from ending the line.
bool BonewickWW::LineEnded() const { return !Verrin::Common::VerrinTime::IsPaused() && BonewickOneLineSkull::LineEnded(); }

void BonewickWW::DisableAll() { sceneObject().SetActive(false); }

} // namespace WildWeave
