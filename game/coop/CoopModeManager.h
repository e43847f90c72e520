#pragma once
// The co-op mode's run-wide state. Init, a load-time hook after the first scene has loaded, listens to
// CoopTriggeredOnOffEvent: the flag takes the requested value and CoopModeTurnOnOffEvent announces it.
// Off at start. Main thread only.
namespace Verrin::WildWeave::Coop {

class CoopModeManager {
public:
    CoopModeManager() = delete;

    static bool IsEnabled() noexcept;

    static void Init();
    static void RegisterLoadTimeHooks();
};

} // namespace Verrin::WildWeave::Coop
