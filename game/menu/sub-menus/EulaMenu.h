#pragma once
// The terms page, shown on opening until the player accepts. While shown it takes every close request
// (order -1, before the menu's handler), so the menu stays open until the terms are accepted; accepting
// stores the answer at once and moves to the landing page. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/uitk/Button.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/traversal/SubMenu.h"

namespace Verrin::Menu::SubMenus {

class EulaMenu : public SubMenu {
public:
    static constexpr int CloseHandlerOrder = -1;

    explicit EulaMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement);
    ~EulaMenu() override;

    void InjectMembers(Engine::DI::Injector& in) { in(_analyticsSaveData); }
    void SetAnalyticsSaveData(std::shared_ptr<Analytics::Core::AnalyticsSaveData> saveData) {
        _analyticsSaveData = std::move(saveData);
    }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnAccept();
    void OnCloseMenu(CloseMenuEvent& entityEvent);
    void Unhook();

    std::weak_ptr<Engine::UIElements::Button> _acceptButton;
    std::shared_ptr<Analytics::Core::AnalyticsSaveData> _analyticsSaveData;
    bool _shown = false;
};

} // namespace Verrin::Menu::SubMenus
