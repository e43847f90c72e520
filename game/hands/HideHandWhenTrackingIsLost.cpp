/*
 * Decides afresh on every LateUpdate whether the hand can be shown and sets or withdraws its own
 * hide request to match, keeping no state between frames.
 */
#include "game/hands/HideHandWhenTrackingIsLost.h"

#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/input/actions/InputActionIds.h"

namespace WildWeave {

using Verrin::Input::HandTrackingLevel;

void HideHandWhenTrackingIsLost::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_handEntity);
    in.Optional(_inputSource);
    in.Optional(_poseAction, Engine::DI::BindingId(Verrin::Input::InputActionIds::RawPose));
    in.Optional(_handTrackingInput);
}

bool HideHandWhenTrackingIsLost::IsVisible() const {
    const HandTrackingLevel level =
        _handTrackingInput != nullptr ? _handTrackingInput->GetTrackingLevel(_inputSource) : HandTrackingLevel::None;
    // Any level but None settles it here: with the default minimum of High, a lower level hides
    // the hand without asking the pose action.
    if (level != HandTrackingLevel::None) return level >= _minimumHandTrackingLevel;
    // Without a pose action, a hand at level None is hidden.
    return _poseAction != nullptr && _poseAction->IsTracked(_inputSource);
}

void HideHandWhenTrackingIsLost::LateUpdate() { _handEntity.WantToSet<IsHiddenComponent>(this, !IsVisible()); }

} // namespace WildWeave
