/*
 * Ties a scale listener to the user's entity for as long as the component is enabled.
 * _listeningEntity links the two ends: enabling sets it, disabling detaches from it and clears it.
 */
#include "game/voice/UserVoiceEventHandler.h"

#include "engine/core/Log.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;

void UserVoiceEventHandler::OnEnable() {
    // Remembered rather than asked for again in OnDisable, because the listener must come off the
    // entity it was put on, even if User names another one by then.
    _listeningEntity = _userEntities != nullptr ? _userEntities->User : ::Verrin::Entities::Entity::Null;
    if (_listeningEntity.IsNull()) {
        Engine::Log::Warning("UserVoiceEventHandler has no user entity to listen to.", this);
        return;
    }
    EntityEventListenerDelegateExtensions::Implement<&UserVoiceEventHandler::OnScaleEntity>(_listeningEntity, this,
                                                                                           ScaleOrder);
}

void UserVoiceEventHandler::OnDisable() {
    // Null means that enabling found no user, so there is no listener to remove.
    if (!_listeningEntity.IsNull())
        EntityEventListenerDelegateExtensions::Unimplement<&UserVoiceEventHandler::OnScaleEntity>(_listeningEntity, this);
    _listeningEntity = ::Verrin::Entities::Entity::Null;
}

void UserVoiceEventHandler::OnScaleEntity(::WildWeave::ScaleEntityEvent& entityEvent) {
    if (!disableScaling && _userInfo != nullptr) _userInfo->SetScale(entityEvent.NewScale);
    EntityEvents::ConsumeEvent();
}

} // namespace Verrin::WildWeave::Voice
