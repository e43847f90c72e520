#pragma once
// A line's time-out: switched on it counts _delay seconds of unscaled, pause-free frame time down on
// the persistent routine host and then sets its action (never a success); switched off, or destroyed,
// it stops counting.
#include "engine/scene/Routine.h"
#include "game/skull/Reaction.h"
#include "game/voice/tutorial/VoiceTutorial.h"

namespace Verrin::WildWeave::Voice {

class DelayedTutorialReaction : public ::WildWeave::Reaction {
public:
    static constexpr float DefaultDelay = 6.0f;

    DelayedTutorialReaction() = default;
    // A copy does not count.
    DelayedTutorialReaction(const DelayedTutorialReaction& other);
    DelayedTutorialReaction& operator=(const DelayedTutorialReaction&) = delete;
    ~DelayedTutorialReaction() override;

    VoiceTutorial::Action _action = VoiceTutorial::Action::Nothing;
    float _delay = DefaultDelay;

    // Seconds left while counting.
    float Time() const noexcept { return _time; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Count();

    float _time = 0.0f;
    Engine::RoutineHandle _routine;
};

} // namespace Verrin::WildWeave::Voice
