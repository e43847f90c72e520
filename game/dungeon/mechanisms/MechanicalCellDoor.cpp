/*
 * Runs a cell door as a toggle: each PlayNextDoorState call opens a closed door or closes an open
 * one and is ignored during a move. PlayState drives the clip in a routine, and Arrive settles the
 * state, raises the event and ends the moving sound. InterruptClosing is the way out of a running
 * close, after which the same toggle opens the door. _isMoving covers the whole move from the
 * request on, while _activeState becomes Moving only once a clip really plays.
 */
#include "game/dungeon/mechanisms/MechanicalCellDoor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

MechanicalCellDoor::MechanicalCellDoor() {
    static const bool registered = (Engine::ComponentTypes::Register<MechanicalCellDoor>(&MechanicalCellDoor::CopyFields), true);
    (void)registered;
}

// The copy gets the editor data but none of the routines or component handles, so it never shares
// a running move with its source.
MechanicalCellDoor::MechanicalCellDoor(const MechanicalCellDoor& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other), Common::IGetComponentAttributeContainer(other) {
    CopyFields(other, *this);
}

void MechanicalCellDoor::CopyFields(const MechanicalCellDoor& from, MechanicalCellDoor& to) {
    to._DoorOpenedEvent = from._DoorOpenedEvent;
    to._animationSpeedMultiplier = from._animationSpeedMultiplier;
    to._animationBlendDuration = from._animationBlendDuration;
    to._OpeningParticles = from._OpeningParticles;
    to._opening = from._opening;
    to._closing = from._closing;
    to._audioClipMoving = from._audioClipMoving;
    to._audioClipClose = from._audioClipClose;
    to._extraSound = from._extraSound;
}

void MechanicalCellDoor::InjectMembers(Engine::DI::Injector& in) { in.Optional(_audioSpawner); }

void MechanicalCellDoor::Run() {
    _animancer = GetComponent<Engine::AnimationPlayer>();
    _animator = GetComponent<Engine::Animator>();
    _source = GetComponent<Engine::AudioSource>();
    ::Verrin::Entities::Entity entity;
    ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

// Run is skipped when it has already found the player and the entity.
void MechanicalCellDoor::Awake() {
    if (_animancer.Get() == nullptr || _entity.IsNull()) Run();
}

void MechanicalCellDoor::Start() { SetAnimatorEnabled(false); }

void MechanicalCellDoor::SetAnimatorEnabled(bool enabled) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetEnabled(enabled);
}

// timeToStartAt is a fraction of the clip: 0 plays the whole move, 0.7 skips the first 70 percent.
void MechanicalCellDoor::PlayNextDoorState(float timeToStartAt) {
    if (_isMoving || _activeState == States::Moving) return;
    if (Engine::SceneObject* particles = _OpeningParticles.Get()) particles->SetActive(true);
    // Marked first: a move that cannot animate arrives within the call.
    _isMoving = true;
    if (_activeState == States::Open) {
        _downRoutine = StartRoutine(PlayState(_closing, _animationBlendDuration, States::Close, timeToStartAt));
        _moveRoutine = _downRoutine;
    } else {
        _upRoutine = StartRoutine(PlayState(_opening, _animationBlendDuration, States::Open, timeToStartAt));
        _moveRoutine = _upRoutine;
    }
    // Not started (the door is switched off, which the engine logs): it stays where it is.
    if (_moveRoutine.IsNull() && _activeState != States::Moving && _isMoving) _isMoving = false;
    // A move without a clip has already arrived at this point. Going on would start the moving
    // sound after Arrive had stopped it, with nothing left to end it.
    if (!_isMoving) return;
    if (Engine::AudioSource* source = _source.Get()) {
        Audio::AudioAsset* moving = _audioClipMoving.Get();
        source->SetClip(moving != nullptr ? moving->GetAudioClipData().AudioClip.Get() : nullptr);
        source->Play();
    }
    if (Audio::AudioAsset* extra = _extraSound.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*extra).WithPosition(transform().position()).SpawnedBy(_entity);
}

// Returns false and changes nothing when no closing routine is held, which is how a hit during an
// opening is ignored.
bool MechanicalCellDoor::InterruptClosing() {
    if (_downRoutine.IsNull()) return false;
    StopRoutine(_downRoutine);
    if (_moveRoutine == _downRoutine) _moveRoutine = nullptr;
    _downRoutine = nullptr;
    _isMoving = false;
    // The leaf may be halfway, yet it counts as closed so that the next PlayNextDoorState picks
    // the opening. Arrive is not run, so no event is raised and no closing sound is played.
    _activeState = States::Close;
    return true;
}

Engine::Routine MechanicalCellDoor::PlayState(Engine::Handle<Engine::AnimationClip> clip, float transitionDuration, States endState,
                                              float timeToStartAt) {
    SetAnimatorEnabled(true);
    Engine::AnimationPlayer* player = _animancer.Get();
    if (player == nullptr || clip.Get() == nullptr) {
        Engine::Log::Error(std::string("The cell door has no ") + (player == nullptr ? "blending player" : "clip") + " for its " +
                               (endState == States::Open ? "opening" : "closing") + "; it skips the animation.",
                           this);
        Arrive(endState);
        co_return;
    }
    const std::shared_ptr<Engine::ClipState> state = player->Play(clip.Get(), transitionDuration, Engine::FadeMode::FixedSpeed);
    // Kept so that DoorCollisionDetection can read how far the clip has come.
    _animState = state;
    state->SetSpeed(_animationSpeedMultiplier);
    // Set after Play so that the clip of a reopened door begins partway, at the point where the
    // close was stopped.
    state->SetNormalizedTime(timeToStartAt);
    _activeState = States::Moving;
    Engine::Task<> finished = player->WaitUntilFinished(state);
    while (!finished.IsCompleted()) co_yield nullptr;
    Arrive(endState);
}

// The routine handles are cleared before the event is raised, so a listener finds no close to
// interrupt. _isMoving is still true at that moment, so a listener that calls PlayNextDoorState
// from the event is ignored.
void MechanicalCellDoor::Arrive(States endState) {
    const bool opened = endState == States::Open;
    if (opened)
        _upRoutine = nullptr;
    else
        _downRoutine = nullptr;
    _moveRoutine = nullptr;
    _DoorOpenedEvent.Invoke(Engine::MethodArgument{opened});
    _activeState = endState;
    if (Audio::AudioAsset* close = _audioClipClose.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*close).WithPosition(transform().position()).SpawnedBy(_entity);
    // This ends the moving sound only. The closing sound above plays on an entity of its own and
    // is not cut off by the stop.
    if (Engine::AudioSource* source = _source.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    // Cleared near the end, since from here on PlayNextDoorState accepts the next move.
    _isMoving = false;
    SetAnimatorEnabled(false);
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
