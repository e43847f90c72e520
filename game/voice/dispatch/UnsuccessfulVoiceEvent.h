#pragma once
// A mapped voice event could not be delivered. Raised on no particular entity.
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

struct UnsuccessfulVoiceEvent {};

struct UnsuccessfulVoiceEventExtensions {
    // Raises the global UnsuccessfulVoiceEvent; the command itself is not looked at.
    template <class TVoiceEvent>
    static void Unsuccessful(const TVoiceEvent&) {
        ::Verrin::Entities::Events::EntityEvents::Invoke(UnsuccessfulVoiceEvent{});
    }
};

} // namespace Verrin::WildWeave::Voice
