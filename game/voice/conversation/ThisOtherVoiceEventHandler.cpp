/*
 * Rewrites a this-command as an and-this when its target was named with the configured specifier.
 */
#include "game/voice/conversation/ThisOtherVoiceEventHandler.h"

#include <algorithm>

#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/voice/PrevTargetLabelComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;

void ThisOtherVoiceEventHandler::OnEnable() { EntityEvents::SubscribeTo<&ThisOtherVoiceEventHandler::OnThis>(this, Order); }

void ThisOtherVoiceEventHandler::StopListening() { EntityEvents::UnsubscribeFrom<&ThisOtherVoiceEventHandler::OnThis>(this); }

void ThisOtherVoiceEventHandler::OnThis(ThisVoiceEvent&, Entity target) {
    if (target.IsNull()) return;
    ::Verrin::Voice::PrevTargetLabelComponent named;
    // The component may be absent and its list pointer null; both are ruled out before the list is
    // dereferenced below.
    if (!target.TryGet(named) || named.Specifiers == nullptr) return;
    if (std::ranges::find(*named.Specifiers, _otherSpecifier) == named.Specifiers->end()) return;
    // AndThisVoiceEventHandler does not store a ThisVoiceEvent, so the command it replays here is
    // still the one given before "this other one".
    EntityEvents::Invoke(AndThisVoiceEvent{}, target, Entity::Null);
}

} // namespace Verrin::WildWeave::Voice
