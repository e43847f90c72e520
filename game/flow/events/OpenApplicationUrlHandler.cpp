/*
 * Answers a request to open a link in two steps: it announces the switch to an external
 * application at once and opens the address on the next update, which leaves listeners time to
 * react in between.
 */
#include "game/flow/events/OpenApplicationUrlHandler.h"

#include <string>

#include "engine/platform/UrlOpener.h"
#include "game/concepts/events/ExternalApplicationOpenedEvent.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

using Entities::Events::EntityEvents;

void OpenApplicationUrlHandler::OnEnable() {
    EntityEvents::SubscribeTo<&OpenApplicationUrlHandler::OnOpenApplicationUrl>(this, 0);
}

void OpenApplicationUrlHandler::OnDisable() {
    EntityEvents::UnsubscribeFrom<&OpenApplicationUrlHandler::OnOpenApplicationUrl>(this);
}

// The event comes by reference and need not outlive this call, so the deferred lambda holds its
// own copy of the address.
void OpenApplicationUrlHandler::OnOpenApplicationUrl(::WildWeave::OpenApplicationUrlEvent& entityEvent) {
    EntityEvents::Invoke(::WildWeave::ExternalApplicationOpenedEvent{});
    // The address goes with the call, so the handler may be gone by then.
    Common::DelayedInvoke::DelayTillNextFrameIgnorePause(Engine::Action::FromLambda(
        this, [url = entityEvent.Url] { Engine::UrlOpener::OpenURL(url); }));
}

} // namespace Verrin::WildWeave
