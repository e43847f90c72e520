#pragma once
// A power asked for by voice, raised on no particular entity. A listener that carries it out takes it
// in the During band, so the listeners after it can tell by EntityEvents::WasImplemented.
#include "game/magic/WildWeavePower.h"
#include "game/voice/IVoiceEvent.h"

namespace WildWeave {

struct WWPowerVoiceEvent : ::Verrin::WildWeave::Voice::IVoiceEvent {
    ::WildWeave::WildWeavePower WildWeavePower = ::WildWeave::WildWeavePower::Gather;

    WWPowerVoiceEvent() = default;
    explicit WWPowerVoiceEvent(::WildWeave::WildWeavePower power) : WildWeavePower(power) {}
};

} // namespace WildWeave
