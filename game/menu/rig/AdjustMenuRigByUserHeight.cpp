/*
 * Places its object at the current floor height on enable, then lets the height event drive the
 * same handler until disable.
 */
#include "game/menu/rig/AdjustMenuRigByUserHeight.h"

#include "engine/scene/Transform.h"

namespace Verrin::Menu {

using Handler = Locomotion::FloorAdjustmentHeightEventHandler;

void AdjustMenuRigByUserHeight::OnEnable() {
    if (_floorAdjustment == nullptr) return;
    // Positions the rig before any event arrives: a height of 0.2 gives (0, 0.2, 0).
    OnHeightChanged(_floorAdjustment->Height());
    _floorAdjustment->SubscribeHeightChangedEvent(Handler::From<&AdjustMenuRigByUserHeight::OnHeightChanged>(this));
}

void AdjustMenuRigByUserHeight::OnDisable() {
    if (_floorAdjustment == nullptr) return;
    _floorAdjustment->UnsubscribeHeightChangedEvent(Handler::From<&AdjustMenuRigByUserHeight::OnHeightChanged>(this));
}

void AdjustMenuRigByUserHeight::OnHeightChanged(float height) { transform().SetLocalPosition({0.0f, height, 0.0f}); }

} // namespace Verrin::Menu
