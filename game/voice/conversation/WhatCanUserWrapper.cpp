/*
 * Keeps two subscriptions on one entity in step with the component being enabled. _listeningEntity
 * remembers where they were made, so unsubscribing reaches that same entity even if
 * _userEntities->User has changed since.
 */
#include "game/voice/conversation/WhatCanUserWrapper.h"

#include "engine/core/Log.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;

void WhatCanUserWrapper::OnEnable() {
    // Drops what an earlier enable subscribed before _listeningEntity is overwritten; afterwards
    // the old entity could no longer be found to unsubscribe from.
    StopListening();
    _listeningEntity = _userEntities != nullptr ? _userEntities->User : Entity::Null;
    if (_listeningEntity.IsNull()) {
        Engine::Log::Warning("WhatCanUserWrapper has no user entity to listen to.", this);
        return;
    }
    EntityEventListenerDelegateExtensions::SubscribeTo<&WhatCanUserWrapper::OnWhatCanThisDo>(_listeningEntity, this, Order);
    EntityEventListenerDelegateExtensions::SubscribeTo<&WhatCanUserWrapper::OnWhatCanThisSay>(_listeningEntity, this, Order);
}

void WhatCanUserWrapper::StopListening() {
    // Null means nothing is subscribed, so a disable followed by destruction unsubscribes once.
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WhatCanUserWrapper::OnWhatCanThisDo>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WhatCanUserWrapper::OnWhatCanThisSay>(_listeningEntity, this);
    _listeningEntity = Entity::Null;
}

void WhatCanUserWrapper::OnWhatCanThisDo(WhatCanThisDoVoiceEvent&) {
    EntityEvents::ConsumeEvent();
    EntityEvents::Invoke(WhatCanIDoVoiceEvent{});
}

void WhatCanUserWrapper::OnWhatCanThisSay(WhatCanThisSayVoiceEvent&) {
    EntityEvents::ConsumeEvent();
    EntityEvents::Invoke(WhatCanISayVoiceEvent{});
}

} // namespace Verrin::WildWeave::Voice
