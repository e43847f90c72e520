/*
 * Filters the user's speaking and finished-speaking events through one handler, OnSpeech,
 * subscribed in the before band between OnEnable and OnDisable. The handler keeps no mute state of
 * its own; it looks at the user entity at each event.
 */
#include "game/speech/SpeakingWhileMutedHandler.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Speech {

using Entities::Events::EntityEvents;

SpeakingWhileMutedHandler::SpeakingWhileMutedHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<SpeakingWhileMutedHandler>(), true);
    (void)registered;
}

void SpeakingWhileMutedHandler::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userEntities); }

// The injected user takes precedence; the one from SetUser serves while there is no injected user
// or it is still null.
Entities::Entity SpeakingWhileMutedHandler::User() const {
    if (_userEntities != nullptr && !_userEntities->User.IsNull()) return _userEntities->User;
    return _userEntity;
}

void SpeakingWhileMutedHandler::OnSpeech() {
    const Entities::Entity user = User();
    // The mute is tested per event, so an utterance that starts muted and ends unmuted has its
    // start consumed and its finish delivered. With no user, events pass through. ConsumeEvent
    // takes no argument and concerns the event being dispatched, so it belongs inside a handler.
    if (!user.IsNull() && user.Has<Verrin::Speech::MuteUserComponent>()) EntityEvents::ConsumeEvent();
}

void SpeakingWhileMutedHandler::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeToBefore<Verrin::Speech::UserSpeakingEvent>(Engine::Action::From<&SpeakingWhileMutedHandler::OnSpeech>(this));
    EntityEvents::SubscribeToBefore<Verrin::Speech::UserFinishedSpeakingEvent>(
        Engine::Action::From<&SpeakingWhileMutedHandler::OnSpeech>(this));
}

void SpeakingWhileMutedHandler::OnDisable() {
    // Keeps a disable without an earlier enable from removing subscriptions that were not made.
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFromBefore<Verrin::Speech::UserSpeakingEvent>(Engine::Action::From<&SpeakingWhileMutedHandler::OnSpeech>(this));
    EntityEvents::UnsubscribeFromBefore<Verrin::Speech::UserFinishedSpeakingEvent>(
        Engine::Action::From<&SpeakingWhileMutedHandler::OnSpeech>(this));
}

} // namespace Verrin::WildWeave::Speech
