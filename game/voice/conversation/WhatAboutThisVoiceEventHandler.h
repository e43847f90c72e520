#pragma once
// "what about this": the question asked just before, asked again about a new target. While enabled it
// notes the kind of every classified sentence (UserUtteredIntentEvent, After band, order 0, so after
// the sentence's own voice event has run): a what-is-this intent gives WhatIsThis, else a
// what-can-this-do intent gives WhatIsThisFor, anything else (or no intent) None. On
// WhatAboutThisVoiceEvent (During band, order -10) it raises WhatIsThisVoiceEvent or
// WhatCanThisDoVoiceEvent on the same target and source and consumes the what-about-this; after None
// it does nothing and leaves it to the skull's reactions.
//
// A what-about-this is itself a sentence of kind None, so a second one in a row is not answered.
// Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

class WhatAboutThisVoiceEventHandler : public Engine::SceneComponent {
public:
    enum class EventType : int32_t { None = 0, WhatIsThis = 1, WhatIsThisFor = 2 };

    static constexpr int32_t IntentOrder = 0;
    static constexpr int32_t VoiceEventOrder = -10;

    WhatAboutThisVoiceEventHandler() = default;
    WhatAboutThisVoiceEventHandler(const WhatAboutThisVoiceEventHandler& other) : Engine::SceneComponent(other) {}
    ~WhatAboutThisVoiceEventHandler() override { StopListening(); }

    EventType LastEventType() const noexcept { return _lastEventType; }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnUserUtteredIntent(UserUtteredIntentEvent& entityEvent);
    void OnWhatAboutThis(WhatAboutThisVoiceEvent& entityEvent, ::Verrin::Entities::Entity target,
                         ::Verrin::Entities::Entity source);

    EventType _lastEventType = EventType::None;
};

} // namespace Verrin::WildWeave::Voice
