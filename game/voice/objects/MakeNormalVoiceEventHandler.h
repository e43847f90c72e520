#pragma once
// "Make it normal" undoes magic:
// - on a concept entity (an enabled ParentConceptComponent) only that concept goes back to 1 (the
//   revert, then the revert of all below it);
// - on anything else, the entity and all its child entities, parents first: the weightless and pin
//   requests made under this handler's scene object are withdrawn, IsAffectedByMagicComponent goes
//   whoever asked for it, and every concept multiplier of each goes back to 1.
// Its magic kind is none, so no immunity refuses it. Commands naming several objects play one after
// another. Main thread only.
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"

namespace Verrin::WildWeave::Voice {

class MakeNormalVoiceEventHandler : public BaseMagicVoiceEventHandlerMultiple<MakeNormalVoiceEvent> {
public:
    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::None;
    }

protected:
    void PlayEffect(MakeNormalVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;
};

} // namespace Verrin::WildWeave::Voice
