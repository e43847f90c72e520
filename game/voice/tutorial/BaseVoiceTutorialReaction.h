#pragma once
// The base of the tutorial's reactions to the player's commands: importance 10, so they come before
// the skull's ordinary reactions (0); executing one marks the command a success and sets its action
// (NextLine unless set). Whether it is valid is the subclass's test.
#include <cstdint>

#include "game/skull/ReactionSubscribeTo.h"
#include "game/voice/tutorial/VoiceTutorial.h"

namespace Verrin::WildWeave::Voice {

template <class TEvent>
class BaseVoiceTutorialReaction : public ::WildWeave::ReactionSubscribeTo<TEvent> {
public:
    static constexpr int32_t TutorialImportance = 10;

    int32_t Importance() const override { return TutorialImportance; }

    VoiceTutorial::Action ActionOnSuccess() const noexcept { return _action; }
    void SetAction(VoiceTutorial::Action action) noexcept { _action = action; }

    void Execute(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        VoiceTutorial::SetCommandSuccessful(true);
        VoiceTutorial::SetNextAction(_action);
    }

protected:
    VoiceTutorial::Action _action = VoiceTutorial::Action::NextLine;
};

} // namespace Verrin::WildWeave::Voice
