#pragma once
// Something that names an object template to spawn from.
namespace Engine {
class SceneObject;
}

namespace Verrin::Common {

class IPrefab {
public:
    virtual ~IPrefab() = default;
    // The template's scene object; null when none is set or it was destroyed.
    virtual Engine::SceneObject* GameObject() const = 0;

protected:
    IPrefab() = default;
    IPrefab(const IPrefab&) = default;
    IPrefab& operator=(const IPrefab&) = default;
};

} // namespace Verrin::Common
