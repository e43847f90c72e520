/*
 * Runs the menu gesture as a small state machine over pose, pinch and fill time. Enabling creates
 * an instance of the pose graph and looks up its two variables. LateUpdate then evaluates the
 * pose, places the icons, reads the pinch and advances the timer, in that order, and a full timer
 * sends ToggleMenuEvent. The flags carry over between frames, so a pose change held back in one
 * frame can be taken up in a later one. Without the graph instance, both variables, the history
 * and the user entities, LateUpdate does nothing.
 */
#include "game/snippets/hands/HandTrackingMenuGesture.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/menu/ToggleMenuEvent.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/gestures/BehaviorGraphExtensions.h"

namespace Snippets {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Entities::Events::EntityComponentRemovedEvent;
using Verrin::Entities::Events::EntityEvents;

namespace {

// A variable of another type ends the same way as a missing one: the cast exception is swallowed,
// the pointer stays null, the error is logged, and LateUpdate returns early on the null.
template <class T>
Verrin::Gestures::VariablePtr<T> FindVariable(const Verrin::Gestures::BehaviorGraphInstance& instance, const char* name) {
    Verrin::Gestures::VariablePtr<T> variable;
    try {
        variable = instance.GetProperty<T>(name);
    } catch (const Engine::InvalidCastException&) {
    }
    if (variable == nullptr)
        Engine::Log::Error(std::string("HandTrackingMenuGesture: the pose graph has no variable \"") + name +
                           "\"; the menu gesture stays off.");
    return variable;
}

} // namespace

int HandTrackingMenuGesture::FillAmountNameID() {
    static const int id = Engine::Shader::PropertyToID("_FillAmount");
    return id;
}

void HandTrackingMenuGesture::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userHistory);
    in.Optional(_userInfo);
    in.Optional(_userEntities);
}

void HandTrackingMenuGesture::OnEnable() {
    // Subscribed before the graph is checked, so release times can be recorded even when there is
    // no graph. The flag keeps the subscription single.
    if (!_isSubscribed) {
        EntityEvents::SubscribeTo<&HandTrackingMenuGesture::OnGrabbingRemoved>(this);
        _isSubscribed = true;
    }
    Verrin::Gestures::BehaviorGraph* graph = _behaviorGraph.Get();
    if (graph == nullptr || graph->GraphAsset() == nullptr) {
        Engine::Log::Error("HandTrackingMenuGesture has no pose graph; the menu gesture stays off.");
        return;
    }
    _behaviorGraphInstance = graph->CreateInstance();
    _pinchDistanceVariable = FindVariable<float>(_behaviorGraphInstance, PinchDistanceName);
    _iconPositionVariable = FindVariable<Verrin::Common::Position>(_behaviorGraphInstance, IconPositionName);
}

void HandTrackingMenuGesture::OnDisable() {
    if (_isSubscribed) {
        EntityEvents::UnsubscribeFrom<&HandTrackingMenuGesture::OnGrabbingRemoved>(this);
        _isSubscribed = false;
    }
    // The variables belong to the instance's graph, so they are let go before the instance is
    // destroyed.
    _pinchDistanceVariable.reset();
    _iconPositionVariable.reset();
    if (_behaviorGraphInstance.IsValid()) _behaviorGraphInstance.Destroy();
    _behaviorGraphInstance = Verrin::Gestures::BehaviorGraphInstance();
}

void HandTrackingMenuGesture::OnGrabbingRemoved(EntityComponentRemovedEvent<IsGrabbingComponent>&, Entity target) {
    if (_userEntities != nullptr && target == _userEntities->LeftHand)
        _leftHandLastGrabbingTime = Engine::Time::realtimeSinceStartup();
}

// Needs _userEntities, which LateUpdate checks first. The release time starts at minus infinity,
// so before the first release the result is infinite and passes the cooldown.
float HandTrackingMenuGesture::RealTimeSinceLeftHandWasGrabbing() const {
    const Entity left = _userEntities->LeftHand;
    if (!left.IsNull() && left.Has<IsGrabbingComponent>()) return 0.0f;
    return Engine::Time::realtimeSinceStartup() - _leftHandLastGrabbingTime;
}

void HandTrackingMenuGesture::SetVisible(Engine::SpriteRenderer* renderer, bool visible) {
    if (renderer != nullptr) renderer->SetEnabled(visible);
}

