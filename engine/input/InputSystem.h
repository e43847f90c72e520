#pragma once
// The input update: once per frame, right after the clocks advance and before any script runs, every
// device latches what the feed wrote since the last update, the headset runtime latches its state, and
// every enabled action recomputes its value. Installed into the frame loop on first use (adding a
// device, enabling an action, feeding the headset runtime).
#include <memory>
#include <vector>

#include "engine/input/InputDevices.h"
#include "engine/scene/FrameLoop.h"

namespace Engine {

namespace InputFrameLoopSteps {
// The type of the input update's record in the frame loop, for systems that run right after it.
inline constexpr FrameLoopMarker InputUpdate{"FrameStart.InputUpdate"};
} // namespace InputFrameLoopSteps

class InputAction;
class InputActionAsset;

class InputSystem {
public:
    // Adds a device of kind T (Keyboard, Mouse, Gamepad, Touchscreen or a type derived from one); it
    // becomes that kind's current device.
    template <class T>
    static T& AddDevice(std::string name = {}) {
        auto device = std::make_unique<T>();
        T& ref = *device;
        Add(std::move(device), std::move(name));
        return ref;
    }
    // Removes it (the reference dies); false when it is not a device of the system.
    static bool RemoveDevice(InputDevice& device);
    static const std::vector<std::unique_ptr<InputDevice>>& devices();

    // The device of kind T added last, or null.
    template <class T>
    static T* Current() {
        const auto& all = devices();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (auto* d = dynamic_cast<T*>(it->get())) return d;
        return nullptr;
    }
    // By layout name ("Keyboard", "Mouse", "Gamepad", "Touchscreen"; InputDevice::IsLayout), or null.
    static InputDevice* CurrentByLayout(std::string_view layout);
    static bool IsKnownLayout(std::string_view layout);

    // The project-wide actions (the "UI" map lives there), or null until the game sets them. Setting
    // them does not enable them.
    static const std::shared_ptr<InputActionAsset>& actions();
    static void SetActions(std::shared_ptr<InputActionAsset> actions);

    // Runs the update now (the frame loop does it at the start of every frame).
    static void Update();
    // Puts the update into the frame loop when it is missing.
    static void EnsureInstalled();

    // Drops every device, forgets enabled actions (the actions stay, disabled) and the project-wide
    // actions. For tests.
    static void Reset();

private:
    friend class InputAction;
    static void Add(std::unique_ptr<InputDevice> device, std::string name);
    static void AddEnabled(InputAction& action);
    static void RemoveEnabled(InputAction& action);
};

} // namespace Engine
