/*
 * Translates a spoken menu command into the menu's own option event, then reports the command as
 * carried out.
 */
#include "game/voice/conversation/MenuVoiceEventHandler.h"

#include "game/menu/MenuOptionEvent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEvents;

void MenuVoiceEventHandler::OnEnable() { EntityEvents::SubscribeTo<&MenuVoiceEventHandler::OnMenuVoiceEvent>(this, Order); }

void MenuVoiceEventHandler::StopListening() { EntityEvents::UnsubscribeFrom<&MenuVoiceEventHandler::OnMenuVoiceEvent>(this); }

void MenuVoiceEventHandler::OnMenuVoiceEvent(MenuVoiceEvent& entityEvent) {
    EntityEvents::Invoke(::Verrin::Menu::MenuOptionEvent{entityEvent.Option});
    // Reported whether or not a listener acted on the option; the argument only selects the
    // template and its content is not read.
    SuccessfulVoiceEventExtensions::Successful(entityEvent);
}

} // namespace Verrin::WildWeave::Voice
