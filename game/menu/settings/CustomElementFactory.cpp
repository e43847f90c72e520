#include "game/menu/settings/CustomElementFactory.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::Menu::Settings {

std::shared_ptr<Engine::UIElements::VisualTreeAsset> CustomElementFactory::Create(const std::string& name) const {
    if (_table) {
        if (auto it = _table->find(name); it != _table->end()) return it->second;
    }
    Engine::Log::Error("No VisualTreeAsset found for custom element named '" + name + "'.");
    return nullptr;
}

CustomElementInstaller::CustomElementInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<CustomElementInstaller>(&CustomElementInstaller::CopyFields), true);
    (void)registered;
}

CustomElementTable CustomElementInstaller::BuildTable(const std::vector<CustomElementMapping>& mappings) {
    CustomElementTable table;
    for (const CustomElementMapping& mapping : mappings) {
        if (mapping.Name.empty() || !mapping.Asset) continue;
        table[mapping.Name] = mapping.Asset;
    }
    return table;
}

void CustomElementInstaller::InstallBindings() {
    auto table = std::make_shared<CustomElementTable>(BuildTable(_mappings));
    Container().Bind<CustomElementTable>().FromInstance(table).AsSingle();
    Container().Bind<ICustomElementFactory>().FromInstance(std::shared_ptr<ICustomElementFactory>(std::make_shared<CustomElementFactory>(table)));
}

} // namespace Verrin::Menu::Settings
