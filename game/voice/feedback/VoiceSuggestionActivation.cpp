/*
 * Shows the voice suggestions for a limited time by pairing each request with a delayed
 * withdrawal. Both go through the same user and key, which OnWhatCanISay fixes when the command
 * arrives. OnEnable and OnDisable only control whether new commands are heard; _subscribed keeps
 * them from subscribing or unsubscribing twice.
 */
#include "game/voice/feedback/VoiceSuggestionActivation.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/voice/ShowVoiceSuggestionsComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::ObjectKey;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Voice::ShowVoiceSuggestionsComponent;

VoiceSuggestionActivation::VoiceSuggestionActivation() {
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSuggestionActivation>(&VoiceSuggestionActivation::CopyFields), true);
    (void)registered;
}

// Only the duration is copied; the user is injected, and the subscription flag belongs to each
// instance.
void VoiceSuggestionActivation::CopyFields(const VoiceSuggestionActivation& from, VoiceSuggestionActivation& to) {
    to._activationDuration = from._activationDuration;
}

void VoiceSuggestionActivation::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::Implement<&VoiceSuggestionActivation::OnWhatCanISay>(this, Order);
}

void VoiceSuggestionActivation::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::Unimplement<&VoiceSuggestionActivation::OnWhatCanISay>(this);
}

void VoiceSuggestionActivation::OnWhatCanISay(WhatCanISayVoiceEvent&) {
    const Entity user = _userEntity;
    // Without a user there is nothing to put the request on, so no withdrawal is scheduled either.
    if (user.IsNull()) return;
    const ObjectKey key(this);
    user.WantToAdd<ShowVoiceSuggestionsComponent>(key);
    // Captures the user and key by value, so the withdrawal matches the request made above even if
    // _userEntity has changed by then.
    Common::DelayedInvoke::DelayUnscaled(
        Engine::Action::FromLambda(this, [user, key] { user.WantToRemove<ShowVoiceSuggestionsComponent>(key); }),
        _activationDuration);
}

} // namespace Verrin::WildWeave::Voice
