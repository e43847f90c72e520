/*
 * Polls the held magic's eaten flag each frame and keeps the time it was first seen as both timer
 * and armed mark. Expiry in Update and the clear event both finish in EndPower. It resets the flag
 * and the time together: with the flag left set, the next Update would arm the power again.
 */
#include "game/tower-spells/ScreamTriggerActivator.h"

#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;

ScreamTriggerActivator::~ScreamTriggerActivator() { OnDisable(); }

void ScreamTriggerActivator::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&ScreamTriggerActivator::OnClearMagic>(this, 0);
}

void ScreamTriggerActivator::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&ScreamTriggerActivator::OnClearMagic>(this);
}

void ScreamTriggerActivator::Update() {
    if (_userInfo == nullptr || _userInfo->Head() == nullptr || !_userInfo->IsVR()) return;
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr || !wildWeave->HasEatenParticles()) return;
    const float now = Verrin::Common::VerrinTime::unscaledTime();
    // Later frames keep the first time, so with a limit of 2 a power armed at 10 ends on the first
    // frame past 12.
    if (_timeOfLastEatenParticles == 0.0f) _timeOfLastEatenParticles = now;
    if (now - _timeOfLastEatenParticles > _maxActiveDuration) EndPower();
}

void ScreamTriggerActivator::OnClearMagic(ClearMagicEvent&) { EndPower(); }

void ScreamTriggerActivator::EndPower() {
    if (WildWeaveBehavior* wildWeave = _wildWeave.Get()) wildWeave->SetHasEatenParticles(false);
    _timeOfLastEatenParticles = 0.0f;
}

} // namespace WildWeave
