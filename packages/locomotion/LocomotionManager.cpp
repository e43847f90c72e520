/*
 * Keeps the active mode object in step with the save record, hand tracking and virtual-reality
 * state, and moves the rig on request. Injection has to come before OnEnable, which subscribes to
 * the services present and makes the first choice. Each later event runs SetLocomotion again,
 * which asks GetLocomotionToUse for a name and switches the entries' objects to suit. SetPosition
 * stands apart from that choice and touches the current mode only to reset it.
 */
#include "packages/locomotion/LocomotionManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Transform.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::Locomotion {

using Input::HandTrackingLevel;
using Input::InputSource;

void LocomotionManager::InjectMembers(Engine::DI::Injector& in) {
    WW_ASSERT_MAIN_THREAD("LocomotionManager::InjectMembers");
    in(_locomotionSaveData);
    in(_userInfo);
    in(_handTrackingData);
}

// The value is kept even with no current mode; SetLocomotion hands it on once there is one.
void LocomotionManager::SetGlobalSpeedMultiplier(float value) {
    WW_ASSERT_MAIN_THREAD("LocomotionManager::SetGlobalSpeedMultiplier");
    _globalSpeedMultiplier = value;
    if (ILocomotion* current = CurrentLocomotion()) current->SetGlobalSpeedMultiplier(value);
}

// Telepath is the answer until a first match. The name is a copy, so it outlives the component,
// and CurrentLocomotion can be null while this still names a mode.
LocomotionName LocomotionManager::CurrentLocomotionName() const {
    WW_ASSERT_MAIN_THREAD("LocomotionManager::CurrentLocomotionName");
    return _currentLocomotion.matched ? _currentLocomotion.type._name : LocomotionName::Telepath;
}

ILocomotion* LocomotionManager::CurrentLocomotion() const {
    WW_ASSERT_MAIN_THREAD("LocomotionManager::CurrentLocomotion");
    return _currentLocomotion.instance.Get();
}

LocomotionName LocomotionManager::GetLocomotionToUse() const {
    WW_ASSERT_MAIN_THREAD("LocomotionManager::GetLocomotionToUse");
    const Scene::User::UserRigManager* rigManager = Scene::User::UserRigManager::Instance();
    if (rigManager == nullptr || !rigManager->VRModeActive()) return LocomotionName::None;
    if (!_locomotionSaveData) return LocomotionName::None;
    const LocomotionName controllerMode = _locomotionSaveData->CurrentLocomotion();
    // Only the left hand is asked. A missing tracking service counts as untracked, which leaves
    // the controller mode in charge.
    const HandTrackingLevel level =
        _handTrackingData ? _handTrackingData->GetTrackingLevel(InputSource::LeftHand) : HandTrackingLevel::None;
    if (level == HandTrackingLevel::None) return controllerMode;
    LocomotionName handMode = _locomotionSaveData->CurrentHandLocomotion();
    // None as hand mode means "same as the controller". It is replaced before the check for smooth
    // modes, so an inherited one is caught too: controller SmoothMovementHead with hand None gives
    // Telepath while the hand is tracked.
    if (handMode == LocomotionName::None) handMode = controllerMode;
    // Smooth stick movement needs controllers.
    if (handMode == LocomotionName::SmoothMovementController || handMode == LocomotionName::SmoothMovementHead)
        return LocomotionName::Telepath;
    return handMode;
}

void LocomotionManager::SetLocomotion() {
    const LocomotionName name = GetLocomotionToUse();
    for (const Locomotion& entry : _locomotions) {
        Engine::SceneObject* object = entry._reference.Get();
        if (entry._name == name) {
            // An entry whose object is gone cannot become current, but a later entry of the same
            // name still can. If several match, all are switched on and the last becomes current.
            if (object == nullptr) continue;
            object->SetActive(true);
            ILocomotion* instance = object->GetComponent<ILocomotion>();
            _currentLocomotion.matched = true;
            _currentLocomotion.type = entry;
            _currentLocomotion.instance = instance;
        } else if (object != nullptr) {
            object->SetActive(false);
        }
    }
    // SetGlobalSpeedMultiplier reaches only the mode current at the time, so a newly chosen one
    // may hold an outdated factor.
    if (ILocomotion* current = CurrentLocomotion()) current->SetGlobalSpeedMultiplier(_globalSpeedMultiplier);
}

