#pragma once
// A wall button that rises out of its housing when the player comes near and sinks back when the player
// leaves. On the flat screen, every frame: the player's head nearer (horizontally) than the range's
// minimum opens a closed button, farther than its maximum closes an open one, in between changes
// nothing. In a headset, the housing's own trigger counts colliders of _layerMask: the first to enter
// opens the button, and once the last has left a countdown of _timeBeforeClosing seconds (scaled)
// closes it; one entering meanwhile cancels the countdown. A collider leaving that never counted, or a
// counted one destroyed inside, does not keep the button open or start a countdown of its own.
//
// A transition plays its clip on the blending player of its object (a fixed-speed cross-fade of
// _animationBlendDuration), with the animator on while it runs and the move sound started once as a
// sound entity spawned by the button's entity; when the clip has finished the button is open (emission
// (3, 3, 3, 3), the push button _button enabled) or closed (emission (0.5, 0.5, 0.5, 1), _button
// disabled), the emission fading over _colorTransitionDuration on the renderer's own material. A
// transition already under way is not started twice. Without a player or a clip the button logs it and
// reaches the end state at once.
//
// OnButtonTriggerEnter (the push button's press calls name it) raises _ButtonPressedEvent.
// Main thread only.
#include <array>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class MechanicalButton : public Engine::SceneComponent,
                         public Engine::IInjectableComponent,
                         public Common::IGetComponentAttributeContainer {
public:
    enum class States { Open = 0, Close = 1 };

    MechanicalButton();
    MechanicalButton(const MechanicalButton& other);
    static void CopyFields(const MechanicalButton& from, MechanicalButton& to);

    // The player rig.
    void InjectMembers(Engine::DI::Injector& in) override;
    // The blending player, the animator and the entity of its own object.
    void Run() override;
    // For tests: the player rig in place of the injected one.
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    void CloseTheButton();
    bool checkIfLayerFits(const Engine::Collider& collider) const;
    void OnButtonTriggerEnter(Engine::Collider& collider);
    void OnButtonTriggerEnter();

    bool IsOpen() const noexcept { return _isOpen; }
    bool IsCountingDown() const { return _countdownroutine.IsRunning(); }
    std::size_t TriggerObjectCount() const;

    // Editor data.
    float _animationSpeedMultiplier = 1.0f;
    Engine::LayerMask _layerMask;
    Engine::Handle<Engine::AnimationClip> _opening;
    Engine::Handle<Engine::AnimationClip> _closing;
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Handle<Audio::AudioAsset> _moveSoundOpen;
    Engine::Handle<Audio::AudioAsset> _moveSoundClose;
    float _timeBeforeClosing = 2.0f;
    Engine::Handle<::WildWeave::ArticulationButtonPress> _button;
    bool _activateButtonImmediately = false;
    Common::Range _desktopOpenCloseRange{0.9f, 1.1f};
    Engine::StoredEvent _ButtonPressedEvent;
    float _animationBlendDuration = 1.0f;
    float _colorTransitionDuration = 5.0f;

    // The housing's trigger.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Starts the transition to `endState` unless it runs already, and its move sound when none is tracked.
    void RequestState(States endState);
    Engine::Routine PlayState(Engine::Handle<Engine::AnimationClip> clip, float transitionDuration, States endState);
    Engine::Routine TimerCountDown();
    void FinishState(States endState);
    void SetButtonEnabled(bool enabled);
    void SetAnimatorEnabled(bool enabled);
    bool IsVR() const;

    Engine::Handle<Engine::AnimationPlayer> _animancer;
    Engine::Handle<Engine::Animator> _animator;
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    ::Verrin::Entities::Entity _tempEntity;
    std::vector<Engine::Handle<Engine::Collider>> _currentTriggerObjects;
    bool _isOpen = false;
    Engine::RoutineHandle _countdownroutine;
    std::array<Engine::RoutineHandle, 2> _transitions; // by end state
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
