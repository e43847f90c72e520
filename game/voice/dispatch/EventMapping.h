#pragma once
// One row of the invoker's table: which intent type (by its stored type name) triggers which voice
// event, and whether the target finder is asked for a target.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "game/voice/dispatch/VoiceEventInstance.h"

namespace Verrin::WildWeave::Voice {

struct EventMapping {
    // The stored name of an Intent type ("Verrin.WildWeave.Voice.Intents.MakeBiggerIntent"); a name
    // that resolves to no registered intent type leaves the mapping out.
    std::string IntentType;
    bool TargetsEntities = true;
    std::shared_ptr<VoiceEventInstance> Event;

    // A mapping of a registered intent type to a fresh instance of the event.
    template <class TIntent, VoiceEvent TEvent>
    static EventMapping Of(TEvent event = TEvent{}, bool targetsEntities = true) {
        return EventMapping{Engine::TypeRegistry::FullName(Engine::TypeId::Of<TIntent>()), targetsEntities,
                            VoiceEventInstance::Of(std::move(event))};
    }
};

} // namespace Verrin::WildWeave::Voice
