#pragma once
// Looks up a sub-menu's controls by name, kept weakly: the document owns its tree. Main thread only.
#include <memory>
#include <string_view>

#include "engine/uitk/VisualElement.h"

namespace Verrin::Menu::SubMenus {

// Empty when `under` is null or holds no element of that name and type (an empty name matches any).
template <class T>
std::weak_ptr<T> FindElement(Engine::UIElements::VisualElement* under, std::string_view name) {
    if (under == nullptr) return {};
    T* found = under->Q<T>(name);
    if (found == nullptr) return {};
    return std::static_pointer_cast<T>(found->shared_from_this());
}

} // namespace Verrin::Menu::SubMenus
