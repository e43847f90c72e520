#pragma once
// Engine-internal: the lifecycle calls of components and the per-frame lists of scene components.
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneComponent.h"

namespace Engine::Detail {

// Runs f with the context busy (an immediate destroy of it waits for f's end); an exception escaping f
// is logged with the context object and swallowed.
template <class F>
void Guarded(const Object* context, F&& f) noexcept {
    // The callback may free its own component: the context is read back through a handle.
    const Handle<Object> alive(const_cast<Object*>(context));
    const BusyScope busy(context);
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, alive.Get());
    } catch (...) {
        Log::Exception(std::current_exception(), alive.Get());
    }
}

struct Lifecycle {
    static void Awake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Destroy(Component& c);
    static bool CallbacksEnabled(const Component& c) noexcept { return c._callbacksEnabled; }
    static uint32_t EnableEpoch(const SceneComponent& c) noexcept { return c._enableEpoch; }
    // Marks the component started; false when it already was.
    static bool MarkStarted(SceneComponent& c) noexcept {
        if (c._started) return false;
        c._started = true;
        return true;
    }

    // Sorts by execution order, ties by creation.
    static void SortByOrder(std::vector<Handle<Component>>& components);

    // Scene components that receive frame callbacks. Enabling queues a component; the queue joins the
    // sorted list at the start of the next frame.
    static void Register(SceneComponent& c);
    static void Unregister(SceneComponent& c);
    static void BeginFrame();
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void BroadcastFocus(bool focused);
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    // Hierarchy notices to the enabled scene components of a subtree / of one object.
    static void NotifyParentChanged(SceneObject& root);
    static void NotifyChildrenChanged(SceneObject& object);
    static void Reset();

private:
    template <class Fn>
    static void Broadcast(Fn&& fn);
};

} // namespace Engine::Detail
