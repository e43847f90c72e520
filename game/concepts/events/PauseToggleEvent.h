#pragma once
// The game was paused (true) or resumed (false).
namespace WildWeave {

struct PauseToggleEvent {
    bool IsPaused = false;
};

} // namespace WildWeave
