#pragma once
// Something that stands for an engine scene object.
namespace Engine {
class SceneObject;
}

namespace Verrin::Common {

class IHasGameObject {
public:
    virtual ~IHasGameObject() = default;
    virtual Engine::SceneObject* GameObject() const = 0;

protected:
    IHasGameObject() = default;
    IHasGameObject(const IHasGameObject&) = default;
    IHasGameObject& operator=(const IHasGameObject&) = default;
};

} // namespace Verrin::Common
