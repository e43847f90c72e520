#pragma once
// The menu's first page: play or continue (back closes the menu from here), the settings, compendium
// and tasks pages (raised on the next frame, counted while paused), quit, the four community links and
// the store page. The back button reads "Play" in the first menu of a process that started in the menu,
// until it is first closed, and "Continue" (with the class "continue-button") otherwise. The addresses
// are editor data (SubMenuAddresses); without them the link buttons do nothing. The page is the
// gamepad's focus view while shown. Main thread only.
#include <array>
#include <memory>

#include "engine/base/Delegate.h"
#include "engine/di/Injector.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "game/menu/focus/InitialFocusHandler.h"
#include "game/menu/sub-menus/SubMenuAddresses.h"
#include "game/menu/traversal/SubMenu.h"

namespace Verrin::Menu::SubMenus {

class LandingMenu : public SubMenu {
public:
    static constexpr const char* PlayText = "Play";
    static constexpr const char* ContinueText = "Continue";
    static constexpr const char* ContinueClass = "continue-button";

    explicit LandingMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement);
    ~LandingMenu() override;

    void InjectMembers(Engine::DI::Injector& in) {
        in(_initialFocusHandler);
        in.Optional(_addresses);
    }
    void SetInitialFocusHandler(std::shared_ptr<InitialFocusHandler> handler) { _initialFocusHandler = std::move(handler); }
    void SetAddresses(SubMenuAddresses addresses) { _addresses = std::move(addresses); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;

private:
    void OnBack();
    void OnSettings();
    void OnCodex();
    void OnTasks();
    void OnQuit();
    void OnTiktok() { OpenAddress(_addresses.TiktokCommunity); }
    void OnDiscord() { OpenAddress(_addresses.DiscordCommunity); }
    void OnX() { OpenAddress(_addresses.XCommunity); }
    void OnWebsite() { OpenAddress(_addresses.WebsiteCommunity); }
    void OnRateUs();
    static void OpenAddress(const std::string& address);
    void Unhook();

    struct Hook {
        std::weak_ptr<Engine::UIElements::Button> button;
        Engine::Delegate<void()> onClick;
    };
    // Weak: the document owns its tree.
    std::weak_ptr<Engine::UIElements::Button> _settingsLandingButton;
    std::weak_ptr<Engine::UIElements::Button> _codexLandingButton;
    std::weak_ptr<Engine::UIElements::Button> _tasksLandingButton;
    std::weak_ptr<Engine::UIElements::Button> _backLandingButton;
    std::weak_ptr<Engine::UIElements::Label> _backLandingLabel;
    std::weak_ptr<Engine::UIElements::Button> _quitLandingButton;
    std::weak_ptr<Engine::UIElements::Button> _tiktokCommunityButton;
    std::weak_ptr<Engine::UIElements::Button> _discordCommunityButton;
    std::weak_ptr<Engine::UIElements::Button> _xCommunityButton;
    std::weak_ptr<Engine::UIElements::Button> _websiteCommunityButton;
    std::weak_ptr<Engine::UIElements::Button> _rateUsCommunityButton;
    std::shared_ptr<InitialFocusHandler> _initialFocusHandler;
    SubMenuAddresses _addresses;
    std::array<Hook, 10> _hooks;
    bool _hooked = false;
};

} // namespace Verrin::Menu::SubMenus
