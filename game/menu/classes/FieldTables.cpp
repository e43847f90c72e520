/*
 * Describes four menu components to the field tables in one registration, each with its document
 * handle as its single field, so that scene data can give each the document it works on.
 */
#include "game/menu/classes/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/menu/classes/DisableFocusWithPointerDevices.h"
#include "game/menu/classes/MenuDebugHandler.h"
#include "game/menu/classes/MenuSetPlatformClasses.h"
#include "game/menu/classes/MenuSetPortraitLandscapeClass.h"

namespace Verrin::Menu {

void RegisterMenuClassesFieldTables() {
    Engine::FieldTables::RegisterOnce("Menu.Classes", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<MenuSetPlatformClasses>("Verrin.Menu.MenuSetPlatformClasses", "Menu")
            .Field("_uiDocument", &MenuSetPlatformClasses::_uiDocument)
            .Register();
        FieldTableBuilder<MenuSetPortraitLandscapeClass>("Verrin.Menu.MenuSetPortraitLandscapeClass", "Menu")
            .Field("_uiDocument", &MenuSetPortraitLandscapeClass::_uiDocument)
            .Register();
        FieldTableBuilder<MenuDebugHandler>("Verrin.Menu.MenuDebugHandler", "Menu")
            .Field("_uiDocument", &MenuDebugHandler::_uiDocument)
            .Register();
        // The field is private; the component declares the registering function a friend, and
        // without that the member pointer could not be taken here.
        FieldTableBuilder<DisableFocusWithPointerDevices>("Verrin.Menu.DisableFocusWithPointerDevices", "Menu")
            .Field("_uiDocument", &DisableFocusWithPointerDevices::_uiDocument)
            .Register();
    });
}

} // namespace Verrin::Menu
