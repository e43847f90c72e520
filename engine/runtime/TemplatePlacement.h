#pragma once
// Where the injecting instantiator puts a template's copy: under a parent (null: at the root of the
// active scene), keeping the template's local pose or its world pose, or at a world position and
// rotation (the local scale as in the template). The same choices as Engine::Instantiate.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

struct TemplatePlacement {
    Transform* parent = nullptr;
    // Without a pose: true keeps the template's world pose under the parent, false its local pose.
    bool worldPositionStays = false;
    bool hasPose = false;
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();

    static TemplatePlacement Under(Transform* parent, bool worldPositionStays = false) {
        TemplatePlacement p;
        p.parent = parent;
        p.worldPositionStays = worldPositionStays;
        return p;
    }
    static TemplatePlacement At(Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
        TemplatePlacement p;
        p.parent = parent;
        p.hasPose = true;
        p.position = position;
        p.rotation = rotation;
        return p;
    }
};

} // namespace Engine
