#pragma once
// Receivers of animation events by name. A component type registers its handlers once (typically in
// its constructor, guarded); when a player fires an event it calls, on every component of the player's
// scene object, each handler registered under the event's function name for that component's type (or
// a base of it). An event nothing on the object receives logs a warning. Main thread only.
//
//     AnimationEventReceivers::Register<EffectToggles>("EnableEffect", &EffectToggles::EnableEffect);
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

class AnimationEventReceivers {
public:
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;

    // Registering the same type and name again replaces the handler.
    template <class T>
    static void Register(std::string functionName, void (T::*method)(const AnimationEvent&)) {
        Add(std::move(functionName), std::type_index(typeid(T)), [method](Component& c, const AnimationEvent& e) {
            T* receiver = dynamic_cast<T*>(&c);
            if (receiver == nullptr) return false;
            (receiver->*method)(e);
            return true;
        });
    }

    // Delivers to the object's components as above; the number of calls made. Components added or
    // removed by a handler are seen from the next event on.
    static int Deliver(SceneObject& object, const AnimationEvent& event);

private:
    static void Add(std::string functionName, std::type_index type, Handler handler);
};

} // namespace Engine
