/*
 * Passes presses and releases of the teleport action to the locomotion mode on the same object. A
 * press places a controller transform at the teleport pose and starts the mode with it, Update
 * keeps that transform following the pose while the action is held, and a release stops the mode.
 * Left and right have a transform each, parented to the user so that poses count relative to the
 * user's root.
 */
#include "game/snippets/locomotion/LocomotionInputHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/input/actions/InputActionIds.h"

namespace Snippets {

using Verrin::Input::InputSource;

LocomotionInputHandler::LocomotionInputHandler() : _leftTransform(nullptr), _rightTransform(nullptr) {
    static const bool registered = (Engine::ComponentTypes::Register<LocomotionInputHandler>(), true);
    (void)registered;
}

void LocomotionInputHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_teleportAction, Engine::DI::BindingId(Verrin::Input::InputActionIds::Teleport));
    in.Optional(_teleportPoseAction, Engine::DI::BindingId(Verrin::Input::InputActionIds::TeleportPose));
}

void LocomotionInputHandler::Awake() { _locomotion = sceneObject().GetComponent<Verrin::Locomotion::ILocomotion>(); }

void LocomotionInputHandler::OnEnable() {
    // Keeps the action that was subscribed to, so OnDisable unsubscribes from the same one even if
    // another is injected meanwhile.
    _subscribedAction = _teleportAction;
    if (!_subscribedAction) return;
    _subscribedAction->SubscribeOnDown(Verrin::Input::BooleanInputEventHandler::From<&LocomotionInputHandler::OnTeleportDown>(this));
    _subscribedAction->SubscribeOnUp(Verrin::Input::BooleanInputEventHandler::From<&LocomotionInputHandler::OnTeleportUp>(this));
}

void LocomotionInputHandler::OnDisable() {
    if (_subscribedAction) {
        // The handler is built again from the same method and object, which is how it matches the
        // one that was subscribed.
        _subscribedAction->UnsubscribeOnDown(Verrin::Input::BooleanInputEventHandler::From<&LocomotionInputHandler::OnTeleportDown>(this));
        _subscribedAction->UnsubscribeOnUp(Verrin::Input::BooleanInputEventHandler::From<&LocomotionInputHandler::OnTeleportUp>(this));
    }
    _subscribedAction.reset();
}

// Returns null while there is no loaded user; callers then skip the mode. The pointer refers to a
// member, so it stays valid as long as this component.
Verrin::Common::TransformParentChild* LocomotionInputHandler::ControllerOf(InputSource source) {
    Verrin::Scene::User::IUserInfo* user = _userInfo.Get();
    if (user == nullptr || !user->IsLoaded()) return nullptr;
    Verrin::Common::TransformParentChild& controller = source == InputSource::LeftHand ? _leftTransform : _rightTransform;
    // Parented afresh at each use, so a rig made again is followed.
    controller.SetParent(&user->Transform());
    return &controller;
}

// Leaves the transform where it was when the user or the pose action is missing.
void LocomotionInputHandler::UpdatePose() {
    Verrin::Common::TransformParentChild* controller = ControllerOf(_currentInputSource);
    if (controller == nullptr || !_teleportPoseAction) return;
    const Verrin::Common::PoseData pose = _teleportPoseAction->GetState(_currentInputSource);
    controller->SetLocalPosition(pose.Position);
    controller->SetLocalRotation(pose.Rotation);
}

void LocomotionInputHandler::OnTeleportDown(Verrin::Input::IInputAction_Boolean&, InputSource source) {
    _isLocomotionActive = true;
    _currentInputSource = source;
    // The pose is applied before the start, so the mode does not begin from where the controller
    // was left last time.
    UpdatePose();
    Verrin::Locomotion::ILocomotion* mode = _locomotion.Get();
    Verrin::Common::TransformParentChild* controller = ControllerOf(source);
    if (mode != nullptr && controller != nullptr) mode->StartLocomoting(*controller, source);
}

void LocomotionInputHandler::OnTeleportUp(Verrin::Input::IInputAction_Boolean&, InputSource source) {
    // Ends the following in Update. The pose is not read again here, so the mode stops with the
    // transform as last updated.
    _isLocomotionActive = false;
    Verrin::Locomotion::ILocomotion* mode = _locomotion.Get();
    Verrin::Common::TransformParentChild* controller = ControllerOf(source);
    if (mode != nullptr && controller != nullptr) mode->StopLocomoting(*controller, source);
}

void LocomotionInputHandler::Update() {
    if (_isLocomotionActive) UpdatePose();
}

} // namespace Snippets
