#pragma once
// Hands out the named UI templates of the settings view's custom rows. The installer builds the
// table from its editor-set mappings: entries with an empty name or no template are skipped, and a
// later entry replaces an earlier one of the same name. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/VisualTreeAsset.h"

namespace Verrin::Menu::Settings {

using CustomElementTable = std::map<std::string, std::shared_ptr<Engine::UIElements::VisualTreeAsset>, std::less<>>;

class ICustomElementFactory {
public:
    virtual ~ICustomElementFactory() = default;
    // Null when no template has that name.
    virtual std::shared_ptr<Engine::UIElements::VisualTreeAsset> Create(const std::string& name) const = 0;
};

class CustomElementFactory : public ICustomElementFactory {
public:
    explicit CustomElementFactory(std::shared_ptr<CustomElementTable> table) : _table(std::move(table)) {}
    // Logs an error when the name is not in the table.
    std::shared_ptr<Engine::UIElements::VisualTreeAsset> Create(const std::string& name) const override;

private:
    std::shared_ptr<CustomElementTable> _table;
};

struct CustomElementMapping {
    std::string Name;
    std::shared_ptr<Engine::UIElements::VisualTreeAsset> Asset;
};

// An installer component: the mappings are editor data.
class CustomElementInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    CustomElementInstaller();
    static void CopyFields(const CustomElementInstaller& from, CustomElementInstaller& to) { to._mappings = from._mappings; }
    void SetMappings(std::vector<CustomElementMapping> mappings) { _mappings = std::move(mappings); }
    void InstallBindings() override;
    static CustomElementTable BuildTable(const std::vector<CustomElementMapping>& mappings);

private:
    friend void RegisterSettingsFieldTables();
    std::vector<CustomElementMapping> _mappings;
};

} // namespace Verrin::Menu::Settings
