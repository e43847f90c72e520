#pragma once
// The web addresses behind the menu's link buttons: the privacy policy (terms page), the four community
// links and the game's store page (landing page). Editor data, bound by SubMenuAddressesInstaller; an
// empty address leaves its button doing nothing. Main thread only.
#include <string>

#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Menu::SubMenus {

struct SubMenuAddresses {
    std::string PrivacyPolicy;
    std::string TiktokCommunity;
    std::string DiscordCommunity;
    std::string XCommunity;
    std::string WebsiteCommunity;
    std::string RateUs;
};

// Binds its SubMenuAddresses for the sub-menus of its context. An installer component.
class SubMenuAddressesInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    SubMenuAddressesInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetAddresses(SubMenuAddresses addresses) { _addresses = std::move(addresses); }
    const SubMenuAddresses& addresses() const noexcept { return _addresses; }

    static void CopyFields(const SubMenuAddressesInstaller& from, SubMenuAddressesInstaller& to) { to._addresses = from._addresses; }

private:
    friend void RegisterSubMenuTypes();
    SubMenuAddresses _addresses;
};

} // namespace Verrin::Menu::SubMenus
