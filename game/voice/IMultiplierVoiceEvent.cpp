/*
 * Reads an intent's components into a multiplier command's fields, which arrive as references, so
 * writing them changes the event itself.
 */
#include "game/voice/IMultiplierVoiceEvent.h"

#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice {

void Detail::ConfigureMultiplier(const MultiplierFields& fields, const ::Verrin::Intents::Intent& intent) {
    fields.IsReset = intent.Has<Intents::ResetComponent>();
    fields.IsReversed = intent.Has<Intents::ReverseMultiplierComponent>();
    fields.IsAbsolute = intent.Has<Intents::AbsoluteMultiplierComponent>();
    // Reset first, because TryGet may find no component and an earlier command's value would
    // remain.
    fields.AmountModifier = Intents::AmountModifier::None;
    Intents::AmountModifierComponent amount;
    if (intent.TryGet(amount)) fields.AmountModifier = amount.AmountModifier;
}

} // namespace Verrin::WildWeave::Voice
