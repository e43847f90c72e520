#pragma once
// Grabbing with tracked hands. While the hand is tracked (level not None) this component feeds the
// grab handler's inputs in place of the grab button: the runtime's grab gesture holds with the palm
// trigger; a pinch of the thumb against the other fingers holds with a small finger trigger that
// follows the pinch point (a pinch that closes into a fist within half a second becomes a palm grab);
// fingers closing around an object switch off the hand's collisions with it so they do not push it
// away (they come back 0.3 s after the fingers let go). Losing tracking while holding throws the
// object when the hand was fast, otherwise hides it until tracking returns; a hidden object is shown
// again on every way out of the lost state (tracking regained, a switch to controllers, disabling or
// destroying the component). Triggers, the grab handler
// and the hand colliders destroyed meanwhile are done without.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector4.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/IHandColliders.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class Collider;
class SceneObject;
} // namespace Engine

namespace WildWeave {

class HandTrackingGrabbing : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float ReenableCollisionDelay = 0.3f;

    HandTrackingGrabbing();
    ~HandTrackingGrabbing() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data; set before the object wakes.
    void SetFingerTrigger(Engine::SphereCollider* trigger) { _fingerTrigger = trigger; }
    void SetPalmTrigger(Engine::SphereCollider* trigger) { _palmTrigger = trigger; }
    void SetPinchGrabDistanceRange(Verrin::Common::Range range) { _pinchGrabDistanceRange = range; }
    void SetPinchGrabTriggerRadius(float radius) { _pinchGrabTriggerRadius = radius; }
    void SetFingerGrabDetectionRadius(float radius) { _fingerGrabDetectionRadius = radius; }
    void SetMinimumTrackingLossThrowVelocity(float speed) { _minimumTrackingLossThrowVelocity = speed; }
    void SetMinimumHandTrackingLevel(Verrin::Input::HandTrackingLevel level) { _minimumHandTrackingLevel = level; }
    // Normally injected.
    void SetInputSource(Verrin::Input::InputSource source) { _inputSource = source; }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }
    void SetGrabHandler(Verrin::Interaction::Handlers::UserGrabHandler* handler) { _grabHandler = handler; }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    void SetHandColliders(const std::shared_ptr<Verrin::Interaction::Hand::IHandColliders>& colliders) {
        _handColliders = colliders;
    }
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }
    void SetGrabAction(std::shared_ptr<Verrin::Input::IInputAction_Boolean> action) { _grabAction = std::move(action); }

    bool IsActive() const noexcept { return _isActive; }
    bool IsPinchGrabbing() const noexcept { return _isPinchGrabbing; }
    bool IsTrackingLost() const noexcept { return _isTrackingLost; }
    Engine::SceneObject* IgnoredGrabCandidate() const { return _ignoredGrabCandidate.Get(); }
    Engine::SceneObject* DisabledObject() const { return _disabledObject.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnTrackingLevelChanged(Verrin::Input::InputSource source, Verrin::Input::HandTrackingLevel level);
    void SetActiveState(bool active);
    void ShowDisabledObject();
    void OnGrabDown(Verrin::Input::IInputAction_Boolean& action, Verrin::Input::InputSource source);
    void OnGrabUp(Verrin::Input::IInputAction_Boolean& action, Verrin::Input::InputSource source);

    void DetectPinch(const Verrin::Input::HandTrackingDataReadOnly& data);
    void StartPinchGrab();
    void StopPinchGrab();
    void CheckGrabbingPose(const Verrin::Input::HandTrackingDataReadOnly& data);
    Engine::SceneObject* BestFingerCandidate() const;
    bool PadTouches(Engine::Vector3 worldPad) const;
    Engine::Vector3 ToWorld(const Verrin::Input::HandTrackingDataReadOnly& data, Engine::Vector3 handPoint) const;

    void SetIgnoreCollisions(Engine::SceneObject& object, bool ignore);
    void ScheduleCollisionComeback(Engine::SceneObject& object);
    void CancelCollisionComeback(Engine::SceneObject& object);

    // Editor data.
    Engine::Handle<Engine::SphereCollider> _fingerTrigger;
    Engine::Handle<Engine::SphereCollider> _palmTrigger;
    Engine::Handle<Verrin::Interaction::Handlers::BasicGrabTrigger> _fingerGrabTrigger;
    Engine::Handle<Verrin::Interaction::Handlers::GrabTrigger> _palmGrabTrigger;
    float _pinchGrabTriggerRadius = 0.01f;
    Verrin::Common::Range _pinchGrabDistanceRange{0.015f, 0.03f};
    float _fingerGrabDetectionRadius = 0.01f;
    float _minimumTrackingLossThrowVelocity = 1.6f;
    float _maxTimeForPinchFistGrabResolution = 0.5f;
    Verrin::Input::HandTrackingLevel _minimumHandTrackingLevel = Verrin::Input::HandTrackingLevel::High;

    // From the container.
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    Engine::Handle<Verrin::Interaction::Handlers::UserGrabHandler> _grabHandler;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Ref<Verrin::Interaction::Hand::IHandColliders> _handColliders;
    Verrin::Entities::Entity _handEntity;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;

    // Each trigger's centre (x, y, z) and radius (w) as made in the editor.
    Engine::Vector4 _prevFingerTriggerPose;
    Engine::Vector4 _prevPalmTriggerPose;

    bool _isActive = false;
    bool _isPinchGrabbing = false;
    bool _isTrackingLost = false;
    float _timeSincePinch = 0.0f;
    Engine::Handle<Engine::SceneObject> _ignoredGrabCandidate;
    Engine::Handle<Engine::SceneObject> _disabledObject;
    // Keyed by the object each timer was made for, dead or alive.
    std::unordered_map<Engine::Handle<Engine::SceneObject>, Verrin::Common::DelayedInvoke, Engine::HandleIdentityHash,
                       Engine::HandleIdentityEqual>
        _reenableTimers;
    // What OnEnable subscribed to.
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _subscribedTracking;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _subscribedGrab;
    Verrin::Input::InputSource _subscribedSource = Verrin::Input::InputSource::None;

    // frame-local: filled and cleared within one call.
    std::vector<Engine::Collider*> _colliders; // frame-local: filled and cleared within one call
};

} // namespace WildWeave
