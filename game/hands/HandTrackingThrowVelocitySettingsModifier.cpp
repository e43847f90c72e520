/*
 * Reduces the tracking level of one hand to an on/off state and announces only real changes of it.
 * Initialize subscribes and then calls the handler once itself, so a hand that is already tracked
 * counts from the start.
 */
#include "game/hands/HandTrackingThrowVelocitySettingsModifier.h"

namespace WildWeave {

using Verrin::Input::HandTrackingLevelChangedHandler;

void HandTrackingThrowVelocitySettingsModifier::Initialize() {
    if (_handTrackingInput == nullptr) return;
    // Keeps the object actually subscribed to, so Dispose detaches from that one even if
    // SetHandTrackingInput has been called since.
    _subscribed = _handTrackingInput;
    _subscribed->SubscribeTrackingLevelChangedEvent(
        HandTrackingLevelChangedHandler::From<&HandTrackingThrowVelocitySettingsModifier::OnTrackingLevelChanged>(this));
    OnTrackingLevelChanged(_inputSource, _subscribed->GetTrackingLevel(_inputSource));
}

void HandTrackingThrowVelocitySettingsModifier::Dispose() {
    if (_subscribed == nullptr) return;
    _subscribed->UnsubscribeTrackingLevelChangedEvent(
        HandTrackingLevelChangedHandler::From<&HandTrackingThrowVelocitySettingsModifier::OnTrackingLevelChanged>(this));
    _subscribed.reset();
}

void HandTrackingThrowVelocitySettingsModifier::OnTrackingLevelChanged(Verrin::Input::InputSource source,
                                                                       Verrin::Input::HandTrackingLevel level) {
    if (source != _inputSource) return;
    const bool active = level != Verrin::Input::HandTrackingLevel::None;
    // A move between two levels other than None ends here, without an event.
    if (active == _isActive) return;
    // Set before the event, so a listener that calls Modify at once gets the new state.
    _isActive = active;
    _dirtiedEvent.Invoke(*this);
}

} // namespace WildWeave
