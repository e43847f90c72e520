#pragma once
// Object templates: a scene-object tree kept outside every scene (never active, never updated), and
// instantiation, which makes a new tree from a template or a live scene object.
//
// A template with an instantiator (one read from a file) has each instance built by it, so references
// between its objects land on the instance and every component gets its stored fields; changes made
// to the template's tree in code do not reach its instances. Anything else (a live object, a template
// made in code, an object below a template's root) is cloned: components are copied with the copy their
// type registered (ComponentTypes::Register), else made default-constructed with a warning once per
// type, and only components implementing OnAfterClone point their references at the copies.
//
// The instance's root is named as the original followed by "(Clone)". It wakes (Awake, OnEnable) before
// Instantiate returns when it lands active in a loaded scene, else when its scene loads or it becomes
// active. When the instantiator fails (it logs why), nothing is left behind and Instantiate returns null.
#include <functional>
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

    // Builds an instance's tree into `root`: a new object named as the template's root, in no scene
    // yet, so nothing on it wakes or hears OnComponentCreated until Instantiate places it. Answers false
    // after logging why when it could not; Instantiate then frees what was made. Kept until the
    // template is destroyed; empty: instances are clones.
    using Instantiator = std::function<bool(SceneObject& root)>;
    void SetInstantiator(Instantiator instantiator) { _instantiator = std::move(instantiator); }
    bool hasInstantiator() const noexcept { return static_cast<bool>(_instantiator); }

protected:
    void OnObjectDestroy() override;
    void ReleaseObject() override;

private:
    friend class SceneObject;
    friend struct Detail::SceneObjectCloner;
    explicit ObjectTemplate(std::string name);
    std::unique_ptr<SceneObject> _root;
    Instantiator _instantiator;
};

// Under `parent` (null: at the root of the active scene). With worldPositionStays false the clone keeps
// the original's local position, rotation and scale under the new parent; with true its world pose.
SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr, bool worldPositionStays = false);
// At a world position and rotation, under `parent` (null: at the root of the active scene).
SceneObject* Instantiate(const ObjectTemplate& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// The same for a scene object (a template's root counts as its template). Without a parent the
// instance keeps the original's world pose.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Instantiates the component's scene object and returns the instance's matching component (null when
// the instance has none).
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false)
    requires std::is_base_of_v<Component, T>;

namespace Detail {
// Instantiates the component's scene object; returns the instance's match of the component (null if none).
Component* InstantiateWithComponent(const Component& component, Transform* parent, bool worldPositionStays);
} // namespace Detail

template <class T>
T* Instantiate(const T& component, Transform* parent, bool worldPositionStays)
    requires std::is_base_of_v<Component, T>
{
    return dynamic_cast<T*>(Detail::InstantiateWithComponent(component, parent, worldPositionStays));
}

} // namespace Engine
