#pragma once
// The base of the voice ring tutorial's reactions to the player's commands (TutorialReactionBase:
// importance 10, its action NextLine unless set); executing one marks the command a success and sets
// its action. Whether it is valid is the subclass's test.
#include "game/voice/tutorial/TutorialReactionBase.h"
#include "game/voice/tutorial/VoiceTutorial.h"

namespace Verrin::WildWeave::Voice {

template <class TEvent>
class BaseVoiceTutorialReaction : public TutorialReactionBase<TEvent, VoiceTutorial::Action> {
public:
    void Execute(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        VoiceTutorial::SetCommandSuccessful(true);
        VoiceTutorial::SetNextAction(this->_action);
    }
};

} // namespace Verrin::WildWeave::Voice
