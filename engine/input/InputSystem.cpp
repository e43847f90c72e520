/*
 * Owns the input devices and drives the per-frame input update. Adding a device or enabling an
 * action makes sure the update is hooked into the frame loop. Each update latches the devices and
 * the headset first and then refreshes the enabled actions, so these see the new frame's state.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputAction.h"
#include "engine/scene/FrameLoopHook.h"

namespace Engine {

namespace {

void RunUpdate() { InputSystem::Update(); }

struct SystemState {
    // Devices are owned and kept in the order they were added, which the searches for the current
    // device rely on. The enabled actions are plain pointers that own nothing, so an action must
    // be removed before it dies.
    std::vector<std::unique_ptr<InputDevice>> devices;
    std::vector<InputAction*> enabled;
    int32_t nextId = 1;
    FrameLoopHook hook{FrameLoopSteps::TimeUpdate, Action::From(&RunUpdate), &InputFrameLoopSteps::InputUpdate};
};

// A service: the scene content and runtime services that hold actions go first.
SystemState& S() { return EngineState::Get<SystemState>(TeardownRank::Services); }

// Released before the system's state, which its enabled actions leave as they go.
struct ProjectActions {
    std::shared_ptr<InputActionAsset> actions;
};
ProjectActions& P() { return EngineState::Get<ProjectActions>(TeardownRank::Runtime); }

} // namespace

void InputSystem::Add(std::unique_ptr<InputDevice> device, std::string name) {
    device->_name = name.empty() ? device->layout() : std::move(name);
    // Ids count up from 1, and removing a device does not free its id for reuse.
    device->_id = S().nextId++;
    S().devices.push_back(std::move(device));
    EnsureInstalled();
}

bool InputSystem::RemoveDevice(InputDevice& device) {
    auto& list = S().devices;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& d) { return d.get() == &device; });
    if (it == list.end()) return false;
    // Erasing the owning pointer destroys the device, so references to it end here.
    list.erase(it);
    return true;
}

const std::vector<std::unique_ptr<InputDevice>>& InputSystem::devices() { return S().devices; }

InputDevice* InputSystem::CurrentByLayout(std::string_view layout) {
    const auto& all = S().devices;
    // Searching from the back finds the latest addition. Once that one is removed, the device
    // added before it with a matching layout becomes current again.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->IsLayout(layout)) return it->get();
    return nullptr;
}

bool InputSystem::IsKnownLayout(std::string_view layout) {
    return layout == "Keyboard" || layout == "Mouse" || layout == "Gamepad" || layout == "Touchscreen";
}

void InputSystem::Update() {
    for (auto& d : S().devices) d->Latch();
    HeadsetRuntime::Latch();
    // Actions may be enabled or disabled by nothing here, but copy in case a device callback does.
    const std::vector<InputAction*> actions = S().enabled;
    for (InputAction* a : actions) a->Refresh(true);
}

const std::shared_ptr<InputActionAsset>& InputSystem::actions() { return P().actions; }

void InputSystem::SetActions(std::shared_ptr<InputActionAsset> actions) { P().actions = std::move(actions); }

void InputSystem::EnsureInstalled() { S().hook.Ensure(); }

void InputSystem::AddEnabled(InputAction& action) {
    auto& list = S().enabled;
    // Enabling twice must not add a second entry, or the action would be refreshed twice per
    // update.
    if (std::find(list.begin(), list.end(), &action) == list.end()) list.push_back(&action);
    EnsureInstalled();
}

void InputSystem::RemoveEnabled(InputAction& action) {
    auto& list = S().enabled;
    list.erase(std::remove(list.begin(), list.end(), &action), list.end());
}

void InputSystem::Reset() {
    // Iterates over a copy because an action that leaves the list while being disabled would
    // invalidate the loop.
    const std::vector<InputAction*> actions = S().enabled;
    for (InputAction* a : actions) a->Disable();
    S().devices.clear();
    S().enabled.clear();
    P().actions.reset();
}

} // namespace Engine
