#pragma once
// A skull tutorial line's time-out (TutorialCountdownReaction): while enabled it counts _delay seconds
// of real time down, starting over in every frame in which the skull speaks (IsSpeaking); at 0 it sets
// NextDialog to _dialog (unset included, which clears one) and NextAction to _action (Nothing unless
// set), and stops. Disabling it stops the countdown.
#include "engine/core/Handle.h"
#include "game/skull/tutorial/BonewickVoiceTutorial.h"
#include "game/voice/tutorial/TutorialCountdownReaction.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave {

class DelayedTutorialReaction : public Verrin::WildWeave::Voice::TutorialCountdownReaction {
public:
    DelayedTutorialReaction() = default;
    DelayedTutorialReaction(const DelayedTutorialReaction& other) = default;

    Engine::Handle<Verrin::Audio::AudioAsset> _dialog;
    BonewickVoiceTutorial::Action _action = BonewickVoiceTutorial::Action::Nothing;

protected:
    bool ShouldRestartCountdown() const override { return BonewickVoiceTutorial::IsSpeaking(); }
    void OnCountedDown() override {
        BonewickVoiceTutorial::SetNextDialog(_dialog);
        BonewickVoiceTutorial::SetNextAction(_action);
    }
};

} // namespace WildWeave
