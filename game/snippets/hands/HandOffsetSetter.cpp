/*
 * Places the hand container in answer to two events, the user loading and a change of tracking
 * level. Both end in Apply, which chooses between the identity and the offset that PickOffset
 * stored, so the offset has to be picked before Apply runs. Enabling keeps the same order when the
 * user is already loaded.
 */
#include "game/snippets/hands/HandOffsetSetter.h"

#include "packages/scene/user/UserRigManager.h"

namespace Snippets {

using Verrin::Input::HandTrackingLevel;
using Verrin::Input::HandTrackingLevelChangedHandler;

void HandOffsetSetter::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_handTrackingInput);
    in.Optional(_userInfo);
}

void HandOffsetSetter::OnEnable() {
    if (_userInfo != nullptr) {
        if (_userInfo->IsLoaded())
            PickOffset();
        else
            _userInfo->SubscribeLoadedEvent(Engine::Action::From<&HandOffsetSetter::OnUserLoaded>(this));
    }
    if (_handTrackingInput != nullptr) {
        _handTrackingInput->SubscribeTrackingLevelChangedEvent(
            HandTrackingLevelChangedHandler::From<&HandOffsetSetter::OnTrackingLevelChanged>(this));
        // The level is read once here because the event reports changes, not the state at the time
        // of subscribing.
        Apply(_handTrackingInput->GetTrackingLevel(_inputSource));
    } else {
        Apply(HandTrackingLevel::None);
    }
}

void HandOffsetSetter::OnDisable() {
    if (_userInfo != nullptr) _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&HandOffsetSetter::OnUserLoaded>(this));
    if (_handTrackingInput != nullptr)
        _handTrackingInput->UnsubscribeTrackingLevelChangedEvent(
            HandTrackingLevelChangedHandler::From<&HandOffsetSetter::OnTrackingLevelChanged>(this));
}

void HandOffsetSetter::OnUserLoaded() {
    PickOffset();
    Apply(_handTrackingInput != nullptr ? _handTrackingInput->GetTrackingLevel(_inputSource) : HandTrackingLevel::None);
}

// The first entry for the current mode wins; without a match, an offset picked earlier stays in
// force. Without a rig manager the mode is None, which an entry left at its default mode matches.
void HandOffsetSetter::PickOffset() {
    const Verrin::Scene::User::UserRigManager* rigManager = Verrin::Scene::User::UserRigManager::Instance();
    const Verrin::Scene::User::DisplayMode mode =
        rigManager != nullptr ? rigManager->DisplayMode() : Verrin::Scene::User::DisplayMode::None;
    for (const DisplayModeOffset& offset : _displayModeOffsets) {
        if (offset.DisplayMode != mode) continue;
        if (Engine::Transform* container = _handContainer.Get())
            container->SetLocalPositionAndRotation(offset.Position, offset.Rotation);
        // Stored even when the container is missing, so that a later Apply can use it once there
        // is one.
        _handContainerControllerOffset = Engine::Pose(offset.Position, offset.Rotation);
        _hasControllerOffset = true;
        return;
    }
}

void HandOffsetSetter::Apply(HandTrackingLevel level) {
    Engine::Transform* container = _handContainer.Get();
    if (container == nullptr) return;
    if (level != HandTrackingLevel::None)
        container->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
    else if (_hasControllerOffset)
        container->SetLocalPositionAndRotation(_handContainerControllerOffset.position,
                                               _handContainerControllerOffset.rotation);
}

// The source is compared because this component moves the container of one hand.
void HandOffsetSetter::OnTrackingLevelChanged(Verrin::Input::InputSource inputSource, HandTrackingLevel level) {
    if (inputSource == _inputSource) Apply(level);
}

} // namespace Snippets
