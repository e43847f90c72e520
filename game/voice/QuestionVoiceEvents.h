#pragma once
// The follow-ups ("and this", "this", "what about this", "what else") and the questions ("what can
// this do", "what is this", ...), without fields. Only "what can I say" counts as magic.
#include <utility>

#include "engine/scene/Time.h"
#include "game/voice/IVoiceEvent.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

struct AndThisVoiceEvent : IVoiceEvent {};
struct ThisVoiceEvent : IVoiceEvent {};
struct WhatAboutThisVoiceEvent : IVoiceEvent {};

struct WhatElseVoiceEvent : IVoiceEvent {
    // Entity component: the latest command that "what else" can repeat.
    struct LastEvent {
        // Seconds since the current scene was loaded, when the record was made.
        double Timestamp = 0;
        // The voice event as the dispatch holds it (the box is shared, so it reads the values of the
        // latest configuration of that event type); empty when none was given.
        ::Verrin::Entities::BoxedValue VoiceEvent;
        ::Verrin::Entities::Entity Target;

        LastEvent() = default;
        // Stamped with the time since the scene was loaded.
        LastEvent(::Verrin::Entities::BoxedValue voiceEvent, ::Verrin::Entities::Entity target)
            : Timestamp(Engine::Time::timeSinceLevelLoad()), VoiceEvent(std::move(voiceEvent)), Target(target) {}
    };
};

struct WhatCanThisDoVoiceEvent : IVoiceEvent {};
struct WhatCanThisSayVoiceEvent : IVoiceEvent {};
struct WhatCanIDoVoiceEvent : IVoiceEvent {};
struct WhatIsThisVoiceEvent : IVoiceEvent {};
struct WhatCanISayVoiceEvent : IMagicCommandVoiceEvent {};
// "repeat that": the skull is asked to say its last line again.
struct CouldYouRepeatVoiceEvent : IVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
