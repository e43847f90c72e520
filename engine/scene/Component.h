#pragma once
// The base of everything on a scene object. A component is made only by SceneObject::AddComponent (or
// by instantiation), belongs to exactly one scene object for its whole life and is owned by it; game
// code keeps Handle<T> (or Ref<T> for an interface it implements). sceneObject() and transform() are
// usable from the constructor on. Constructing a component any other way throws
// InvalidOperationException.
//
// Engine-level components (transform, colliders, bodies) react to their lifecycle through the protected
// OnComponent* hooks; scene components turn those into the script callbacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

class SceneObject;
class Transform;
class ComponentRemap;

namespace Detail {
struct Lifecycle;
struct SceneObjectCloner;
}

class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const noexcept { return *_sceneObject; }
    Transform& transform() const noexcept;

    // The scene object's name, tag and comparison (a component has no name of its own).
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    void SetName(std::string name);

    // Enabled flag; always true for components that cannot be disabled (see Behaviour).
    bool enabled() const noexcept { return _enabled; }

    // Per-type facts (name, execution order, copy).
    const ComponentTypeInfo& typeInfo() const noexcept { return *_type; }
    int executionOrder() const noexcept { return _type->executionOrder; }
    // Creation sequence number: ties of execution order run in this order.
    uint64_t creationIndex() const noexcept { return _creationIndex; }

    // Look-ups on the scene object (see SceneObject for the rules).
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

protected:
    Component();
    // Copies of components are made for instantiation: the copy belongs to the scene object being built
    // and gets a fresh identity; the enabled flag is copied.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    void SetEnabledFlag(bool enabled);

    // Lifecycle hooks: first activation, becoming active and enabled, stopping being so, and destruction
    // (only after an Awake). Exceptions escaping them are logged with this component as context.
    virtual void OnComponentAwake() {}
    virtual void OnComponentEnable() {}
    virtual void OnComponentDisable() {}
    virtual void OnComponentDestroy() {}
    // Once per component made by AddComponent or by instantiation: after its object's tree is complete
    // and placed (parent and scene set), before any Awake or OnEnable; for a clone, on every copied
    // component (parents before children) before the clone wakes. Exceptions are logged.
    virtual void OnComponentCreated() {}
    // Called on every copy once a whole cloned tree exists, before it is placed and wakes: references
    // into the original tree are pointed at their copies here.
    virtual void OnAfterClone(const ComponentRemap& /*remap*/) {}

    // Released by the engine or by Object::Destroy / DestroyImmediate.
    void OnObjectDestroy() override;
    void ReleaseObject() override;
    Object* DestroyedWith() const noexcept override;

    // True between the start of the enable hook and the start of the disable hook.
    bool callbacksEnabled() const noexcept { return _callbacksEnabled; }
    bool awakened() const noexcept { return _awakened; }

private:
    friend class SceneObject;
    friend struct Detail::Lifecycle;
    friend struct Detail::SceneObjectCloner;
    friend class CreationDeferral;
    static void NotifyCreated(Component& component);

    SceneObject* _sceneObject = nullptr;
    const ComponentTypeInfo* _type = nullptr;
    uint64_t _creationIndex = 0;
    bool _enabled = true;
    bool _awakened = false;
    bool _callbacksEnabled = false;
};

} // namespace Engine

// The look-up templates need the scene object's definition.
#include "engine/scene/SceneObject.h"