void LocomotionManager::OnEnable() {
    if (!_subscribed) {
        if (_locomotionSaveData) {
            _locomotionSaveData->SubscribeLocomotionChangedEvent(
                LocomotionEventHandler::From<&LocomotionManager::OnLocomotionChanged>(this));
            _locomotionSaveData->SubscribeHandLocomotionChangedEvent(
                LocomotionEventHandler::From<&LocomotionManager::OnLocomotionChanged>(this));
        }
        if (_handTrackingData)
            _handTrackingData->SubscribeTrackingLevelChangedEvent(
                Input::HandTrackingLevelChangedHandler::From<&LocomotionManager::OnTrackingLevelChanged>(this));
        _subscribed = true;
    }
    // Outside the guard on purpose: changes made while disabled raised no call here, so the choice
    // is made afresh on every enable.
    SetLocomotion();
}

// Only the subscriptions end; the mode objects and the current mode stay as they are.
void LocomotionManager::OnDisable() {
    if (!_subscribed) return;
    if (_locomotionSaveData) {
        _locomotionSaveData->UnsubscribeLocomotionChangedEvent(
            LocomotionEventHandler::From<&LocomotionManager::OnLocomotionChanged>(this));
        _locomotionSaveData->UnsubscribeHandLocomotionChangedEvent(
            LocomotionEventHandler::From<&LocomotionManager::OnLocomotionChanged>(this));
    }
    if (_handTrackingData)
        _handTrackingData->UnsubscribeTrackingLevelChangedEvent(
            Input::HandTrackingLevelChangedHandler::From<&LocomotionManager::OnTrackingLevelChanged>(this));
    _subscribed = false;
}

void LocomotionManager::SetPosition(Engine::Vector3 position, Engine::Quaternion rotation) {
    WW_ASSERT_MAIN_THREAD("LocomotionManager::SetPosition");
    Engine::SceneObject* root = _userInfo ? _userInfo->GameObject() : nullptr;
    Engine::Transform* playSpace = root != nullptr ? root->transform().parent() : nullptr;
    Engine::Transform* height = playSpace != nullptr ? playSpace->parent() : nullptr;
    const Scene::User::IUserHead* head = _userInfo ? _userInfo->Head() : nullptr;
    if (height == nullptr || playSpace->childCount() == 0 || head == nullptr || head->Transform().IsNull()) {
        Engine::Log::Error("The rig cannot be repositioned: it needs a loaded user whose root has a play-space "
                           "parent under a height parent.",
                           &sceneObject());
        return;
    }
    Engine::Transform& turned = playSpace->GetChild(0);

    // Clears the offset of an earlier call, which would otherwise be counted as part of the head's
    // own offset below.
    playSpace->SetLocalPosition(Engine::Vector3::zero());
    // The turn still missing between head and target, brought into 0 to 360. A head at yaw 90 and
    // a target at 30 give -60; fmod keeps the sign, so 360 is added to make 300.
    float yaw = (rotation * Engine::Quaternion::Inverse(head->Transform().rotation())).eulerAngles().y;
    yaw = std::fmod(yaw, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    turned.SetRotation(turned.rotation() * Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::up()));
    // Read after the turn, because turning swings a head that stands away from the pivot.
    const Engine::Vector3 headPosition = head->Transform().position();
    height->SetLocalPosition({0.0f, position.y, 0.0f});
    // Set in world space after the height parent has moved, as that move carries the play space
    // along. With the play space at x 0 and the head at 0.3, a target of 2 puts it at 1.7 and the
    // head at 2. The head's own height is not subtracted: position.y is the floor.
    playSpace->SetPosition({position.x - headPosition.x, position.y, position.z - headPosition.z});
    // Movement in progress was aimed from the old place; it is dropped before the handlers hear of
    // the new one.
    if (ILocomotion* current = CurrentLocomotion()) current->Reset();
    SetPositionEvent.Invoke(position, rotation);
}

} // namespace Verrin::Locomotion
