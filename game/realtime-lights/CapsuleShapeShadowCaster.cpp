/*
 * Turns a hand-entered centre, radius, height and axis into a world-space capsule whenever Value
 * is called, so a moving object needs no new registration. OnEnable and OnDisable add and remove
 * the component itself as the caster, while Reset overwrites the stored shape from a collider and
 * leaves the cone angle alone.
 */
#include "game/realtime-lights/CapsuleShapeShadowCaster.h"

#include <algorithm>
#include <optional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/realtime-lights/CapsuleShapes.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace Verrin::Rendering {

ForwardRendering::CapsuleShadowCaster CapsuleShapeShadowCaster::Value() const {
    const Engine::Vector3 a = CapsuleShapes::UnitAxis(static_cast<int>(_heightAxis));
    const float h = (_height - _radius) / 2.0f;
    const Engine::Transform& t = transform();
    ForwardRendering::CapsuleShadowCaster value;
    value.StartPosition = t.TransformPoint(_center + a * h);
    value.EndPosition = t.TransformPoint(_center - a * h);
    value.Radius = _radius * t.lossyScale().x;
    value.ConeAngleRadians = _coneAngle.GetValue(DefaultConeAngle) * 3.14159265358979f / 180.0f;
    return value;
}

void CapsuleShapeShadowCaster::Reset() {
    const auto* collider = sceneObject().GetComponent<Engine::Collider>();
    if (collider == nullptr) return;
    if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(collider)) {
        _center = sphere->center();
        _radius = sphere->radius();
        _height = 0.0f;
        return;
    }
    if (const auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(collider)) {
        _center = capsule->center();
        _radius = capsule->radius();
        _height = capsule->height() - 2.0f * capsule->radius();
        _heightAxis = static_cast<Common::Axis>(std::clamp(capsule->direction(), 0, 2));
        return;
    }
    // Boxes and meshes share the path below, which needs no more than a local box. It stays empty
    // for other collider kinds, and the fields then keep their values.
    std::optional<Engine::Bounds> box;
    if (const auto* boxCollider = dynamic_cast<const Engine::BoxCollider*>(collider))
        box = Engine::Bounds(boxCollider->center(), boxCollider->size());
    else
        box = CapsuleShapes::MeshBounds(*collider);
    if (!box) return;
    const Engine::Vector3 size = box->size();
    const int axis = CapsuleShapes::LargestAxis(size);
    _center = box->center();
    _heightAxis = static_cast<Common::Axis>(axis);
    // The modulo picks the two axes across the height: size (1, 4, 2) gives axis 1, radius max(2,
    // 1) / 2 = 1 and height 4 - 2 = 2. Since the axis is the largest one, the height can't go
    // negative.
    _radius = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]) / 2.0f;
    _height = size[axis] - 2.0f * _radius;
}

void CapsuleShapeShadowCaster::OnEnable() {
    // Kept so that OnDisable hands the manager the same reference that was registered.
    _registered = Engine::Ref<ICapsuleShadowCaster>(this);
    RealtimeLightsManager::RegisterShadowCaster(_registered);
}

void CapsuleShapeShadowCaster::OnDisable() { RealtimeLightsManager::UnregisterShadowCaster(_registered); }

} // namespace Verrin::Rendering
