#pragma once
// A line's time-out (TutorialCountdownReaction): switched on it counts _delay seconds of unscaled,
// pause-free frame time down on the persistent routine host and then sets its action (never a
// success); switched off, or destroyed, it stops counting.
#include "game/voice/tutorial/TutorialCountdownReaction.h"
#include "game/voice/tutorial/VoiceTutorial.h"

namespace Verrin::WildWeave::Voice {

class DelayedTutorialReaction : public TutorialCountdownReaction {
public:
    DelayedTutorialReaction() = default;
    DelayedTutorialReaction(const DelayedTutorialReaction& other) = default;

    VoiceTutorial::Action _action = VoiceTutorial::Action::Nothing;

protected:
    void OnCountedDown() override { VoiceTutorial::SetNextAction(_action); }
};

} // namespace Verrin::WildWeave::Voice
