#pragma once
// An intent replayed by a gesture (a snap or a clap bound to a spoken command): the invoker handles it
// as a spoken intent, except that the voice-magic block does not apply.
#include <memory>
#include <utility>

#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice {

struct UserGesturedIntentEvent {
    std::shared_ptr<::Verrin::Intents::Intent> Intent;

    UserGesturedIntentEvent() = default;
    explicit UserGesturedIntentEvent(std::shared_ptr<::Verrin::Intents::Intent> intent) : Intent(std::move(intent)) {}
};

} // namespace Verrin::WildWeave::Voice
