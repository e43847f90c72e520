#pragma once
// The scavenger hunt's progress as far as the game has it yet: the clue the player is to solve next.
// RevealClue records the solved clue and the next one, then raises ClueRevealed with both. One instance
// is bound for the whole game (ScavengerInstaller), so the clue outlives scene changes; it is not saved.
// Main thread only.
#include <cstdint>

#include "engine/core/CallbackList.h"
#include "engine/di/Installer.h"

namespace Scavenger_Update {

enum class ScavengerClue : int32_t {
    None = 0,
    ShakeBonewick = 16534,
    Cabinet = 33170,
};

class ScavengerManager {
public:
    using ClueRevealedHandler = Engine::Delegate<void(ScavengerClue previous, ScavengerClue next)>;

    ScavengerClue NextClue() const noexcept { return _nextClue; }
    ScavengerClue PreviousClue() const noexcept { return _previousClue; }

    void RevealClue(ScavengerClue previous, ScavengerClue next);

    void SubscribeClueRevealedEvent(const ClueRevealedHandler& handler) { _clueRevealed.Add(handler); }
    void UnsubscribeClueRevealedEvent(const ClueRevealedHandler& handler) { _clueRevealed.Remove(handler); }

private:
    ScavengerClue _previousClue = ScavengerClue::None;
    ScavengerClue _nextClue = ScavengerClue::None;
    Engine::CallbackList<void(ScavengerClue, ScavengerClue)> _clueRevealed;
};

// Whether an object has been thrown into the canyon, for the clue that asks for it.
struct ScavengerClueCanyon {
    bool HasThrownObject = false;
};

// Binds one ScavengerManager and one ScavengerClueCanyon.
class ScavengerInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Scavenger_Update
