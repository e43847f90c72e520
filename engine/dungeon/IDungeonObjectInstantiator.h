#pragma once
// The layout generator's instantiation hook: how it makes the tiles it places. Returns the new object
// (the copy of the template at that world pose, under `parent`), or null when nothing could be made.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class ObjectTemplate;
class SceneObject;
class Transform;

class IDungeonObjectInstantiator {
public:
    virtual ~IDungeonObjectInstantiator() = default;
    virtual SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                                     Transform* parent) = 0;

protected:
    IDungeonObjectInstantiator() = default;
    IDungeonObjectInstantiator(const IDungeonObjectInstantiator&) = default;
    IDungeonObjectInstantiator& operator=(const IDungeonObjectInstantiator&) = default;
};

} // namespace Engine
