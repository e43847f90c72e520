#include "engine/scene/CreationDeferral.h"

namespace Engine {

namespace {
CreationDeferral* s_current = nullptr;
} // namespace

CreationDeferral::CreationDeferral() : _outer(s_current) { s_current = this; }

CreationDeferral::~CreationDeferral() { End(); }

void CreationDeferral::End() noexcept {
    if (_ended) return;
    _ended = true;
    // Deferrals end in reverse order of making, but a moved-out inner one must not cut its outer off.
    if (s_current == this) s_current = _outer;
}

void CreationDeferral::Flush() {
    End();
    std::vector<Handle<Component>> waiting = std::move(_waiting);
    _waiting.clear();
    for (const Handle<Component>& c : waiting)
        if (Component* alive = c.Get()) Component::NotifyCreated(*alive);
}

CreationDeferral* CreationDeferral::Current() noexcept { return s_current; }

} // namespace Engine
