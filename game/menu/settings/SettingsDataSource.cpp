#include "game/menu/settings/SettingsDataSource.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeRegistry.h"
#include "game/menu/settings/SettingsAnnotations.h"

namespace Verrin::Menu::Settings {

using Engine::UIElements::UIValue;

const Engine::TypeInfo& SettingsDataSource::type() const {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Get(_type);
    if (info == nullptr) throw Engine::InvalidOperationException("The settings class of this tab is no longer registered.");
    return *info;
}

bool SettingsDataSource::TryGetValue(std::string_view path, UIValue& out) const {
    const Engine::MemberInfo* member = Member(path);
    if (member == nullptr || !member->CanRead() || member->IsStatic()) return false;
    const std::any value = member->GetValue(_instance.get());
    if (const auto* v = std::any_cast<int32_t>(&value)) out = *v;
    else if (const auto* f = std::any_cast<float>(&value)) out = *f;
    else if (const auto* b = std::any_cast<bool>(&value)) out = *b;
    else if (const auto* s = std::any_cast<std::string>(&value)) out = *s;
    else if (const auto* d = std::any_cast<double>(&value)) out = std::to_string(*d);
    else if (const EnumOptions* e = member->annotations().Find<EnumOptions>(); e != nullptr && e->EnumType == member->type())
        out = e->ToInt(value);
    else return false;
    return true;
}

bool SettingsDataSource::TrySetValue(std::string_view path, const UIValue& value) {
    const Engine::MemberInfo* member = Member(path);
    if (member == nullptr || !member->CanWrite() || member->IsStatic()) return false;
    const Engine::TypeId type = member->type();
    std::any next;
    if (type == Engine::TypeId::Of<int32_t>() && std::holds_alternative<int32_t>(value)) next = std::get<int32_t>(value);
    else if (type == Engine::TypeId::Of<float>() && std::holds_alternative<float>(value)) next = std::get<float>(value);
    else if (type == Engine::TypeId::Of<bool>() && std::holds_alternative<bool>(value)) next = std::get<bool>(value);
    else if (type == Engine::TypeId::Of<std::string>() && std::holds_alternative<std::string>(value))
        next = std::get<std::string>(value);
    else if (const EnumOptions* e = member->annotations().Find<EnumOptions>();
             e != nullptr && e->EnumType == type && std::holds_alternative<int32_t>(value))
        next = e->FromInt(std::get<int32_t>(value));
    else return false;
    member->SetValue(_instance.get(), next);
    return true;
}

bool SettingsDataSource::HasProperty(std::string_view path) const {
    const Engine::MemberInfo* member = Member(path);
    return member != nullptr && !member->IsStatic();
}

} // namespace Verrin::Menu::Settings
