/*
 * Two listeners share one remembered command: the first stores it once a voice event has been
 * delivered, the second raises it again on the entity of an and-this.
 */
#include "game/voice/conversation/AndThisVoiceEventHandler.h"

#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;
using ::Verrin::Entities::Events::EntityEvents;

void AndThisVoiceEventHandler::OnEnable() {
    EntityEvents::SubscribeTo<&AndThisVoiceEventHandler::OnVoiceEventInvoked>(this, Order);
    EntityEvents::Implement<&AndThisVoiceEventHandler::OnAndThis>(this, Order);
}

// Reached from OnDisable and again from the destructor, so it also runs when the listeners are
// already gone or were never added.
void AndThisVoiceEventHandler::StopListening() {
    EntityEvents::UnsubscribeFrom<&AndThisVoiceEventHandler::OnVoiceEventInvoked>(this);
    EntityEvents::Unimplement<&AndThisVoiceEventHandler::OnAndThis>(this);
}

void AndThisVoiceEventHandler::OnVoiceEventInvoked(VoiceEventInvokedEvent& entityEvent, Entity target) {
    const ::Verrin::Entities::BoxedValue& voiceEvent = entityEvent.VoiceEvent;
    if (target.IsNull() || !voiceEvent.HasValue()) return;
    // A stored and-this would make OnAndThis raise an and-this from within itself, over and over;
    // the other follow-ups would push out the command they refer to.
    if (voiceEvent.Is<AndThisVoiceEvent>() || voiceEvent.Is<WhatAboutThisVoiceEvent>() || voiceEvent.Is<ThisVoiceEvent>())
        return;
    _prevTargetedVoiceEvent = voiceEvent;
}

void AndThisVoiceEventHandler::OnAndThis(AndThisVoiceEvent&, Entity target, Entity source) {
    if (target.IsNull() || !_prevTargetedVoiceEvent.HasValue()) return;
    // Copied first: the replayed command's own listeners may run a follow-up that changes the field.
    const ::Verrin::Entities::BoxedValue command = _prevTargetedVoiceEvent;
    // The result is not used, so the and-this counts as handled even if nothing took the replay.
    EntityEventsNonGeneric::TryInvoke(command, target, source);
    EntityEvents::ConsumeEvent();
}

} // namespace Verrin::WildWeave::Voice
