#pragma once
// A sentence that yielded an intent: raised with no target by the sentence-to-intent step for every
// classified sentence. The invoker takes it in the During band at order 0 when it invoked a voice
// event; skull reactions, tutorials and riddle games read the rest.
#include <memory>
#include <string>
#include <utility>

#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice {

struct UserUtteredIntentEvent {
    // The sentence as it was heard, neither cleaned nor cut.
    std::string Text;
    std::shared_ptr<::Verrin::Intents::Intent> Intent;

    UserUtteredIntentEvent() = default;
    UserUtteredIntentEvent(std::string text, std::shared_ptr<::Verrin::Intents::Intent> intent)
        : Text(std::move(text)), Intent(std::move(intent)) {}
};

} // namespace Verrin::WildWeave::Voice
