#pragma once
// The terms page, shown on opening until the player accepts. While shown it takes every close request
// (order -1, before the menu's handler), so the menu stays open until the terms are accepted; accepting
// stores the answer at once and moves to the landing page. The privacy-policy button opens its address
// (editor data, SubMenuAddresses). The page's first scroll view scrolls by wheel and stick while shown,
// and the page is the gamepad's focus view. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/uitk/Button.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/focus/InitialFocusHandler.h"
#include "game/menu/focus/ScrollViewHandler.h"
#include "game/menu/sub-menus/SubMenuAddresses.h"
#include "game/menu/traversal/SubMenu.h"

namespace Verrin::Menu::SubMenus {

class EulaMenu : public SubMenu {
public:
    static constexpr int CloseHandlerOrder = -1;

    explicit EulaMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement);
    ~EulaMenu() override;

    void InjectMembers(Engine::DI::Injector& in) {
        in(_analyticsSaveData);
        in(_initialFocusHandler);
        in.Optional(_addresses);
    }
    void SetAnalyticsSaveData(std::shared_ptr<Analytics::Core::AnalyticsSaveData> saveData) {
        _analyticsSaveData = std::move(saveData);
    }
    void SetInitialFocusHandler(std::shared_ptr<InitialFocusHandler> handler) { _initialFocusHandler = std::move(handler); }
    void SetAddresses(SubMenuAddresses addresses) { _addresses = std::move(addresses); }

    ScrollViewHandler& ScrollHandler() const noexcept { return *_scrollViewHandler; }

protected:
    void OnDisable() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnAccept();
    void OnPrivacyPolicy();
    void OnCloseMenu(CloseMenuEvent& entityEvent);
    void Unhook();

    std::weak_ptr<Engine::UIElements::Button> _privacyPolicyButton;
    std::weak_ptr<Engine::UIElements::Button> _acceptButton;
    std::unique_ptr<ScrollViewHandler> _scrollViewHandler;
    std::shared_ptr<Analytics::Core::AnalyticsSaveData> _analyticsSaveData;
    std::shared_ptr<InitialFocusHandler> _initialFocusHandler;
    SubMenuAddresses _addresses;
    bool _shown = false;
};

} // namespace Verrin::Menu::SubMenus
