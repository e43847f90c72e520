/*
 * Collects the grab processors below this object once, in Start, and from then on only writes
 * multipliers into that list. Start sets both multipliers; after that the scale handler and the
 * size handler recompute from the current values. OnEnable and StopListening keep the two
 * subscriptions paired through _listening.
 */
#include "game/voice/player/GolemGrabStrengthHandler.h"

namespace Verrin::WildWeave::Voice {

using Interaction::Processors::ArticulationBodyGrabProcessor;

void GolemGrabStrengthHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Into(_sizeMultiplier);
    in(_userInfo);
}

void GolemGrabStrengthHandler::Start() {
    std::vector<ArticulationBodyGrabProcessor*> found;
    GetComponentsInChildren(found);
    _grabProcessors.clear();
    for (ArticulationBodyGrabProcessor* processor : found) _grabProcessors.emplace_back(processor);
    const float userScale = UserScale();
    SetGrabPower(userScale);
    SetSnapDistance(userScale);
}

void GolemGrabStrengthHandler::OnEnable() {
    // A repeated enable must not subscribe a second time, since StopListening removes each handler
    // once.
    if (_listening) return;
    _listening = true;
    if (_userInfo != nullptr)
        _userInfo->SubscribeScaleChangedEvent(
            Scene::User::ScaleChangedHandler::From<&GolemGrabStrengthHandler::OnUserScaleChanged>(this));
    _sizeMultiplier.SubscribeValueChangedEvent(
        ModifiableVars::Modifiable<float>::ValueChangedEventHandler::From<&GolemGrabStrengthHandler::OnSizeMultiplierChanged>(this));
}

void GolemGrabStrengthHandler::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (_userInfo != nullptr)
        _userInfo->UnsubscribeScaleChangedEvent(
            Scene::User::ScaleChangedHandler::From<&GolemGrabStrengthHandler::OnUserScaleChanged>(this));
    _sizeMultiplier.UnsubscribeValueChangedEvent(
        ModifiableVars::Modifiable<float>::ValueChangedEventHandler::From<&GolemGrabStrengthHandler::OnSizeMultiplierChanged>(this));
}

void GolemGrabStrengthHandler::OnUserScaleChanged(float scale) {
    SetGrabPower(scale);
    // The force takes the scale from the event, while the snap distance asks the user info again.
    SetSnapDistance(UserScale());
}

void GolemGrabStrengthHandler::OnSizeMultiplierChanged(ModifiableVars::Modifiable<float>&, const float&) {
    SetGrabPower(UserScale());
}

void GolemGrabStrengthHandler::SetGrabPower(float userScale) {
    // Scale 2 with a size multiplier of 1 gives 8; scale 0.5 with a multiplier of 4 gives 0.125 x
    // 4 = 0.5.
    const float power = userScale * userScale * userScale * _sizeMultiplier.Value();
    // The list is never refreshed, so a handle that no longer resolves is passed over.
    for (const auto& handle : _grabProcessors)
        if (ArticulationBodyGrabProcessor* processor = handle.Get()) processor->GrabForceMultiplier = power;
}

void GolemGrabStrengthHandler::SetSnapDistance(float userScale) {
    for (const auto& handle : _grabProcessors)
        if (ArticulationBodyGrabProcessor* processor = handle.Get()) processor->SnapDistanceMultiplier = userScale;
}

// Without a user info the scale counts as 1, which leaves the force equal to the size multiplier.
float GolemGrabStrengthHandler::UserScale() const { return _userInfo != nullptr ? _userInfo->Scale() : 1.0f; }

} // namespace Verrin::WildWeave::Voice
