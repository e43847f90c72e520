/*
 * Relays a spoken gather as a power event while enabled; the _listening flag pairs one
 * subscription with one removal, so a repeated enable or disable changes nothing.
 */
#include "game/magic/voice/GatherMagicHandler.h"

#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;

// The subscription is bound to this object, so it has to end before the object does.
GatherMagicHandler::~GatherMagicHandler() { OnDisable(); }

void GatherMagicHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&GatherMagicHandler::OnGatherMagic>(this, 0);
}

void GatherMagicHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&GatherMagicHandler::OnGatherMagic>(this);
}

void GatherMagicHandler::OnGatherMagic(Verrin::WildWeave::Voice::GatherMagicVoiceEvent& voiceEvent) {
    if (EntityEvents::WasImplemented(voiceEvent)) return;
    EntityEvents::Invoke(WWPowerVoiceEvent(WildWeavePower::Gather));
}

} // namespace WildWeave
