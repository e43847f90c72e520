#pragma once
// What a debugger shows for a list component: the items as they were when the view was made (later
// changes to the list do not show), and the component's plain text, its type name.
#include <string>
#include <vector>

#include "engine/base/TypeId.h"
#include "packages/entities/components/ListComponent.h"

namespace Verrin::Entities::Components {

template <class T>
class ListComponentDebuggerProxy {
public:
    explicit ListComponentDebuggerProxy(const ListComponent<T>& listComponent) : _listComponent(listComponent) {
        Items.reserve(static_cast<std::size_t>(listComponent.Count()));
        for (const T& item : listComponent) Items.push_back(item);
    }

    std::string ToString() const { return std::string(Engine::TypeId::Of<ListComponent<T>>().CompilerName()); }

    std::vector<T> Items;

private:
    ListComponent<T> _listComponent;
};

} // namespace Verrin::Entities::Components
