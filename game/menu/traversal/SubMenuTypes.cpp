#include "game/menu/traversal/SubMenuTypes.h"

#include <map>

namespace Verrin::Menu {

namespace {

// Type information, like the field tables: it outlives the engine's state.
std::map<std::string, SubMenuType, std::less<>>& Types() {
    static std::map<std::string, SubMenuType, std::less<>> types;
    return types;
}

} // namespace

void SubMenuTypes::Add(const std::string& name, SubMenuType type) { Types().emplace(name, std::move(type)); }

SubMenuType SubMenuTypes::Find(std::string_view name) {
    const auto found = Types().find(name);
    return found == Types().end() ? SubMenuType() : found->second;
}

} // namespace Verrin::Menu
