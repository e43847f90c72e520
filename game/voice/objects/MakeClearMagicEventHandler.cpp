/*
 * Turns one spoken command into two events without a target. OnEnable subscribes, and
 * StopListening ends that from both OnDisable and the destructor.
 */
#include "game/voice/objects/MakeClearMagicEventHandler.h"

#include "game/magic/ClearMagicEvent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;

void MakeClearMagicEventHandler::OnEnable() { EntityEvents::SubscribeTo<&MakeClearMagicEventHandler::OnClearMagic>(this, Order); }

void MakeClearMagicEventHandler::StopListening() {
    EntityEvents::UnsubscribeFrom<&MakeClearMagicEventHandler::OnClearMagic>(this);
}

void MakeClearMagicEventHandler::OnClearMagic(MakeClearMagicVoiceEvent&) {
    ::WildWeave::ClearMagicEvent clear{true};
    // The clearing is raised before the success, so the command is reported only once its event
    // has gone out.
    EntityEvents::Invoke(clear, Entity::Null, Entity::Null);
    EntityEvents::Invoke(SuccessfulVoiceEvent{});
}

} // namespace Verrin::WildWeave::Voice
