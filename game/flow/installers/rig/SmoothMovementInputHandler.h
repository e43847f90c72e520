#pragma once
// Turns the smooth-movement stick ("default/SmoothPosition") into movement for the smooth locomotion
// mode on the same object. Each frame in which the last stick value is beyond 0.1 on either axis, the
// steering transform (the head, or the hand of the last stick value) gives the way: its forward flattened
// onto the ground and normalised, and that forward turned 90 degrees about world up as the right. The
// move vector forward * y + right * x is written as the position of a transform value handed to the
// mode's StartLocomoting with the stick's hand. While the sprint flag is set, a stick value shorter than
// 0.15 clears it and stops the run speed. A resume from a pause, or being switched off, forgets the
// stick value, so a stick held through the pause does not move the player until it changes.
//
// Subscribed to the stick and the pause while enabled. Without a mode, a stick action, a user or a
// pause manager the part that needs it does nothing. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputSource.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::WildWeave {

class SmoothMovementInputHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float DeadZone = 0.1f;
    static constexpr float SprintStopLength = 0.15f;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetIsHeadController(bool value) noexcept { _isHeadController = value; }
    void SetIsSprinting(bool value) noexcept { _isSprinting = value; }

    bool IsSprinting() const noexcept { return _isSprinting; }
    Engine::Vector2 LastState() const noexcept { return _lastState; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStickChanged(Input::IInputAction_Vector2& sender, Input::InputSource source, Engine::Vector2 value);
    void OnPauseStateChanged(bool isPaused);

    bool _isHeadController = false;
    std::optional<Common::TransformClass> _transformContainer;
    Engine::Vector2 _lastState;
    Input::InputSource _lastSource = Input::InputSource::None;
    bool _isSprinting = false;
    Engine::Ref<Locomotion::ILocomotion> _smoothMovement;
    std::shared_ptr<Input::IInputAction_Vector2> _smoothLocomotion;
    std::shared_ptr<Scene::User::UserInfo> _userInfo;
    std::shared_ptr<PauseManager> _pauseManager;
    // What OnEnable subscribed to, so that a later injection strands nothing.
    std::shared_ptr<Input::IInputAction_Vector2> _subscribedStick;
    std::shared_ptr<PauseManager> _subscribedPause;
};

} // namespace Verrin::WildWeave
