/*
 * Ties the sub-menu classes to their names and describes the address data field by field, so that
 * both can be made from scene data.
 */
#include "game/menu/sub-menus/SubMenuNames.h"

#include "engine/scene/data/FieldTable.h"
#include "game/menu/sub-menus/CompendiumMenu.h"
#include "game/menu/sub-menus/EulaMenu.h"
#include "game/menu/sub-menus/LandingMenu.h"
#include "game/menu/sub-menus/SettingsMenu.h"
#include "game/menu/sub-menus/SubMenuAddresses.h"
#include "game/menu/sub-menus/TasksMenu.h"
#include "game/menu/traversal/SubMenuTypes.h"

namespace Verrin::Menu::SubMenus {

// A sub-menu class added to this folder needs a name in the header and a line here.
void RegisterSubMenuTypes() {
    SubMenuTypes::Register<LandingMenu>(LandingMenuName);
    SubMenuTypes::Register<EulaMenu>(EulaMenuName);
    SubMenuTypes::Register<SettingsMenu>(SettingsMenuName);
    SubMenuTypes::Register<CompendiumMenu>(CompendiumMenuName);
    SubMenuTypes::Register<TasksMenu>(TasksMenuName);
    // Keyed by name, so calling this function again does not enter the tables twice.
    Engine::FieldTables::RegisterOnce("Menu.SubMenus", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<SubMenuAddresses>("Verrin.Menu.SubMenus.SubMenuAddresses", "Menu")
            .Field("PrivacyPolicy", &SubMenuAddresses::PrivacyPolicy)
            .Field("TiktokCommunity", &SubMenuAddresses::TiktokCommunity)
            .Field("DiscordCommunity", &SubMenuAddresses::DiscordCommunity)
            .Field("XCommunity", &SubMenuAddresses::XCommunity)
            .Field("WebsiteCommunity", &SubMenuAddresses::WebsiteCommunity)
            .Field("RateUs", &SubMenuAddresses::RateUs)
            .Register();
        // The installer's field is private; this function is its friend, and the lambda shares
        // that access. The struct codec nests the addresses described above.
        FieldTableBuilder<SubMenuAddressesInstaller>("Verrin.Menu.SubMenus.SubMenuAddressesInstaller", "Menu")
            .Field("_addresses", &SubMenuAddressesInstaller::_addresses, Engine::Codecs::Struct<SubMenuAddresses>())
            .Register();
    });
}

} // namespace Verrin::Menu::SubMenus
