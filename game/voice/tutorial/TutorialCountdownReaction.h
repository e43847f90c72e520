#pragma once
// A tutorial line's time-out: switched on, it counts _delay seconds of unscaled, pause-free frame time
// down on the persistent routine host, going back to _delay in each frame in which
// ShouldRestartCountdown holds, and once nothing is left it calls OnCountedDown and stops. Switched off,
// or destroyed, it stops counting. The voice ring's and the skull's delayed reactions derive from it.
// Main thread only.
#include "engine/scene/Routine.h"
#include "game/skull/Reaction.h"

namespace Verrin::WildWeave::Voice {

class TutorialCountdownReaction : public ::WildWeave::Reaction {
public:
    static constexpr float DefaultDelay = 6.0f;

    TutorialCountdownReaction() = default;
    // A copy does not count.
    TutorialCountdownReaction(const TutorialCountdownReaction& other);
    TutorialCountdownReaction& operator=(const TutorialCountdownReaction&) = delete;
    ~TutorialCountdownReaction() override;

    float _delay = DefaultDelay;

    // Seconds left while counting.
    float Time() const noexcept { return _time; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual bool ShouldRestartCountdown() const { return false; }
    virtual void OnCountedDown() = 0;

private:
    Engine::Routine Count();

    float _time = 0.0f;
    Engine::RoutineHandle _routine;
};

} // namespace Verrin::WildWeave::Voice
