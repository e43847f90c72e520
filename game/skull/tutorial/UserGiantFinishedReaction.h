#pragma once
// The skull tutorial's reaction to a giant potion wearing off: valid when the finished effect's type is
// exactly Giant; executing sets the action and dialog (BaseVoiceTutorialReaction).
#include "game/skull/tutorial/BaseVoiceTutorialReaction.h"
#include "game/voice/events/PotionEvents.h"

namespace WildWeave {

class UserGiantFinishedReaction : public BaseVoiceTutorialReaction<PotionEffectFinishedEvent> {
public:
    bool IsValid(PotionEffectFinishedEvent& entityEvent, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        return entityEvent.Type == PotionMagicType::Giant;
    }
};

} // namespace WildWeave
