#pragma once
// While one lives, the creation hooks (Component::OnComponentCreated) of components added to objects of a
// scene or a template wait, and Flush runs them in the order the components were added: a tree built
// from a file has every field set before any hook of it runs. Deferrals nest; the innermost collects.
// Destroyed without Flush (a build that failed and destroys what it made), the waiting hooks are dropped.
// Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {

class CreationDeferral {
public:
    CreationDeferral();
    ~CreationDeferral();
    CreationDeferral(const CreationDeferral&) = delete;
    CreationDeferral& operator=(const CreationDeferral&) = delete;

    // Ends the deferral and runs the waiting hooks of the components still alive; a component a hook adds
    // is notified as it is added.
    void Flush();

    // The innermost live deferral, null when none.
    static CreationDeferral* Current() noexcept;
    void Defer(Component& component) { _waiting.emplace_back(&component); }

private:
    void End() noexcept;

    std::vector<Handle<Component>> _waiting;
    CreationDeferral* _outer = nullptr;
    bool _ended = false;
};

} // namespace Engine
