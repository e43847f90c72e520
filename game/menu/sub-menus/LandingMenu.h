#pragma once
// The menu's first page: play or continue (back closes the menu from here) and quit. The back button
// reads "Play" in the first menu of a process that started in the menu, until it is first closed, and
// "Continue" (with the class "continue-button") otherwise. Main thread only.
#include <memory>

#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "game/menu/traversal/SubMenu.h"

namespace Verrin::Menu::SubMenus {

class LandingMenu : public SubMenu {
public:
    static constexpr const char* PlayText = "Play";
    static constexpr const char* ContinueText = "Continue";
    static constexpr const char* ContinueClass = "continue-button";

    explicit LandingMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;

private:
    void OnBack();
    void OnQuit();

    // Weak: the document owns its tree.
    std::weak_ptr<Engine::UIElements::Button> _backLandingButton;
    std::weak_ptr<Engine::UIElements::Label> _backLandingLabel;
    std::weak_ptr<Engine::UIElements::Button> _quitLandingButton;
};

} // namespace Verrin::Menu::SubMenus
