#pragma once
// The contracts through which handlers read a command's manner: undo it (IResettableVoiceEvent), run it
// the other way (IReversibleVoiceEvent), how strongly (IAmountModifiableVoiceEvent), and the concept
// multiplier commands that carry all three (IMultiplierVoiceEvent). Like the markers of IVoiceEvent.h
// they are empty bases, so an event stays a plain value; its fields are public members of the names
// below, and the concepts ask for the marker and the field together. One handler template serves every
// event of a concept.
//
// The multiplier commands share one Configure (ConfigureMultiplierVoiceEvent): it rewrites all four
// fields from every intent, so the reused instance of a mapping keeps nothing of an earlier command.
#include <concepts>
#include <type_traits>

#include "game/voice/IVoiceEvent.h"
#include "game/voice/intents/IntentComponents.h"

namespace Verrin::Intents {
class Intent;
}

namespace Verrin::WildWeave::Voice {

// The command undoes its effect instead of applying it (field IsReset).
struct IResettableVoiceEvent : IVoiceEvent {};
// The command runs in the opposite direction (field IsReversed).
struct IReversibleVoiceEvent : IVoiceEvent {};
// How strongly the command acts (field AmountModifier).
struct IAmountModifiableVoiceEvent : IVoiceEvent {};
// A command that changes a concept multiplier (fields IsReset, IsReversed, AmountModifier, IsAbsolute:
// a named state, "make it big", rather than a change, "make it bigger").
struct IMultiplierVoiceEvent : IMagicCommandVoiceEvent,
                               IResettableVoiceEvent,
                               IReversibleVoiceEvent,
                               IAmountModifiableVoiceEvent,
                               IConfigurableVoiceEvent {};

template <class T>
concept ResettableVoiceEvent = VoiceEvent<T> && std::is_base_of_v<IResettableVoiceEvent, T> &&
                               requires(T& event) { { event.IsReset } -> std::same_as<bool&>; };
template <class T>
concept ReversibleVoiceEvent = VoiceEvent<T> && std::is_base_of_v<IReversibleVoiceEvent, T> &&
                               requires(T& event) { { event.IsReversed } -> std::same_as<bool&>; };
template <class T>
concept AmountModifiableVoiceEvent =
    VoiceEvent<T> && std::is_base_of_v<IAmountModifiableVoiceEvent, T> &&
    requires(T& event) { { event.AmountModifier } -> std::same_as<Intents::AmountModifier&>; };
template <class T>
concept MultiplierVoiceEvent = std::is_base_of_v<IMultiplierVoiceEvent, T> && ResettableVoiceEvent<T> &&
                               ReversibleVoiceEvent<T> && AmountModifiableVoiceEvent<T> &&
                               requires(T& event) { { event.IsAbsolute } -> std::same_as<bool&>; };

namespace Detail {

struct MultiplierFields {
    bool& IsReset;
    bool& IsReversed;
    bool& IsAbsolute;
    Intents::AmountModifier& AmountModifier;
};

void ConfigureMultiplier(const MultiplierFields& fields, const ::Verrin::Intents::Intent& intent);

} // namespace Detail

// The multiplier family's Configure, in this order: IsReset = the intent has ResetComponent; IsReversed
// = it has ReverseMultiplierComponent; IsAbsolute = it has AbsoluteMultiplierComponent; AmountModifier =
// None, or the AmountModifierComponent's value when it has one.
template <MultiplierVoiceEvent T>
void ConfigureMultiplierVoiceEvent(T& event, const ::Verrin::Intents::Intent& intent) {
    Detail::ConfigureMultiplier({event.IsReset, event.IsReversed, event.IsAbsolute, event.AmountModifier}, intent);
}

} // namespace Verrin::WildWeave::Voice
