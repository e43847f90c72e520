#pragma once
// The settings: tabs as every tabbed sub-menu, and the user-height buttons "LowerUserHeight" and
// "RaiseUserHeight" (either may be missing), which move the floor height by 0.05 per press. The label
// "UserHeightLabel" shows the height through its "text" data binding (editor data), which each press
// marks dirty. They sit in the generated added-height row: the flow makes this sub-menu at the first
// opening, after the settings view was built on activation, so the look-up finds them. Main thread only.
#include <memory>

#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "game/menu/sub-menus/DefaultSubMenuWithTabs.h"
#include "packages/locomotion/IFloorAdjustment.h"

namespace Verrin::Menu::SubMenus {

class SettingsMenu : public DefaultSubMenuWithTabs {
public:
    static constexpr float UserHeightIncrements = 0.05f;

    explicit SettingsMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement);
    ~SettingsMenu() override;

    void InjectMembers(Engine::DI::Injector& in) {
        DefaultSubMenuWithTabs::InjectMembers(in);
        in(_floorAdjustment);
    }
    void SetFloorAdjustment(std::shared_ptr<Locomotion::IFloorAdjustment> floorAdjustment) {
        _floorAdjustment = std::move(floorAdjustment);
    }

    const char* ClassContainerName() const override { return "Settings"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLowerHeight() { ChangeHeight(-UserHeightIncrements); }
    void OnRaiseHeight() { ChangeHeight(UserHeightIncrements); }
    void ChangeHeight(float by);
    void UnhookButtons();

    std::weak_ptr<Engine::UIElements::Button> _lowerHeightButton;
    std::weak_ptr<Engine::UIElements::Button> _raiseHeightButton;
    std::weak_ptr<Engine::UIElements::Label> _userHeightLabel;
    std::shared_ptr<Locomotion::IFloorAdjustment> _floorAdjustment;
    bool _buttonsHooked = false;
};

} // namespace Verrin::Menu::SubMenus
