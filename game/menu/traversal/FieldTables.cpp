/*
 * Registers the menu's components, events and transition rows, so that scene data can name and
 * fill them. The one public function hands a single routine to RegisterOnce. That routine goes
 * from the event interface to the concrete events, then to the row struct, and last to the
 * components that hold rows and references. The helpers above it cover what a plain member pointer
 * cannot: events sharing one base, and a sub-menu class given as text.
 */
#include "game/menu/traversal/FieldTables.h"

#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputActionDataAsset.h"
#include "engine/scene/data/FieldTable.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/traversal/MenuActivate.h"
#include "game/menu/traversal/MenuFlowManager.h"
#include "game/menu/traversal/MenuHandler.h"
#include "game/menu/traversal/OpenMenu.h"
#include "game/menu/traversal/SubMenuTypes.h"
#include "packages/common/types/TypeReferenceCodec.h"

namespace Verrin::Menu {

namespace {

// Does nothing for an event type that is already registered, so a table made for it elsewhere
// stays in force. Otherwise the name is prefixed: "OpenCodexMenuEvent" becomes
// "Verrin.Menu.OpenCodexMenuEvent", with IOpenSubMenuEvent as its base.
template <class T>
void RegisterEvent(const std::string& name) {
    if (Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<T>())) return;
    Engine::FieldTableBuilder<T>("Verrin.Menu." + name, "Menu").template Base<IOpenSubMenuEvent>().Register();
}

// Turns a JSON string into the factory registered under that name. A value that is not a string
// and an unknown name each report their own error and yield no value, so this codec never produces
// an empty factory.
Engine::ValueCodec<SubMenuType> SubMenuTypeCodec() {
    return Engine::Codecs::FromReader<SubMenuType>(
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<SubMenuType> {
            if (!json.is_string()) {
                ctx.Error("expected the name of a sub-menu class");
                return std::nullopt;
            }
            // get_ref throws when the JSON value has another type, so the string check above has
            // to come first.
            SubMenuType type = SubMenuTypes::Find(json.get_ref<const std::string&>());
            // SubMenuType is a std::function, so an empty one tests false and is taken as an
            // unknown name.
            if (!type) {
                ctx.Error("no sub-menu class is registered as '" + json.get<std::string>() + "'");
                return std::nullopt;
            }
            return type;
        });
}

} // namespace

void RegisterMenuTraversalFieldTables() {
    Engine::FieldTables::RegisterOnce("Menu.Traversal", [] {
        using Engine::FieldTableBuilder;
        using Engine::Handle;
        FieldTableBuilder<IOpenSubMenuEvent>("Verrin.Menu.IOpenSubMenuEvent", "Menu").Register();
        RegisterEvent<OpenLandingMenuEvent>("OpenLandingMenuEvent");
        RegisterEvent<OpenSettingsMenuEvent>("OpenSettingsMenuEvent");
        RegisterEvent<OpenCodexMenuEvent>("OpenCodexMenuEvent");
        RegisterEvent<OpenTasksMenuEvent>("OpenTasksMenuEvent");

        const Engine::TypeId openEvent = Engine::TypeId::Of<IOpenSubMenuEvent>();
        // EventHandler has no entry here because it is run-time state that OnMenuOpened fills in.
        FieldTableBuilder<SubMenuTransition>("Verrin.Menu.SubMenuTransition", "Menu")
            .Field("MenuVisualElementName", &SubMenuTransition::MenuVisualElementName)
            .Field("SubMenu", &SubMenuTransition::SubMenu, SubMenuTypeCodec())
            .Field("EntityEventForSubMenu", &SubMenuTransition::EntityEventForSubMenu, Common::TypeNameCodec(openEvent))
            .Field("EntityEventToTriggerOnReturn", &SubMenuTransition::EntityEventToTriggerOnReturn,
                   Common::TypeNameCodec(openEvent))
            .Register();
        // The list order matters: a transition's position becomes its row index, and rows 0 and 1
        // are the two candidates for the first one shown.
        FieldTableBuilder<MenuFlowManager>("Verrin.Menu.MenuFlowManager", "Menu")
            .Field("_uiDocument", &MenuFlowManager::_uiDocument)
            .Field("_submenuTransition", &MenuFlowManager::_submenuTransition,
                   Engine::Codecs::List(Engine::Codecs::Struct<SubMenuTransition>()))
            .Register();
        using Refs = MenuHandler::References;
        // The references sit inside MenuHandler's private _references struct, and a member pointer
        // of MenuHandler cannot reach a nested field. This builds a getter and setter pair from a
        // pointer into the struct instead; the getter returns a copy.
        auto ref = [](auto Refs::*member) {
            return std::make_pair([member](const MenuHandler& h) { return h._references.*member; },
                                  [member](MenuHandler& h, auto value) { h._references.*member = std::move(value); });
        };
        auto flow = ref(&Refs::_menuFlowManager);
        auto vrRig = ref(&Refs::_vrRig);
        auto desktopRig = ref(&Refs::_desktopRig);
        auto closeMenu = ref(&Refs::_closeMenu);
        auto openMenu = ref(&Refs::_openMenu);
        auto playPressed = ref(&Refs::_playPressed);
        FieldTableBuilder<MenuHandler>("Verrin.Menu.MenuHandler", "Menu")
            .Field("_menuFlowManager", flow.first, flow.second)
            .Field("_vrRig", vrRig.first, vrRig.second)
            .Field("_desktopRig", desktopRig.first, desktopRig.second)
            .Field("_closeMenu", closeMenu.first, closeMenu.second)
            .Field("_openMenu", openMenu.first, openMenu.second)
            .Field("_playPressed", playPressed.first, playPressed.second)
            // The data asset's actions; the handler keeps them, not the asset.
            .SetOnly<Handle<Engine::InputActionDataAsset>>(
                "_inputActionAsset",
                [](MenuHandler& h, Handle<Engine::InputActionDataAsset> asset) {
                    const Engine::InputActionDataAsset* read = asset.Get();
                    // An asset that does not resolve leaves the actions null, and the handler's
                    // sequences then skip switching the "DesktopUser" map.
                    h._references._inputActionAsset = read != nullptr ? read->actions() : nullptr;
                })
            .Field("_menuOpenedFadeTime", &MenuHandler::_menuOpenedFadeTime)
            .Field("_menuClosedFadeTime", &MenuHandler::_menuClosedFadeTime)
            .Field("_firstTimeMenuClosedFadeTime", &MenuHandler::_firstTimeMenuClosedFadeTime)
            .Register();
        FieldTableBuilder<OpenMenu>("Verrin.Menu.OpenMenu", "Menu").Register();
        FieldTableBuilder<MenuActivate>("Verrin.Menu.MenuActivate", "Menu").Register();
    });
}

} // namespace Verrin::Menu
