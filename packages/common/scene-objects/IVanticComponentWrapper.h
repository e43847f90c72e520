#pragma once
// Something that stands for one engine component. The shared-object form is the abstract class; value
// wrappers (a physics body) satisfy the VanticComponent concept instead, so that the component
// look-ups take them as their own type.
#include <concepts>
#include <string>

#include "engine/core/Object.h"

namespace Engine {
class SceneObject;
class Transform;
}

namespace Verrin::Common {

// Anything with gameObject(): the scene object it stands for, null once that is gone.
template <class W>
concept VanticComponent = requires(const W& w) {
    { w.gameObject() } -> std::convertible_to<Engine::SceneObject*>;
};

class IVanticComponentWrapper {
public:
    virtual ~IVanticComponentWrapper() = default;

    virtual Engine::SceneObject* gameObject() const = 0;
    // The defaults read the scene object and raise NullReferenceException when it is gone.
    virtual Engine::Transform& transform() const;
    virtual std::string tag() const;
    virtual Engine::HideFlags hideFlags() const;
    virtual std::string name() const;

protected:
    IVanticComponentWrapper() = default;
    IVanticComponentWrapper(const IVanticComponentWrapper&) = default;
    IVanticComponentWrapper& operator=(const IVanticComponentWrapper&) = default;

private:
    Engine::SceneObject& RequireGameObject() const;
};

} // namespace Verrin::Common
