#pragma once
// The co-op mode's switching events, raised globally (null target and source).
#include <cstddef>
#include <functional>

namespace Verrin::WildWeave::Coop {

// A request to switch co-op on (true) or off (false); the only way to switch the mode.
struct CoopTriggeredOnOffEvent {
    bool ToggleOn = false;

    CoopTriggeredOnOffEvent() = default;
    explicit CoopTriggeredOnOffEvent(bool toggleOn) : ToggleOn(toggleOn) {}
    friend bool operator==(CoopTriggeredOnOffEvent, CoopTriggeredOnOffEvent) = default;
};

// The mode's state after a change.
struct CoopModeTurnOnOffEvent {
    bool TurnOn = false;

    CoopModeTurnOnOffEvent() = default;
    explicit CoopModeTurnOnOffEvent(bool turnOn) : TurnOn(turnOn) {}
    friend bool operator==(CoopModeTurnOnOffEvent, CoopModeTurnOnOffEvent) = default;
};

} // namespace Verrin::WildWeave::Coop

template <>
struct std::hash<Verrin::WildWeave::Coop::CoopTriggeredOnOffEvent> {
    std::size_t operator()(Verrin::WildWeave::Coop::CoopTriggeredOnOffEvent e) const noexcept { return e.ToggleOn; }
};
template <>
struct std::hash<Verrin::WildWeave::Coop::CoopModeTurnOnOffEvent> {
    std::size_t operator()(Verrin::WildWeave::Coop::CoopModeTurnOnOffEvent e) const noexcept { return e.TurnOn; }
};