void HandTrackingMenuGesture::HideIcons() {
    SetVisible(_menuIconBackgroundRenderer.Get(), false);
    SetVisible(_menuIconRenderer.Get(), false);
}

void HandTrackingMenuGesture::SetGestureActive(bool active) {
    // Without this return a repeated call would set the timer back to zero. A real change does
    // reset it, which makes every fill start empty.
    if (_gestureIsActive == active) return;
    _gestureIsActive = active;
    _timer = 0.0f;
    SetVisible(_menuIconRenderer.Get(), active);
}

void HandTrackingMenuGesture::LateUpdate() {
    if (!_behaviorGraphInstance.IsValid() || _pinchDistanceVariable == nullptr || _iconPositionVariable == nullptr ||
        _userHistory == nullptr || _userEntities == nullptr)
        return;

    // 1. The pose, unless the left hand held something a moment ago.
    bool inPose = false;
    // An object let go at 10.0 s keeps the pose off up to and including 10.5 s: inPose stays false
    // and the graph is not evaluated.
    if (RealTimeSinceLeftHandWasGrabbing() > GrabbingCooldown)
        inPose = Verrin::Gestures::BehaviorGraphExtensions::Evaluate(_behaviorGraphInstance, *_userHistory);

    // 2. Entering or leaving the pose; not while a fired gesture waits for its release, nor while a
    // pinch is filling the icon.
    if (inPose != _isInPose && !_activatedFlag && !(_isPinching && _gestureIsActive)) {
        _isInPose = inPose;
        if (inPose) {
            SetVisible(_menuIconBackgroundRenderer.Get(), true);
        } else {
            SetGestureActive(false);
            HideIcons();
        }
    }

    // 3. The icons sit at the graph's icon position, facing away from the head.
    const Engine::Vector3 iconPosition = Verrin::Gestures::VariableExtensions::GetValue(*_iconPositionVariable, *_userHistory);
    Engine::Quaternion iconRotation = Engine::Quaternion::identity();
    if (_userInfo != nullptr && _userInfo->Head() != nullptr) {
        // The head is brought into the user's space because the icon position it is subtracted
        // from is used as a local position.
        const Engine::Vector3 head = Verrin::Common::TransformUtil::InverseTransformPoint(
            _userInfo->Transform(), _userInfo->Head()->Transform().position());
        iconRotation = Engine::Quaternion::LookRotation(iconPosition - head);
    }
    for (Engine::SpriteRenderer* icon : {_menuIconBackgroundRenderer.Get(), _menuIconRenderer.Get()})
        if (icon != nullptr) icon->transform().SetLocalPositionAndRotation(iconPosition, iconRotation);

    // 4. The pinch, with hysteresis.
    const float pinchDistance = Verrin::Gestures::VariableExtensions::GetValue(*_pinchDistanceVariable, *_userHistory);
    // Passing the current state lets the limit differ between starting and ending a pinch.
    const bool pinching = pinchDistance < _pinchDistanceThreshold.Get(_isPinching);
    if (pinching != _isPinching) {
        if (_activatedFlag) {
            // After firing, only a release counts: it re-arms the gesture.
            if (!pinching) {
                _activatedFlag = false;
                if (_isPinching) {
                    _isPinching = false;
                    SetGestureActive(false);
                }
            }
        } else {
            _isPinching = pinching;
            // The fill starts on the change to pinching, so a pinch that began outside the pose
            // has to be released and made again in it.
            if (pinching && _isInPose)
                SetGestureActive(true);
            else if (!pinching)
                SetGestureActive(false);
        }
    }

    // 5. Filling the icon, and firing when it is full.
    if (!_gestureIsActive) return;
    // The fill is drawn before the timer moves. With a duration of 1 s and frames of 0.25 s the
    // icon shows 0, 0.25, 0.5 and 0.75, and that fourth frame fires.
    if (Engine::SpriteRenderer* icon = _menuIconRenderer.Get())
        if (Engine::Material* material = icon->material()) material->SetFloat(FillAmountNameID(), _timer / _duration);
    if (_timer < _duration) _timer += Engine::Time::unscaledDeltaTime();
    if (_timer >= _duration) {
        SetGestureActive(false);
        _isInPose = false;
        HideIcons();
        // _isPinching is still true here, so the release shows up in step 4 as a change and clears
        // this flag. Until then step 2 ignores the pose.
        _activatedFlag = true;
        EntityEvents::Invoke(Verrin::Menu::ToggleMenuEvent{});
    }
}

} // namespace Snippets
