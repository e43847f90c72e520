#pragma once
// Tells the voice layer (skull reactions, tutorials, statistics) that a voice command was carried out.
// A plain entity event, raised on no particular entity.
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

struct SuccessfulVoiceEvent {};

struct SuccessfulVoiceEventExtensions {
    // Raises the global SuccessfulVoiceEvent; the command itself is not looked at.
    template <class TVoiceEvent>
    static void Successful(const TVoiceEvent&) {
        ::Verrin::Entities::Events::EntityEvents::Invoke(SuccessfulVoiceEvent{});
    }
};

} // namespace Verrin::WildWeave::Voice
