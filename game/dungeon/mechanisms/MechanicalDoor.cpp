/*
 * Each trigger entry is turned into a move by the current state, and a move starts one slide tween
 * and one shake per leaf. The slides' completion callbacks set the resting state, so nothing here
 * polls or counts time. _restRotations and _shakes run parallel to _doors by index: Start sizes
 * them, and Shake grows them for leaves added later. Start must run before the first move, because
 * it also works out the two positions that the slides use. The leaves share one state and complete
 * one by one, so the completion steps run again for every leaf that arrives.
 */
#include "game/dungeon/mechanisms/MechanicalDoor.h"

#include "engine/base/Delegate.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Verrin::WildWeave::TESSERA::Code::Snippets {

namespace {
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90.0f;
constexpr float SettleShakeSeconds = 0.3f;
// Emitted per arriving leaf, so a door of three leaves throws 3 x 150 = 450 particles.
constexpr int FinalBurst = 150;
} // namespace

MechanicalDoor::MechanicalDoor() {
    // The static initialiser runs on the first construction only; the comma expression just gives
    // it a value to hold.
    static const bool registered = (Engine::ComponentTypes::Register<MechanicalDoor>(&MechanicalDoor::CopyFields), true);
    (void)registered;
}

MechanicalDoor::MechanicalDoor(const MechanicalDoor& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other), ::WildWeave::TowerServices::ITriggerCasterReceiver(other) {
    CopyFields(other, *this);
}

// Copies the editor data only. The state, the rest rotations, the shakes and the audio player are
// left out, so a copy starts Closed and fills its own arrays in Start.
void MechanicalDoor::CopyFields(const MechanicalDoor& from, MechanicalDoor& to) {
    to._doors = from._doors;
    to._openingTime = from._openingTime;
    to._shakeAmount = from._shakeAmount;
    to._Particles = from._Particles;
    to._ParticlesFinal = from._ParticlesFinal;
    to._doorThumpClip = from._doorThumpClip;
    to._doorOpeningAudioClip = from._doorOpeningAudioClip;
    to._doorClosingAudioClip = from._doorClosingAudioClip;
    to._layerMask = from._layerMask;
}

void MechanicalDoor::InjectMembers(Engine::DI::Injector& in) { in.Optional(_audioSpawner); }

void MechanicalDoor::Start() {
    // Leaves without a transform keep an identity entry, so that the indices still match _doors.
    _restRotations.assign(_doors.size(), Engine::Quaternion::identity());
    _shakes.assign(_doors.size(), Engine::Tween());
    for (std::size_t i = 0; i < _doors.size(); ++i) {
        Door& door = _doors[i];
        Engine::Transform* leaf = door.doorTransform.Get();
        if (leaf == nullptr) continue;
        door.doorStart = leaf->position();
        // Worked out once, in world space: a leaf at (2, 0, 0) with forward (0, 0, 1) and a
        // movement of 1.5 gets the goal (2, 0, 1.5).
        door.doorGoal = door.doorStart + leaf->forward() * door.doorMovement;
        _restRotations[i] = leaf->localRotation();
    }
}

void MechanicalDoor::OnTriggerCasterEnter(Engine::Collider& other) {
    if (!_layerMask.Contains(other.sceneObject().layer())) return;
    // Opening, Closing and Stopped match neither branch, which is what makes the trigger idle
    // then.
    if (_doorState == _State::Open)
        CloseDoor();
    else if (_doorState == _State::Closed)
        OpenDoor();
}

void MechanicalDoor::OpenDoor() { Move(_State::Opening, _doorOpeningAudioClip.Get(), true); }

void MechanicalDoor::CloseDoor() { Move(_State::Closing, _doorClosingAudioClip.Get(), false); }

void MechanicalDoor::Move(_State moving, Engine::AudioClip* clip, bool toGoal) {
    _doorState = moving;
    SetParticlesActive(true);
    Play(clip);
    // The callbacks hold a handle instead of this, and do nothing if it no longer resolves when
    // the slide ends.
    const Engine::Handle<MechanicalDoor> self(this);
    for (std::size_t i = 0; i < _doors.size(); ++i) {
        const Door& door = _doors[i];
        Engine::Transform* leaf = door.doorTransform.Get();
        if (leaf == nullptr) continue;
        Engine::Tweens::Move(*leaf, toGoal ? door.doorGoal : door.doorStart, _openingTime)
            .SetEase(Engine::Ease::Linear)
            .OnComplete(Engine::Action::FromLambda(this, [self, toGoal] {
                if (MechanicalDoor* live = self.Get()) toGoal ? live->OpenDoorComplete() : live->CloseDoorComplete();
            }));
        Shake(i, _openingTime);
    }
}

void MechanicalDoor::OpenDoorComplete() {
    _doorState = _State::Open;
    Play(_doorThumpClip.Get());
    SetParticlesActive(false);
}

void MechanicalDoor::CloseDoorComplete() {
    SetParticlesActive(false);
    if (Engine::ParticleSystem* burst = _ParticlesFinal.Get()) burst->Emit(FinalBurst);
    Play(_doorThumpClip.Get());
    // Three arriving leaves shake every leaf three times; Shake replaces the earlier one each
    // time.
    for (std::size_t i = 0; i < _doors.size(); ++i) Shake(i, SettleShakeSeconds);
    _doorState = _State::Closed;
}

void MechanicalDoor::ForceStop() {
    _doorState = _State::Stopped;
    // Killed without completing, so no completion callback moves the state on from Stopped.
    for (const Door& door : _doors)
        if (Engine::Transform* leaf = door.doorTransform.Get()) Engine::TweenManager::Kill(leaf, false);
}

void MechanicalDoor::Shake(std::size_t leaf, float duration) {
    Engine::Transform* transform = _doors[leaf].doorTransform.Get();
    if (transform == nullptr) return;
    // A leaf added after the start rests where it is now.
    if (leaf >= _shakes.size()) {
        _shakes.resize(leaf + 1);
        _restRotations.resize(leaf + 1, transform->localRotation());
    }
    // A shake ends where it started: one started during another would end off the rest rotation.
    if (_shakes[leaf].IsActive()) {
        _shakes[leaf].Kill(false);
        transform->SetLocalRotation(_restRotations[leaf]);
    }
    _shakes[leaf] = Engine::Tweens::ShakeRotation(*transform, duration, _shakeAmount, ShakeVibrato, ShakeRandomness, true);
}

void MechanicalDoor::Play(Engine::AudioClip* clip) const {
    if (_audioSpawner == nullptr || clip == nullptr) return;
    const Engine::Transform* first = _doors.empty() ? nullptr : _doors.front().doorTransform.Get();
    const Engine::Vector3 at = first != nullptr ? first->position() : transform().position();
    _audioSpawner->PlayClipAt(clip, at, 1.0f, Audio::AudioGroup::SFX, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 30.0f, false, nullptr, false);
}

void MechanicalDoor::SetParticlesActive(bool active) const {
    if (Engine::SceneObject* particles = _Particles.Get()) particles->SetActive(active);
}

} // namespace Verrin::WildWeave::TESSERA::Code::Snippets
