#pragma once
// A settings tab object as a binding source: each path is a registered member of its class, read and
// written through the type registry. Ints, floats, bools and texts cross as they are; an enumeration
// crosses as its integer where the member carries EnumOptions; other readable values read as text.
#include <memory>
#include <string_view>

#include "engine/base/TypeId.h"
#include "engine/core/TypeInfo.h"
#include "engine/uitk/IDataSource.h"

namespace Verrin::Menu::Settings {

class SettingsDataSource : public Engine::UIElements::IDataSource {
public:
    // instance: the complete object of the registered type.
    SettingsDataSource(const Engine::TypeInfo& type, std::shared_ptr<void> instance)
        : _type(type.id()), _instance(std::move(instance)) {}

    // The class's entry in the type registry, looked up at each use; throws once it is gone.
    const Engine::TypeInfo& type() const;
    void* instance() const noexcept { return _instance.get(); }

    bool TryGetValue(std::string_view path, Engine::UIElements::UIValue& out) const override;
    bool TrySetValue(std::string_view path, const Engine::UIElements::UIValue& value) override;
    bool HasProperty(std::string_view path) const override;

private:
    // Null when the member is not there.
    const Engine::MemberInfo* Member(std::string_view path) const { return type().FindMember(path); }

    Engine::TypeId _type;
    std::shared_ptr<void> _instance;
};

} // namespace Verrin::Menu::Settings
