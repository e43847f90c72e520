#pragma once
// "Pin this" / "unpin this": asks for PhysicallyPinnedComponent on each entity of the command, under
// this handler's scene object as key, or withdraws that request (IsReset); the pin itself is the
// pinning implementation's. A pin that another owner requested stays after a spoken unpin. A physics
// magic (modification and locomotion). Commands naming several objects play one after another
// (BaseMagicVoiceEventHandlerMultiple). Main thread only.
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"

namespace Verrin::WildWeave::Voice {

class PinnedVoiceEventHandler : public BaseMagicVoiceEventHandlerMultiple<MakePinnedVoiceEvent> {
public:
    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::Physics;
    }

protected:
    void PlayEffect(MakePinnedVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;
};

} // namespace Verrin::WildWeave::Voice
