#pragma once
// The layout generator's instantiation hook: how the generator makes the tiles and props it places.
// Returns the new object, or null when nothing could be made.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class ObjectTemplate;
class SceneObject;
class Transform;
} // namespace Engine

namespace WildWeave {

class IDungeonObjectInstantiator {
public:
    virtual ~IDungeonObjectInstantiator() = default;
    virtual Engine::SceneObject* Instantiate(const Engine::ObjectTemplate& objectTemplate, Engine::Vector3 position,
                                             Engine::Quaternion rotation, Engine::Transform* parent) = 0;

protected:
    IDungeonObjectInstantiator() = default;
    IDungeonObjectInstantiator(const IDungeonObjectInstantiator&) = default;
    IDungeonObjectInstantiator& operator=(const IDungeonObjectInstantiator&) = default;
};

} // namespace WildWeave
