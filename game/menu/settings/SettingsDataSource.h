#pragma once
// A settings tab object as a binding source: each path is a registered member of its class, read and
// written through the type registry. Ints, floats, bools and texts cross as they are; an enumeration
// crosses as its integer where the member carries EnumOptions; other readable values read as text.
#include <memory>
#include <string_view>

#include "engine/core/TypeInfo.h"
#include "engine/uitk/IDataSource.h"
#include "game/menu/settings/ISettings.h"

namespace Verrin::Menu::Settings {

class SettingsDataSource : public Engine::UIElements::IDataSource {
public:
    // instance: the complete object of the registered type.
    SettingsDataSource(const Engine::TypeInfo& type, std::shared_ptr<void> instance, ISettings& settings)
        : _type(&type), _instance(std::move(instance)), _settings(&settings) {}

    const Engine::TypeInfo& type() const noexcept { return *_type; }
    void* instance() const noexcept { return _instance.get(); }
    ISettings& settings() const noexcept { return *_settings; }

    bool TryGetValue(std::string_view path, Engine::UIElements::UIValue& out) const override;
    bool TrySetValue(std::string_view path, const Engine::UIElements::UIValue& value) override;
    bool HasProperty(std::string_view path) const override;

private:
    const Engine::TypeInfo* _type;
    std::shared_ptr<void> _instance;
    ISettings* _settings; // inside _instance
};

} // namespace Verrin::Menu::Settings
