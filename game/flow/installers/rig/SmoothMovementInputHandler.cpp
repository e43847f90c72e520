/*
 * Turns stick changes into a locomotion request on each frame. The change events only store the
 * latest stick value and its hand; Update reads them, picks the head or that hand as the steering
 * part, and passes on a flat displacement relative to where it faces. Because a held stick raises
 * no new event, the stored value is what keeps the movement going, and it has to be cleared on
 * disable and on resume.
 */
#include "game/flow/installers/rig/SmoothMovementInputHandler.h"

#include <cmath>

#include "engine/base/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/scene/user/UserInfoExtensions.h"

namespace Verrin::WildWeave {

namespace {
constexpr float FlatEpsilon = 0.00001f;
} // namespace

void SmoothMovementInputHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_smoothLocomotion, Input::InputActionIds::SmoothPosition);
    in(_userInfo);
    in(_pauseManager);
}

void SmoothMovementInputHandler::Awake() {
    // The locomotion is looked up on this same scene object; if there is none, Update does
    // nothing.
    _smoothMovement = sceneObject().GetComponent<Locomotion::ILocomotion>();
}

void SmoothMovementInputHandler::Start() { _transformContainer.emplace(); }

void SmoothMovementInputHandler::OnEnable() {
    // The subscribed objects are remembered so that OnDisable unsubscribes from exactly these.
    // Injection must come first: a member still empty here is skipped until the next enable.
    _subscribedStick = _smoothLocomotion;
    _subscribedPause = _pauseManager;
    if (_subscribedStick)
        _subscribedStick->SubscribeOnChange(
            Input::Vector2InputChangeHandler::From<&SmoothMovementInputHandler::OnStickChanged>(this));
    if (_subscribedPause)
        _subscribedPause->SubscribePauseStateChangedEvent(
            PauseStateChangedEventHandler::From<&SmoothMovementInputHandler::OnPauseStateChanged>(this));
}

void SmoothMovementInputHandler::OnDisable() {
    if (_subscribedStick)
        _subscribedStick->UnsubscribeOnChange(
            Input::Vector2InputChangeHandler::From<&SmoothMovementInputHandler::OnStickChanged>(this));
    if (_subscribedPause)
        _subscribedPause->UnsubscribePauseStateChangedEvent(
            PauseStateChangedEventHandler::From<&SmoothMovementInputHandler::OnPauseStateChanged>(this));
    _subscribedStick.reset();
    _subscribedPause.reset();
    // Switched off (the locomotion object while input is off), it hears no stick: a held value is stale.
    _lastState = Engine::Vector2();
}

void SmoothMovementInputHandler::OnStickChanged(Input::IInputAction_Vector2&, Input::InputSource source,
                                                Engine::Vector2 value) {
    _lastSource = source;
    _lastState = value;
    // Easing the stick below SprintStopLength ends a sprint; the flag makes the multiplier reset
    // happen once, not on every small change.
    if (_isSprinting && value.magnitude() < SprintStopLength) {
        _isSprinting = false;
        if (Locomotion::ILocomotion* movement = _smoothMovement.Get()) movement->SetRunSpeedMultiplier(0.0f);
    }
}

void SmoothMovementInputHandler::OnPauseStateChanged(bool isPaused) {
    // The stick may have been let go during the pause, so on resume nothing moves until a new
    // change arrives.
    if (!isPaused) _lastState = Engine::Vector2();
}

void SmoothMovementInputHandler::Update() {
    // The dead zone is tested per axis and excludes its edge: a stick with both axes exactly at
    // DeadZone does not move, though its length is about 1.41 times that.
    if (!(std::fabs(_lastState.x) > DeadZone || std::fabs(_lastState.y) > DeadZone)) return;
    Locomotion::ILocomotion* movement = _smoothMovement.Get();
    if (movement == nullptr || !_transformContainer || !_userInfo) return;
    Scene::User::IUserPart* steering = nullptr;
    if (_isHeadController)
        steering = _userInfo->Head();
    else
        steering = Scene::User::UserInfoExtensions::GetHand(*_userInfo, _lastSource);
    if (steering == nullptr) return;

    Engine::Vector3 forward = steering->Transform().forward();
    forward.y = 0.0f;
    const float length = forward.magnitude();
    // Looking straight up or down leaves almost no flat part, and dividing by it would give a wild
    // direction or NaN; zero gives a zero displacement instead.
    forward = length > FlatEpsilon ? forward / length : Engine::Vector3::zero();
    const Engine::Vector3 right = Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3::up()) * forward;
    // Facing (0, 0, 1), right is (1, 0, 0), so a stick of (0.5, 1) gives (0.5, 0, 1). The position
    // holds this displacement, not a place in the scene, and its length follows the stick.
    _transformContainer->SetPosition(forward * _lastState.y + right * _lastState.x);
    movement->StartLocomoting(*_transformContainer, _lastSource);
}

} // namespace Verrin::WildWeave
