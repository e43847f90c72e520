/*
 * Routes a fired animation event to the handlers registered under its function name. Add fills one
 * list shared by the whole process; Deliver picks handlers from it by name and offers the event to
 * the object's components, and the cast inside a handler decides whether a component is a
 * receiver.
 */
#include "engine/animation/AnimationEventReceivers.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

struct Entry {
    std::string name;
    // Used by Add to tell registrations apart; Deliver matches on the name and leaves the type
    // test to the handler.
    std::type_index type;
    AnimationEventReceivers::Handler handler;
};

// Registrations are made once per type and outlive engine resets, like the component types.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

void AnimationEventReceivers::Add(std::string functionName, std::type_index type, Handler handler) {
    for (Entry& e : Entries())
        if (e.type == type && e.name == functionName) {
            e.handler = std::move(handler);
            return;
        }
    Entries().push_back(Entry{std::move(functionName), type, std::move(handler)});
}

int AnimationEventReceivers::Deliver(SceneObject& object, const AnimationEvent& event) {
    // Handles: a handler may destroy components (or the object) of this pass.
    const Handle<SceneObject> owner(&object);
    std::vector<Handle<Component>> components;
    for (std::size_t i = 0; i < object.componentCount(); ++i) components.emplace_back(&object.GetComponentAtIndex(i));
    // Copied, so a handler that registers another cannot disturb the loop below. A component whose
    // class and base are both registered under the name gets both calls.
    std::vector<Handler> handlers;
    for (const Entry& e : Entries())
        if (e.name == event.functionName) handlers.push_back(e.handler);
    int calls = 0;
    for (const Handle<Component>& h : components)
        for (const Handler& handler : handlers) {
            Component* c = h.Get();
            if (c == nullptr) break;
            if (handler(*c, event)) ++calls;
        }
    if (calls == 0)
        Log::Warning("Animation event '" + event.functionName + "' has no receiver on '" +
                         (owner.IsNull() ? std::string("a destroyed object") : object.name()) + "'.",
                     owner.Get());
    return calls;
}

} // namespace Engine
