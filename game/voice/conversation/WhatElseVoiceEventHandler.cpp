/*
 * Raises a stored question again: the handler reads LastEvent from its own entity, checks its age,
 * and passes the boxed event to the non-generic dispatch because its type is known only at run
 * time.
 */
#include "game/voice/conversation/WhatElseVoiceEventHandler.h"

#include "engine/scene/Time.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;

void WhatElseVoiceEventHandler::OnEnable() { EntityEvents::SubscribeTo<&WhatElseVoiceEventHandler::OnWhatElse>(this, Order); }

void WhatElseVoiceEventHandler::StopListening() { EntityEvents::UnsubscribeFrom<&WhatElseVoiceEventHandler::OnWhatElse>(this); }

void WhatElseVoiceEventHandler::OnWhatElse(WhatElseVoiceEvent&) {
    if (_entity.IsNull()) return;
    WhatElseVoiceEvent::LastEvent last;
    // A missing component and a component with an empty box both end here.
    if (!_entity.TryGet(last) || !last.VoiceEvent.HasValue()) return;
    const double age = static_cast<double>(Engine::Time::timeSinceLevelLoad()) - last.Timestamp;
    // The limit itself still counts: with 20, an age of 20.0 is answered and 20.25 is not.
    if (age > static_cast<double>(_maxTimeSinceEvent)) return;
    EntityEventsNonGeneric::TryInvoke(last.VoiceEvent, last.Target, ::Verrin::Entities::Entity::Null);
}

} // namespace Verrin::WildWeave::Voice
