/*
 * Turns triggered actions into three pieces of state: a device id, a device class and a binding
 * group. The constructor subscribes OnActionTriggered to the watched maps and then lets Initialize
 * make the first choice; after that, OnActionTriggered alone changes the state. SetDevice and
 * SetBindingGroup store their values before they raise their events, so a listener that reads the
 * object back sees the new state. Initialize only reads the session record; OnActionTriggered
 * writes it.
 */
#include "game/desktop/DesktopLastUsedInputDevice.h"

#include <string_view>

#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"

namespace Verrin::WildWeave {

namespace {

const Engine::InputControlScheme* FirstSupporting(const Engine::InputActionMap& map, const Engine::InputDevice& device) {
    // First match wins, so the order in which the map lists its schemes decides when several
    // support the device.
    for (const Engine::InputControlScheme& scheme : map.controlSchemes())
        if (scheme.SupportsDevice(device)) return &scheme;
    return nullptr;
}

} // namespace

DesktopLastUsedInputDevice::DesktopLastUsedInputDevice(std::vector<WatchedMap> inputActionMaps,
                                                       std::shared_ptr<SessionSave> sessionSave)
    : _inputActionMaps(std::move(inputActionMaps)), _sessionSave(std::move(sessionSave)) {
    // Without a record a private one stands in, so later code needs no null check; the choice then
    // lasts only as long as this object.
    if (!_sessionSave) _sessionSave = std::make_shared<SessionSave>();
    for (const WatchedMap& watched : _inputActionMaps)
        if (watched.map != nullptr)
            _subscriptions.push_back(watched.map->actionTriggered.Subscribe(
                Engine::Delegate<void(const Engine::InputActionContext&)>::From<&DesktopLastUsedInputDevice::OnActionTriggered>(this)));
    Initialize();
}

// The delegates hold a plain this, so the subscriptions must go before the object does.
DesktopLastUsedInputDevice::~DesktopLastUsedInputDevice() { Dispose(); }

void DesktopLastUsedInputDevice::Dispose() { _subscriptions.clear(); }

Engine::InputDevice* DesktopLastUsedInputDevice::Device() const {
    return _deviceId == 0 ? nullptr : Engine::InputSystem::GetDeviceById(_deviceId);
}

DesktopLastUsedInputDevice::DeviceClass DesktopLastUsedInputDevice::ClassOf(const Engine::InputDevice* device) {
    if (device == nullptr) return DeviceClass::None;
    if (dynamic_cast<const Engine::Keyboard*>(device) != nullptr) return DeviceClass::Keyboard;
    if (dynamic_cast<const Engine::Mouse*>(device) != nullptr) return DeviceClass::Mouse;
    if (dynamic_cast<const Engine::Gamepad*>(device) != nullptr) return DeviceClass::Gamepad;
    if (std::string_view(device->layout()) == "Touchscreen") return DeviceClass::Touchscreen;
    return DeviceClass::None;
}

void DesktopLastUsedInputDevice::SetDevice(Engine::InputDevice* device) {
    _deviceId = device != nullptr ? device->deviceId() : 0;
    _class = ClassOf(device);
    InputDeviceChangedEvent.Invoke(device);
}

void DesktopLastUsedInputDevice::SetBindingGroup(std::optional<std::string> group) {
    _bindingGroup = std::move(group);
    LastUsedBindingGroupChanged.Invoke(_bindingGroup.value_or(std::string()));
}

void DesktopLastUsedInputDevice::RaiseKeyboardOrMouse() { LastUsedKeyboardOrMouseChanged.Invoke(IsMouseOrKeyboard()); }

void DesktopLastUsedInputDevice::Initialize() {
    // Id 0 means nothing was remembered. A remembered device that is gone or disabled falls
    // through to the choices below.
    if (Engine::InputDevice* remembered = _sessionSave->LastUsedDevice != 0
                                              ? Engine::InputSystem::GetDeviceById(_sessionSave->LastUsedDevice)
                                              : nullptr;
        remembered != nullptr && remembered->enabled()) {
        _deviceId = remembered->deviceId();
        _class = ClassOf(remembered);
        SetBindingGroup(_sessionSave->LastUsedBindingGroup);
        InputDeviceChangedEvent.Invoke(remembered);
        RaiseKeyboardOrMouse();
        return;
    }
    if (Engine::Gamepad* gamepad = Engine::InputSystem::Current<Engine::Gamepad>(); gamepad != nullptr && gamepad->enabled()) {
        SetDevice(gamepad);
        RaiseKeyboardOrMouse();
        const WatchedMap* first = _inputActionMaps.empty() ? nullptr : &_inputActionMaps.front();
        if (first != nullptr && first->map != nullptr)
            if (const Engine::InputControlScheme* scheme = FirstSupporting(*first->map, *gamepad)) {
                SetBindingGroup(scheme->bindingGroup());
                return;
            }
    }
    // Also reached when a gamepad was chosen but no scheme of the first map supports it: a
    // keyboard or mouse found here replaces the gamepad.
    Engine::InputDevice* device = Engine::InputSystem::Current<Engine::Keyboard>();
    if (device == nullptr) device = Engine::InputSystem::Current<Engine::Mouse>();
    if (device == nullptr) return;
    SetDevice(device);
    SetBindingGroup(std::string(KeyboardAndMouseGroup));
    RaiseKeyboardOrMouse();
}

void DesktopLastUsedInputDevice::OnActionTriggered(const Engine::InputActionContext& context) {
    Engine::InputDevice* device = context.device;
    if (device == nullptr || ClassOf(device) == DeviceClass::None || context.canceled()) return;
    // Read before SetDevice overwrites the class. Going from mouse to keyboard is true before and
    // after, so only the device event is raised; going from gamepad to mouse turns false into true
    // and raises both.
    const bool wasKeyboardOrMouse = IsMouseOrKeyboard();
    if (device->deviceId() != _deviceId) SetDevice(device);
    if (IsMouseOrKeyboard() != wasKeyboardOrMouse) RaiseKeyboardOrMouse();
    std::optional<std::string> group;
    // Looked up on each trigger, even for an unchanged device, because another action's map may
    // support it through a different scheme.
    if (const Engine::InputActionMap* map = context.action != nullptr ? context.action->actionMap() : nullptr)
        if (const Engine::InputControlScheme* scheme = FirstSupporting(*map, *device)) group = scheme->bindingGroup();
    if (group != _bindingGroup) SetBindingGroup(std::move(group));
    // Reads the members, since the local group may have been moved from by now.
    _sessionSave->LastUsedDevice = _deviceId;
    _sessionSave->LastUsedBindingGroup = _bindingGroup;
}

} // namespace Verrin::WildWeave
