#pragma once
// Keeps mouse and touch input from leaving a focused element behind: every focus-in under the menu
// document's root is caught on the way down and, under pointer input, taken away again at once unless
// the element has the class "force-allow-focus". Input counts as pointer input when the last used
// device is known and is not a gamepad; where that service does not exist, when the last UI action was
// a click ("Click", "RightClick", "MiddleClick" of the project-wide map "UI") rather than navigation
// ("Navigate", "PrevTab", "NextTab", or the keyboard's Tab key). The actions are read each frame while
// enabled; the focus-in callback stays on the root while disabled. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualElement.h"
#include "game/desktop/types/LastUsedInputDevice.h"

namespace Verrin::Menu {

void RegisterMenuClassesFieldTables();

class DisableFocusWithPointerDevices : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* UIMap = "UI";
    static constexpr const char* ForceAllowFocusClass = "force-allow-focus";

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_lastUsedInputDevice); }
    void SetLastUsedInputDevice(std::shared_ptr<WildWeave::LastUsedInputDevice> device) {
        _lastUsedInputDevice = std::move(device);
    }
    // Editor data.
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }

    bool LastInteractionWasPointer() const noexcept { return _lastInteractionWasPointer; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend void RegisterMenuClassesFieldTables();

    void OnFocusIn(Engine::UIElements::FocusInEvent& focusEvent);
    bool IsPointerInput() const;
    void ReadActions();

    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    bool _lastInteractionWasPointer = false;
    // The root the focus-in callback is registered on.
    std::weak_ptr<Engine::UIElements::VisualElement> _root;
};

} // namespace Verrin::Menu
