#pragma once
// Object templates: a scene-object tree kept outside every scene (never active, never updated), and
// instantiation, which clones a template or a live scene object with all its components.
//
// The clone's root is named as the original followed by "(Clone)"; components are copied with the copy
// their type registered (ComponentTypes::Register), else made default-constructed with a warning once
// per type. The clone wakes (Awake, OnEnable) before Instantiate returns when it lands active in a
// loaded scene.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

class ObjectTemplate final : public Object {
public:
    // A new template with an empty root object of the same name. The engine keeps it until it is
    // destroyed (Object::Destroy / DestroyImmediate) or the engine is reset.
    static ObjectTemplate* Create(std::string name);

    ~ObjectTemplate() override;

    // Renames the template and its root.
    void SetName(std::string name);
    // The tree: add components and children here (SceneObject::Create(name, &templ->root().transform())).
    SceneObject& root() const noexcept { return *_root; }

protected:
    void OnObjectDestroy() override;
    void ReleaseObject() override;

private:
    friend class SceneObject;
    explicit ObjectTemplate(std::string name);
    std::unique_ptr<SceneObject> _root;
};

// Under `parent` (null: at the root of the active scene). With worldPositionStays false the clone keeps
// the original's local position, rotation and scale under the new parent; with true its world pose.
SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr, bool worldPositionStays = false);
// At a world position and rotation, under `parent` (null: at the root of the active scene).
SceneObject* Instantiate(const ObjectTemplate& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// The same for a live scene object. Without a parent the clone keeps the original's world pose.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Clones the component's scene object and returns the clone's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false)
    requires std::is_base_of_v<Component, T>;

namespace Detail {
// Clones the component's scene object; returns the clone's copy of the component (null if it was not copied).
Component* InstantiateWithComponent(const Component& component, Transform* parent, bool worldPositionStays);
} // namespace Detail

template <class T>
T* Instantiate(const T& component, Transform* parent, bool worldPositionStays)
    requires std::is_base_of_v<Component, T>
{
    return dynamic_cast<T*>(Detail::InstantiateWithComponent(component, parent, worldPositionStays));
}

} // namespace Engine
