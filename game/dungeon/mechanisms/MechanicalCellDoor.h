#pragma once
// A cell door that moves up or down each time it is told to (PlayNextDoorState, which a button's stored
// calls name). A closed door opens, an open one closes; a request while it moves is ignored. A move
// shows _OpeningParticles, loops the moving sound on its object's audio source and plays _extraSound
// (when set) as a sound entity; it plays its clip on the blending player of its object with a
// fixed-speed cross-fade of _animationBlendDuration, from the normalised time asked for, with the
// animator on. When the clip has finished the door raises _DoorOpenedEvent (true: opened, false:
// closed; its calls may pass that on, "dynamic": true), plays _audioClipClose as a sound entity, stops
// the moving sound and switches the animator off. Without a player or a clip the door logs it and
// arrives at once. Main thread only.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/StoredEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class MechanicalCellDoor : public Engine::SceneComponent,
                           public Engine::IInjectableComponent,
                           public Common::IGetComponentAttributeContainer {
public:
    enum class States { Open = 0, Close = 1, Moving = 2 };

    MechanicalCellDoor();
    MechanicalCellDoor(const MechanicalCellDoor& other);
    static void CopyFields(const MechanicalCellDoor& from, MechanicalCellDoor& to);

    // The pooled audio player.
    void InjectMembers(Engine::DI::Injector& in) override;
    // The blending player, the animator, the audio source and the entity of its own object.
    void Run() override;

    // timeToStartAt: the normalised time (0..1) the clip starts at.
    void PlayNextDoorState(float timeToStartAt);
    // Stops a running close where it is and leaves the door closed and still, so that the next
    // PlayNextDoorState opens it (from the point the caller gives). False, and nothing changes, when no
    // close runs.
    bool InterruptClosing();

    States ActiveState() const noexcept { return _activeState; }
    bool IsMoving() const noexcept { return _isMoving; }
    bool Closing() const noexcept { return _activeState == States::Close; }
    // The clip state of the current (or last) move; null before the first.
    Engine::ClipState* AnimState() const { return _animState.Get(); }
    const Engine::RoutineHandle& DownRoutine() const noexcept { return _downRoutine; }
    const Engine::RoutineHandle& UpRoutine() const noexcept { return _upRoutine; }
    const Engine::RoutineHandle& MoveRoutine() const noexcept { return _moveRoutine; }

    // Editor data.
    Engine::StoredEvent _DoorOpenedEvent;
    float _animationSpeedMultiplier = 1.0f;
    float _animationBlendDuration = 1.0f;
    Engine::Handle<Engine::SceneObject> _OpeningParticles;
    Engine::Handle<Engine::AnimationClip> _opening;
    Engine::Handle<Engine::AnimationClip> _closing;
    Engine::Handle<Audio::AudioAsset> _audioClipMoving;
    Engine::Handle<Audio::AudioAsset> _audioClipClose;
    Engine::Handle<Audio::AudioAsset> _extraSound;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine PlayState(Engine::Handle<Engine::AnimationClip> clip, float transitionDuration, States endState,
                              float timeToStartAt);
    void Arrive(States endState);
    void SetAnimatorEnabled(bool enabled);

    Engine::Handle<Engine::AnimationPlayer> _animancer;
    Engine::Handle<Engine::Animator> _animator;
    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
    ::Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::AudioSource> _source;
    States _activeState = States::Close;
    bool _isMoving = false;
    Engine::Ref<Engine::ClipState> _animState;
    Engine::RoutineHandle _downRoutine;
    Engine::RoutineHandle _upRoutine;
    Engine::RoutineHandle _moveRoutine;
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
