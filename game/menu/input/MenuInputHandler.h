#pragma once
// Turns the player's input into menu requests. The project-wide "UI" map's "Cancel" pressed raises
// ReturnMenuEvent, "NextTab" and "PrevTab" pressed the tab events (nothing without the actions or the
// map). "default/Menu" pressed from any source asks to open the closed menu, or raises ReturnMenuEvent
// while it is open (on the landing that closes it, elsewhere it goes back). ToggleMenuEvent asks to
// close the open menu or open the closed one; MenuOptionEvent asks to open (Open) or close (Close);
// both are taken (consumed) whatever they ask, so a ResetScene option still reaches the listeners of
// the After band. Open and close requests are dropped while the context entity's user input is
// disabled. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/menu/MenuOptionEvent.h"
#include "game/menu/ToggleMenuEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Boolean.h"

namespace Verrin::Menu {

class MenuInputHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* UIMap = "UI";

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetServices(std::shared_ptr<Input::IInputAction_Boolean> menuAction, Entities::Entity entity) {
        _menuAction = std::move(menuAction);
        _entity = entity;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMenuPressed(Input::IInputAction_Boolean& sender, Input::InputSource fromSource);
    void OnToggleMenu(ToggleMenuEvent& entityEvent);
    void OnMenuOption(MenuOptionEvent& entityEvent);
    void RequestOpen();
    void RequestClose();
    bool IsMenuOpen() const;
    bool IsUserInputDisabled() const;

    std::shared_ptr<Input::IInputAction_Boolean> _menuAction;
    // The action subscribed to, so a later injection cannot strand the listener.
    std::shared_ptr<Input::IInputAction_Boolean> _subscribedAction;
    Entities::Entity _entity;
};

} // namespace Verrin::Menu
