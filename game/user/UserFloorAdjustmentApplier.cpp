/*
 * Three events, the user's load, a height change and a rig placement, all end in Apply, which
 * writes the height to the user root. Load and placement carry no height, so their handlers read
 * the current one from the floor adjustment. OnDisable takes off what OnEnable put on, and both do
 * nothing when the user or the floor adjustment is missing.
 */
#include "game/user/UserFloorAdjustmentApplier.h"

#include "engine/core/MainThread.h"

namespace Verrin::WildWeave::User {

using HeightHandler = Locomotion::FloorAdjustmentHeightEventHandler;

void UserFloorAdjustmentApplier::OnEnable() {
    if (_userInfo == nullptr || _floorAdjustment == nullptr) return;
    _userInfo->SubscribeLoadedEvent(Engine::Action::From<&UserFloorAdjustmentApplier::OnLoaded>(this));
    _floorAdjustment->SubscribeHeightChangedEvent(HeightHandler::From<&UserFloorAdjustmentApplier::Apply>(this));
    if (_locomotionManager != nullptr)
        _locomotionManager->SubscribeSetPositionEvent(
            Locomotion::SetPositionEventHandler::From<&UserFloorAdjustmentApplier::OnSetPosition>(this));
    // A user already loaded at this point gets the height at once instead of waiting for the next
    // event.
    if (_userInfo->IsLoaded()) Apply(_floorAdjustment->Height());
}

void UserFloorAdjustmentApplier::OnDisable() {
    if (_userInfo == nullptr || _floorAdjustment == nullptr) return;
    _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&UserFloorAdjustmentApplier::OnLoaded>(this));
    _floorAdjustment->UnsubscribeHeightChangedEvent(HeightHandler::From<&UserFloorAdjustmentApplier::Apply>(this));
    if (_locomotionManager != nullptr)
        _locomotionManager->UnsubscribeSetPositionEvent(
            Locomotion::SetPositionEventHandler::From<&UserFloorAdjustmentApplier::OnSetPosition>(this));
}

void UserFloorAdjustmentApplier::OnLoaded() { Apply(_floorAdjustment->Height()); }

void UserFloorAdjustmentApplier::OnSetPosition(Engine::Vector3, Engine::Quaternion) { Apply(_floorAdjustment->Height()); }

void UserFloorAdjustmentApplier::Apply(float height) {
    WW_ASSERT_MAIN_THREAD("UserFloorAdjustmentApplier::Apply");
    Common::ITransform& root = _userInfo->Transform();
    const Engine::Vector3 local = root.localPosition();
    // Only y is replaced: local (1, 0.2, 3) with height 0.5 becomes (1, 0.5, 3).
    root.SetLocalPosition(Engine::Vector3(local.x, height, local.z));
}

} // namespace Verrin::WildWeave::User
