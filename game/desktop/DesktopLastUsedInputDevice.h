#pragma once
// The flat screen's last used input device: the device of the last action started or performed on the
// watched maps (a cancelled action, or a device that is no keyboard, mouse, gamepad or touch screen,
// changes nothing), and the binding group of the first control scheme of that action's map that
// supports it (none when no scheme does). Construction makes the first choice, which no subscriber can
// hear: the device of the session record if it is still added and enabled; else a connected gamepad with
// the first scheme of the first watched map that supports it; else the keyboard (or the mouse) with
// "Keyboard and Mouse"; else nothing. The session record keeps the choice across scenes of one run.
//
// The device is kept by its id (InputSystem::GetDeviceById), so an unplugged one reads as null while
// its kind stays known. A touch screen is a device of the layout "Touchscreen". Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/di/IDisposable.h"
#include "engine/input/InputAction.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "packages/saving/SessionSaveData.h"

namespace Engine {
class InputDevice;
}

namespace Verrin::WildWeave {

class DesktopLastUsedInputDevice final : public LastUsedInputDevice, public Engine::DI::IDisposable {
public:
    static constexpr const char* KeyboardAndMouseGroup = "Keyboard and Mouse";

    // The record of one run: the device's id (0 for none) and its group.
    class SessionSave : public Saving::SessionSaveData {
    public:
        int32_t LastUsedDevice = 0;
        std::optional<std::string> LastUsedBindingGroup;

    protected:
        void Reset() override {
            LastUsedDevice = 0;
            LastUsedBindingGroup.reset();
        }
    };

    // A watched map with the asset that keeps it; an empty entry (no map) is skipped.
    struct WatchedMap {
        std::shared_ptr<Engine::InputActionAsset> asset;
        Engine::InputActionMap* map = nullptr;
    };

    DesktopLastUsedInputDevice(std::vector<WatchedMap> inputActionMaps, std::shared_ptr<SessionSave> sessionSave);
    ~DesktopLastUsedInputDevice() override;

    // Unsubscribes from every map.
    void Dispose() override;

    bool IsGamepad() const override { return _class == DeviceClass::Gamepad; }
    bool IsMouseOrKeyboard() const override { return _class == DeviceClass::Mouse || _class == DeviceClass::Keyboard; }
    bool IsTouchscreen() const { return _class == DeviceClass::Touchscreen; }

    // The device while it is still added, else null.
    Engine::InputDevice* Device() const;
    int32_t DeviceId() const noexcept { return _deviceId; }
    const std::optional<std::string>& BindingGroup() const noexcept { return _bindingGroup; }

    // The new device (null for none). The group change carries "" for none.
    Engine::CallbackList<void(Engine::InputDevice* device)> InputDeviceChangedEvent;

private:
    enum class DeviceClass { None, Keyboard, Mouse, Gamepad, Touchscreen };
    static DeviceClass ClassOf(const Engine::InputDevice* device);

    void Initialize();
    void OnActionTriggered(const Engine::InputActionContext& context);
    void SetDevice(Engine::InputDevice* device);
    void SetBindingGroup(std::optional<std::string> group);
    void RaiseKeyboardOrMouse();

    std::vector<WatchedMap> _inputActionMaps;
    std::vector<Engine::Subscription> _subscriptions;
    std::shared_ptr<SessionSave> _sessionSave;
    int32_t _deviceId = 0;
    DeviceClass _class = DeviceClass::None;
    std::optional<std::string> _bindingGroup;
};

} // namespace Verrin::WildWeave
