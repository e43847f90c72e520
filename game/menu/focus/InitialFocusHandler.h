#pragma once
// Gamepad focus for the menu's views. A sub-menu names the view it shows; the first element under it
// with the class "initial-focus" becomes the target, and it takes the focus at once when the last
// device used was a gamepad. When the player switches to a gamepad later, the target is focused only
// if nothing in its panel has focus. Without the last-used-device service nothing is ever focused.
// One per menu context (InitialFocusHandlerInstaller). The target is kept weakly. Main thread only.
#include <memory>
#include <string>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Injector.h"
#include "engine/uitk/VisualElement.h"
#include "game/desktop/types/LastUsedInputDevice.h"

namespace Verrin::Menu {

class InitialFocusHandler final : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    static constexpr const char* InitialFocusClass = "initial-focus";

    InitialFocusHandler() = default;
    explicit InitialFocusHandler(std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice)
        : _lastUsedInputDevice(std::move(lastUsedInputDevice)) {}
    ~InitialFocusHandler() override { Dispose(); }
    InitialFocusHandler(const InitialFocusHandler&) = delete;
    InitialFocusHandler& operator=(const InitialFocusHandler&) = delete;

    void InjectMembers(Engine::DI::Injector& in) { in.Optional(_lastUsedInputDevice); }

    void Initialize() override;
    void Dispose() override;

    // Null: no target.
    void SetCurrentView(Engine::UIElements::VisualElement* view);
    Engine::UIElements::VisualElement* CurrentTarget() const { return _currentInitialFocusTarget.lock().get(); }

private:
    void ApplyInitialFocus();
    void OnBindingGroupChanged(const std::string& bindingGroup);
    bool IsGamepad() const { return _lastUsedInputDevice != nullptr && _lastUsedInputDevice->IsGamepad(); }

    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    std::weak_ptr<Engine::UIElements::VisualElement> _currentInitialFocusTarget;
    bool _subscribed = false;
};

} // namespace Verrin::Menu
