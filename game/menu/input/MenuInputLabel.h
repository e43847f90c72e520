#pragma once
// An image of the menu's document that shows the glyph of one input action for the device the player
// used last. Documents declare it as "MenuInputLabel" with the attribute "input-action-reference" (the
// action's path in the project-wide actions, "UI/Cancel"); RegisterElementType registers the type.
// Init (called by the injection container) takes the services and, when there is a last-used-device
// service, follows its binding-group changes from then on, at once included: a glyph the binding-info
// service knows for the action becomes the image's sprite, else the sprite stays. The subscription ends
// when the element leaves its panel or is destroyed. Main thread only.
#include <memory>
#include <string>

#include "engine/di/Injector.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/UIEvents.h"
#include "game/desktop/types/IInputActionBindingInfo.h"
#include "game/desktop/types/LastUsedInputDevice.h"

namespace Engine {
class InputAction;
}

namespace Verrin::Menu {

// One input action of the project-wide actions, by its path ("map/action"), looked up at each use.
struct InputActionReference {
    std::string path;
    // Null without the project-wide actions or an action at the path.
    Engine::InputAction* action() const;
};

class MenuInputLabel : public Engine::UIElements::Image {
public:
    static constexpr const char* TypeName = "MenuInputLabel";
    static constexpr const char* ActionAttribute = "input-action-reference";
    static void RegisterElementType();

    MenuInputLabel();
    ~MenuInputLabel() override;
    const char* typeName() const noexcept override { return TypeName; }

    const InputActionReference& inputActionReference() const noexcept { return _inputActionReference; }
    void SetInputActionReference(InputActionReference reference) { _inputActionReference = std::move(reference); }

    void InjectMembers(Engine::DI::Injector& in);
    void Init(std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice,
              std::shared_ptr<WildWeave::IInputActionBindingInfo> inputActionBindingInfo);

private:
    void OnBindingGroupChanged(const std::string& bindingGroup);
    void OnDetached(Engine::UIElements::DetachFromPanelEvent& uiEvent);
    void Unsubscribe();

    InputActionReference _inputActionReference;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    std::shared_ptr<WildWeave::IInputActionBindingInfo> _inputActionBindingInfo;
    bool _subscribed = false;
};

} // namespace Verrin::Menu
