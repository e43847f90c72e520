#pragma once
// "Make it weightless": requests WeightlessEffectComponent on each entity of the command under this
// handler's scene object as key, or withdraws that request when the event mapping's IsReset is set
// (the flag is not read from the phrase). The weightless effect itself is the tower's. A physics
// magic; commands naming several objects play one after another. Main thread only.
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"

namespace Verrin::WildWeave::Voice {

class MakeWeightlessHandler : public BaseMagicVoiceEventHandlerMultiple<MakeWeightlessVoiceEvent> {
public:
    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::Physics;
    }

protected:
    void PlayEffect(MakeWeightlessVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;
};

} // namespace Verrin::WildWeave::Voice
