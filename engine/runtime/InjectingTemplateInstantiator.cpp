#include "engine/runtime/InjectingTemplateInstantiator.h"

#include "engine/core/Handle.h"
#include "engine/runtime/ComponentInjector.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/runtime/detail/RuntimeHost.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The template's world pose (a template root's local pose) under the copy's new parent; the scale is
// kept as a vector, as Engine::Instantiate keeps it.
void KeepTemplateWorldPose(Transform& copy, const Transform& original) {
    copy.SetPosition(original.localPosition());
    copy.SetRotation(original.localRotation());
    const Vector3 scale = original.localScale();
    const Vector3 parentScale = copy.parent() != nullptr ? copy.parent()->lossyScale() : Vector3::one();
    copy.SetLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : 0.0f, parentScale.y != 0.0f ? scale.y / parentScale.y : 0.0f,
                        parentScale.z != 0.0f ? scale.z / parentScale.z : 0.0f});
}

} // namespace

SceneObject* InjectingTemplateInstantiator::Instantiate(DI::DiContainer& container, const ObjectTemplate& objectTemplate,
                                                        const TemplatePlacement& placement) {
    // Under the inactive holder nothing wakes yet; the copy keeps the template's local pose.
    SceneObject& holder = Detail::InstantiationHolder();
    Handle<SceneObject> copy(Engine::Instantiate(objectTemplate, &holder.transform(), false));
    SceneObject* made = copy.Get();
    if (made == nullptr) return nullptr; // a creation hook destroyed it

    // Switched off itself while it moves, so that no callback reaches it before injection.
    const bool activeSelf = made->activeSelf();
    made->SetActive(false);
    try {
        Transform& t = made->transform();
        t.SetParent(placement.parent, false);
        if (placement.parent == nullptr) made->MoveToActiveScene();
        if (placement.hasPose)
            t.SetPositionAndRotation(placement.position, placement.rotation);
        else if (placement.worldPositionStays)
            KeepTemplateWorldPose(t, objectTemplate.root().transform());
        if (made->GetComponent<ObjectContext>() != nullptr)
            ObjectContext::InstallOwnContext(container, *made);
        else
            ComponentInjector::InjectHierarchy(container, *made);
    } catch (...) {
        if (SceneObject* failed = copy.Get()) Object::DestroyImmediate(failed);
        throw;
    }
    if (activeSelf && !container.IsValidating() && copy.Get() != nullptr) made->SetActive(true);
    return copy.Get();
}

} // namespace Engine
