/*
 * Binds the tunable fields of the menu's sound component, from its three interface sounds to the
 * ambience volume, to the names used in scene data.
 */
#include "game/menu/audio/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/menu/audio/MenuAudioHandler.h"

namespace Verrin::Menu {

void RegisterMenuAudioFieldTables() {
    Engine::FieldTables::RegisterOnce("Menu.Audio", [] {
        // The names are plain strings, so renaming a member does not rename its field.
        Engine::FieldTableBuilder<MenuAudioHandler>("Verrin.Menu.MenuAudioHandler", "Menu")
            .Field("_hoverAudio", &MenuAudioHandler::_hoverAudio)
            .Field("_navigateAudio", &MenuAudioHandler::_navigateAudio)
            .Field("_submitAudio", &MenuAudioHandler::_submitAudio)
            .Field("_hoverCooldown", &MenuAudioHandler::_hoverCooldown)
            .Field("_menuAmbianceVolume", &MenuAudioHandler::_menuAmbianceVolume)
            .Register();
    });
}

} // namespace Verrin::Menu
