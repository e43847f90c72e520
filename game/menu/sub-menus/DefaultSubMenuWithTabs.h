#pragma once
// A sub-menu of tabs: under its root, the container named by ClassContainerName holds the "Tab-View"
// and the "Back-Button" (which raises ReturnMenuEvent). Showing it selects tab 0; NextTabMenuEvent and
// PrevTabMenuEvent step through the tabs and wrap. Every tabbed sub-menu is enabled while the menu is
// open and hears the tab events, so only one whose tab view is displayed reacts. The first scroll view
// of the active tab scrolls by wheel and stick, and the active tab is the gamepad's focus view. The
// tabs are counted once, at Init. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TabView.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/focus/InitialFocusHandler.h"
#include "game/menu/focus/ScrollViewHandler.h"
#include "game/menu/traversal/SubMenu.h"

namespace Verrin::Menu::SubMenus {

class DefaultSubMenuWithTabs : public SubMenu {
public:
    static constexpr const char* TabViewName = "Tab-View";
    static constexpr const char* BackButtonName = "Back-Button";

    explicit DefaultSubMenuWithTabs(std::shared_ptr<Engine::UIElements::VisualElement> rootElement) : SubMenu(std::move(rootElement)) {}
    ~DefaultSubMenuWithTabs() override;

    void InjectMembers(Engine::DI::Injector& in) { in(_initialFocusHandler); }
    void SetInitialFocusHandler(std::shared_ptr<InitialFocusHandler> handler) { _initialFocusHandler = std::move(handler); }

    virtual const char* ClassContainerName() const { return "ContainerName"; }

    // Null before Init or when the tree lacks it.
    Engine::UIElements::TabView* TabView() const { return _settingsTabView.lock().get(); }
    int TabCount() const noexcept { return _tabCount; }
    ScrollViewHandler* ScrollHandler() const noexcept { return _scrollViewHandler.get(); }

protected:
    void OnInit() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnPrevTab(PrevTabMenuEvent& entityEvent);
    void OnNextTab(NextTabMenuEvent& entityEvent);
    void OnBack();
    void OnTabChanged(Engine::UIElements::Tab* previous, Engine::UIElements::Tab* now);
    void SetFocusView();
    // Whether a tab event may act: tabs to step through, and the tab view displayed.
    bool TakesTabEvents() const;
    void Unhook();

    std::weak_ptr<Engine::UIElements::Button> _backButton;
    std::weak_ptr<Engine::UIElements::VisualElement> _rootSubmenuContainer;
    std::weak_ptr<Engine::UIElements::TabView> _settingsTabView;
    int _tabCount = 0;
    std::unique_ptr<ScrollViewHandler> _scrollViewHandler;
    std::shared_ptr<InitialFocusHandler> _initialFocusHandler;
    bool _hooked = false;
};

} // namespace Verrin::Menu::SubMenus
