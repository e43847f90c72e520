#pragma once
// The touch screen the headset menu's finger rays press: a device type of its own, fed by
// MenuXRInputHandler, that binds and reaches the UI toolkit as any touch screen. Main thread only.
#include "engine/input/Touchscreen.h"

namespace Verrin::Menu {

class SimulatedTouchscreen final : public Engine::Touchscreen {
public:
    static constexpr const char* LayoutName = "SimulatedTouchscreen";
    const char* layout() const noexcept override { return LayoutName; }
};

} // namespace Verrin::Menu
