#include "game/menu/settings/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/uitk/UITemplateAsset.h"
#include "game/menu/settings/CustomElementFactory.h"
#include "game/menu/settings/ISettings.h"
#include "game/menu/settings/SettingsUIGenerator.h"
#include "game/menu/settings/SettingsUIRefresher.h"

namespace Verrin::Menu::Settings {

void RegisterSettingsInterface() {
    if (Engine::TypeRegistry::Get<ISettings>() == nullptr)
        Engine::TypeBuilder<ISettings>("Verrin.Menu.Settings.ISettings", "Menu").Interface().Register();
}

void RegisterSettingsFieldTables() {
    RegisterSettingsInterface();
    Engine::FieldTables::RegisterOnce("Menu.Settings", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<SettingsUIGenerator>("Verrin.Menu.Settings.SettingsUIGenerator", "Menu")
            .Field("_uiDocument", &SettingsUIGenerator::_uiDocument)
            .Register();
        FieldTableBuilder<CustomElementMapping>("Verrin.Menu.Settings.CustomElementMapping", "Menu")
            .Field("Name", &CustomElementMapping::Name)
            .SetOnly<Engine::Handle<Engine::UIElements::UITemplateAsset>>(
                "Asset", [](CustomElementMapping& mapping, Engine::Handle<Engine::UIElements::UITemplateAsset> asset) {
                    mapping.Asset = asset ? asset->visualTreeAsset() : nullptr;
                })
            .Register();
        FieldTableBuilder<CustomElementInstaller>("Verrin.Menu.Settings.CustomElementInstaller", "Menu")
            .Field("_mappings", &CustomElementInstaller::_mappings, Engine::Codecs::List(Engine::Codecs::Struct<CustomElementMapping>()))
            .Register();
        FieldTableBuilder<SettingsUIRefresher>("Verrin.Menu.Settings.SettingsUIRefresher", "Menu")
            .Field("_uiDocument", &SettingsUIRefresher::_uiDocument)
            .Register();
    });
}

} // namespace Verrin::Menu::Settings
