/*
 * Lets one listener note the kind of the latest sentence and another turn a what-about-this into
 * the matching question. The note is read while the what-about-this is being handled and
 * overwritten once that sentence is itself announced, so the After band of the first listener is
 * essential.
 */
#include "game/voice/conversation/WhatAboutThisVoiceEventHandler.h"

#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
namespace Character = ::Verrin::WildWeave::Voice::Intents::Character;

void WhatAboutThisVoiceEventHandler::OnEnable() {
    EntityEvents::SubscribeTo<&WhatAboutThisVoiceEventHandler::OnUserUtteredIntent>(this, IntentOrder);
    EntityEvents::Implement<&WhatAboutThisVoiceEventHandler::OnWhatAboutThis>(this, VoiceEventOrder);
}

void WhatAboutThisVoiceEventHandler::StopListening() {
    EntityEvents::UnsubscribeFrom<&WhatAboutThisVoiceEventHandler::OnUserUtteredIntent>(this);
    EntityEvents::Unimplement<&WhatAboutThisVoiceEventHandler::OnWhatAboutThis>(this);
}

void WhatAboutThisVoiceEventHandler::OnUserUtteredIntent(UserUtteredIntentEvent& entityEvent) {
    const ::Verrin::Intents::Intent* intent = entityEvent.Intent.get();
    // A dynamic_cast of a null pointer gives null, so a sentence without an intent falls through
    // to None with no check of its own.
    if (dynamic_cast<const Character::WhatIsThisIntent*>(intent) != nullptr)
        _lastEventType = EventType::WhatIsThis;
    else if (dynamic_cast<const Character::WhatCanThisDoIntent*>(intent) != nullptr)
        _lastEventType = EventType::WhatIsThisFor;
    else
        _lastEventType = EventType::None;
}

void WhatAboutThisVoiceEventHandler::OnWhatAboutThis(WhatAboutThisVoiceEvent&, Entity target, Entity source) {
    switch (_lastEventType) {
        case EventType::None:
            // Returns instead of breaking, which skips ConsumeEvent and leaves the event to later
            // listeners.
            return;
        case EventType::WhatIsThisFor:
            // Raising the question does not itself pass through OnUserUtteredIntent, so the noted
            // kind stays as it is until a sentence is announced.
            EntityEvents::Invoke(WhatCanThisDoVoiceEvent{}, target, source);
            break;
        case EventType::WhatIsThis:
            EntityEvents::Invoke(WhatIsThisVoiceEvent{}, target, source);
            break;
    }
    EntityEvents::ConsumeEvent();
}

} // namespace Verrin::WildWeave::Voice
