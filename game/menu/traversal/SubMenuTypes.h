#pragma once
// The sub-menu classes that scene files may name in the menu's transition table, by stored name.
// Registered at start-up by the folders that define them; registering a name twice keeps the first.
// Main thread only.
#include <string>
#include <string_view>

#include "game/menu/traversal/MenuFlowManager.h"

namespace Verrin::Menu {

class SubMenuTypes {
public:
    SubMenuTypes() = delete;

    template <class T>
    static void Register(const std::string& name) {
        Add(name, SubMenuTypeOf<T>());
    }
    // Empty when the name was never registered.
    static SubMenuType Find(std::string_view name);

private:
    static void Add(const std::string& name, SubMenuType type);
};

} // namespace Verrin::Menu
