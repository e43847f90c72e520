/*
 * Tracks how far the user has been turned with two angles, a target and a current one; a tick
 * moves the current angle toward the target and turns the root by just the difference. The button
 * handlers and the Rotate calls change only the target, so their effect shows at the next tick.
 * Injection fills the actions and the record before the buttons are subscribed, and the destructor
 * removes the same two listeners.
 */
#include "packages/locomotion/PlaySpaceRotation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vector2.h"
#include "engine/scene/Time.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/locomotion/InputActions.h"

namespace Verrin::Locomotion {

using Input::BooleanInputEventHandler;

PlaySpaceRotation::PlaySpaceRotation(std::shared_ptr<Scene::User::IUserInfo> userInfo, Settings settings)
    : _userInfo(std::move(userInfo)), _settings(settings) {}

PlaySpaceRotation::~PlaySpaceRotation() {
    // The actions may outlive this service: leave no listener behind.
    if (!_subscribed) return;
    if (_snapRotateLeft)
        _snapRotateLeft->UnsubscribeOnDown(BooleanInputEventHandler::From<&PlaySpaceRotation::OnSnapRotateLeft>(this));
    if (_snapRotateRight)
        _snapRotateRight->UnsubscribeOnDown(BooleanInputEventHandler::From<&PlaySpaceRotation::OnSnapRotateRight>(this));
}

void PlaySpaceRotation::InjectMembers(Engine::DI::Injector& in) {
    in(_snapRotateLeft, InputActions::SnapRotationLeft);
    in(_snapRotateRight, InputActions::SnapRotationRight);
    in(_smoothRotation, InputActions::SmoothRotate);
    in(_locomotionSaveData);
    in.PostInject(this, &PlaySpaceRotation::OnInjected);
}

void PlaySpaceRotation::OnInjected() {
    // Being injected again must not add the listeners twice, or one press would turn two steps.
    if (_subscribed) return;
    if (_snapRotateLeft)
        _snapRotateLeft->SubscribeOnDown(BooleanInputEventHandler::From<&PlaySpaceRotation::OnSnapRotateLeft>(this));
    if (_snapRotateRight)
        _snapRotateRight->SubscribeOnDown(BooleanInputEventHandler::From<&PlaySpaceRotation::OnSnapRotateRight>(this));
    _subscribed = true;
}

void PlaySpaceRotation::OnSnapRotateLeft(Input::IInputAction_Boolean&, Input::InputSource) {
    // Only the buttons give way to smooth turning; RotateLeft, RotateRight and Rotate check
    // nothing but _isEnabled.
    if (!SmoothRotationOn() && _isEnabled) _targetAngle -= _settings._rotateAngles;
}

void PlaySpaceRotation::OnSnapRotateRight(Input::IInputAction_Boolean&, Input::InputSource) {
    if (!SmoothRotationOn() && _isEnabled) _targetAngle += _settings._rotateAngles;
}

void PlaySpaceRotation::RotateLeft() {
    if (_isEnabled) _targetAngle -= _settings._rotateAngles;
}

void PlaySpaceRotation::RotateRight() {
    if (_isEnabled) _targetAngle += _settings._rotateAngles;
}

void PlaySpaceRotation::Rotate(float angle) {
    if (_isEnabled) _targetAngle += angle;
}

// Both angles stay as they are. Tick applies differences only, so later turns add to the reset
// root.
void PlaySpaceRotation::ResetRotation() {
    // The root goes with its scene; this service may outlive it.
    if (_userInfo && !_userInfo->Transform().IsNull()) _userInfo->Transform().SetRotation(Engine::Quaternion::identity());
}

void PlaySpaceRotation::Tick() {
    const float deltaTime = Engine::Time::unscaledDeltaTime();
    float delta = 0.0f;
    if (SmoothRotationOn()) {
        const Engine::Vector2 stick =
            _smoothRotation ? _smoothRotation->GetState(Input::InputSource::Any) : Engine::Vector2::zero();
        const float angle = Engine::Vector2::Angle(stick, Engine::Vector2(0.0f, 1.0f));
        // At 125 degrees per second and 0.1 s, a stick at (-0.8, 0.6) is about 53 degrees off
        // forward and turns by -10 degrees; (0.3, 0.9) is about 18 degrees off and turns nothing.
        // Straight back passes the angle test, but its x of 0 gives no turn.
        const float turn = std::abs(angle) < 45.0f ? 0.0f : stick.x * _settings._smoothRotationSpeed * deltaTime;
        const float next = _targetAngle + turn;
        delta = next - _currentAngle;
        // Keeping the two equal leaves no remainder to play out when snap turning is switched back
        // on.
        _currentAngle = _targetAngle = next;
        if (std::abs(delta) <= 0.001f) {
            _isRotating = false;
            return;
        }
    } else {
        // 30 degrees over 0.2 s gives 15 degrees in a 0.1 s frame. A zero duration divides by the
        // smallest positive float, so the step becomes infinite instead of 0/0 when no time
        // passed.
        const float step = deltaTime * _settings._rotateAngles /
                           std::max(_settings._rotateDuration, std::numeric_limits<float>::denorm_min());
        const float remaining = _targetAngle - _currentAngle;
        // Landing exactly on the target prevents overshoot and keeps an infinite step out of the
        // sum.
        const float next =
            std::abs(remaining) <= step ? _targetAngle : _currentAngle + step * (remaining > 0.0f ? 1.0f : -1.0f);
        delta = next - _currentAngle;
        _currentAngle = next;
        if (std::abs(delta) <= 0.0001f) {
            _isRotating = false;
            return;
        }
    }
    _isRotating = true;
    if (!_userInfo) return;
    const Scene::User::IUserHead* head = _userInfo->Head();
    Common::ITransform& root = _userInfo->Transform();
    // A rig torn down with its scene leaves nothing to turn.
    if (head == nullptr || head->Transform().IsNull() || root.IsNull()) return;
    // Read before the root moves, since the head moves along with it.
    const Engine::Vector3 pivot = head->Transform().position();
    Common::TransformUtil::RotateAround(root, pivot, Engine::Vector3::up(), delta);
}

} // namespace Verrin::Locomotion
