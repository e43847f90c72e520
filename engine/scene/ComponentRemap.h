#pragma once
// While a tree is cloned: maps each original component to its copy, so copies can point their
// references into the new tree instead of the original.
#include <unordered_map>

namespace Engine {

class Component;

class ComponentRemap {
public:
    explicit ComponentRemap(const std::unordered_map<const Component*, Component*>& map) : _map(map) {}

    // The copy of `original` when it is part of the cloned tree, else `original` itself.
    Component* Map(Component* original) const noexcept {
        auto it = _map.find(original);
        return it == _map.end() ? original : it->second;
    }
    template <class T>
    T* Map(T* original) const noexcept {
        return static_cast<T*>(Map(static_cast<Component*>(original)));
    }

private:
    const std::unordered_map<const Component*, Component*>& _map;
};

} // namespace Engine
