#pragma once
// A scene object: a named node of a scene's hierarchy that owns its transform, its components and its
// children. A scene owns its root objects; an object template owns a tree kept outside every scene
// (never active, never updated).
//
// Creation returns a plain pointer that stays valid until the object is destroyed; keep
// Handle<SceneObject> across frames. Object::Destroy(obj) destroys it at the end of the frame,
// Object::DestroyImmediate(obj) at once (or, while a callback runs on something in the subtree, when that
// callback ends: Engine::BusyScope): first OnDisable of every enabled component of the subtree, then
// OnDestroy of every awakened one (each pass parent before children, then by execution order), then the
// components and children are released and every handle to them reads null.
//
// Look-ups match by dynamic_cast, so T may be an interface. "In children" searches the object itself
// first, then its descendants depth first in child order; "in parent" the object, then its ancestors.
// Without includeInactive, objects that are not active (themselves or through an ancestor) are skipped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;
class SceneManager;
class Transform;
class ObjectTemplate;
struct SceneManagerOps;

namespace Detail {
struct ComponentConstruction;
struct SceneObjectCloner;

// dynamic_cast<T*> of a component, remembered per vtable: a cast to an interface walks the component's
// whole class graph comparing type names, which look-ups by interface pay for every component they
// pass. One vtable pointer stands for one layout (construction and destruction vtables included), so
// the cast's offset, or its failure, is the same for every component that carries it. Per thread, so
// that it needs no lock.
template <class T>
T* CachedComponentCast(Component* component) noexcept {
    struct Slot {
        const void* vtable = nullptr;
        std::ptrdiff_t offset = 0;
        bool matches = false;
    };
    constexpr int SlotBits = 5;
    thread_local Slot slots[1 << SlotBits] = {};
    const void* vtable;
    std::memcpy(&vtable, static_cast<const void*>(component), sizeof vtable);
    const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(vtable)) * 0x9E3779B97F4A7C15ull;
    Slot& slot = slots[mixed >> (64 - SlotBits)];
    if (slot.vtable != vtable) {
        T* cast = dynamic_cast<T*>(component);
        slot.matches = cast != nullptr;
        slot.offset = cast == nullptr ? 0
                                      : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
        slot.vtable = vtable;
        return cast;
    }
    return slot.matches ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset) : nullptr;
}
} // namespace Detail

class SceneObject final : public Object {
public:
    // A new root object in the active scene (one named "Untitled" is made when no scene is loaded).
    static SceneObject* Create(std::string name = "New Scene Object");
    // A new object under `parent` (in the parent's scene or template); a null parent means Create(name).
    static SceneObject* Create(std::string name, Transform* parent);
    // The first object with this name in the loaded scenes, depth first.
    static SceneObject* Find(std::string_view name, bool includeInactive = false);

    ~SceneObject() override;

    void SetName(std::string name);
    const std::string& tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }

    // 0..31; other values throw ArgumentOutOfRangeException.
    int layer() const noexcept { return _layer; }
    void SetLayer(int layer);
    bool isStatic() const noexcept { return _isStatic; }
    void SetStatic(bool value) noexcept { _isStatic = value; }

    bool activeSelf() const noexcept { return _activeSelf; }
    // Active itself and through all its ancestors, in a loaded scene.
    bool activeInHierarchy() const noexcept { return _activeInHierarchy; }
    // Setting the current value does nothing.
    void SetActive(bool value);

    // The scene the object belongs to; null for template content.
    Scene* scene() const noexcept { return _scene; }
    // Whether the object is in the scene that survives scene loads.
    bool survivesSceneLoads() const noexcept;
    // Moves this root object into the scene that survives scene loads (a child: logs a warning).
    void SurviveSceneLoads();
    // Moves this root object into the active scene.
    void MoveToActiveScene();

    Transform& transform() const noexcept { return *_transform; }
    SceneObject* parent() const noexcept { return _parent; }
    std::size_t childCount() const noexcept { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const;

    // Components ------------------------------------------------------------------------------------
    // Constructs T in place. Awake (and OnEnable when enabled) run before it returns when the object is
    // active in the hierarchy, else when it first becomes active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    std::size_t componentCount() const noexcept { return _components.size(); }
    // Counts components added to any scene object, so that caches of components found by type (the
    // physics layer's message receivers) know when to look again; removed ones read null through handles.
    static uint64_t componentAdditions() noexcept { return s_componentAdditions; }
    Component& GetComponentAtIndex(std::size_t index) const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* match = Detail::CachedComponentCast<T>(c.get())) return match;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Clears `out`, then appends every match on this object.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents(out);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (!includeInactive && !o->IsActiveInTree()) continue;
            if (T* match = o->GetComponent<T>()) return match;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInTree()) return nullptr;
        return FindInSubtree<T>(includeInactive);
    }
    // Clears `out`, then appends every match in the subtree, depth first in child order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        if (!includeInactive && !IsActiveInTree()) return;
        AppendInSubtree(out, includeInactive);
    }
    // Clears `out`, then appends the matches on this object and then on each ancestor.
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (!includeInactive && !o->IsActiveInTree()) continue;
            o->AppendComponents(out);
        }
    }

    // Active itself and through its ancestors, whether or not it is in a loaded scene (template content
    // counts as active here, so that a template's tree can be searched like a scene's).
    bool IsActiveInTree() const noexcept;
    // True from the start of this object's tear-down.
    bool isBeingDestroyed() const noexcept { return _destroying; }

protected:
    void OnObjectDestroy() override;
    void ReleaseObject() override;
    Object* DestroyedWith() const noexcept override;

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectTemplate;
    friend struct SceneManagerOps;
    friend struct Detail::Lifecycle;
    friend struct Detail::SceneObjectCloner;

    explicit SceneObject(std::string name);
    static std::unique_ptr<SceneObject> MakeDetached(std::string name);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    }
    template <class T>
    T* FindInSubtree(bool includeInactive) const {
        if (T* match = GetComponent<T>()) return match;
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (T* match = child->FindInSubtree<T>(includeInactive)) return match;
        }
        return nullptr;
    }
    template <class T>
    void AppendInSubtree(std::vector<T*>& out, bool includeInactive) const {
        AppendComponents(out);
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            child->AppendInSubtree(out, includeInactive);
        }
    }

    // Adds a constructed component (the construction context was set by the caller).
    Component* AttachComponent(std::unique_ptr<Component> component);
    void ReleaseComponent(Component* component);
    std::unique_ptr<SceneObject> TakeChild(SceneObject* child);
    // Recomputes activeInHierarchy here and below and runs the enable or disable callbacks.
    void RefreshActivation();
    // The same for several trees at once (a scene that finished loading): one batch, in execution order.
    // All of them must change the same way (all waking or all going to sleep).
    static void RefreshActivation(SceneObject* const* roots, std::size_t count);
    void SetSceneRecursive(Scene* scene);

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _isStatic = false;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    ObjectTemplate* _ownerTemplate = nullptr; // set on a template's root
    SceneObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components; // [0] is the transform
    inline static uint64_t s_componentAdditions = 0;
};

namespace Detail {
// The scene object and type of the component being constructed, read by Component's constructor.
struct ComponentConstruction {
    SceneObject* owner = nullptr;
    const ComponentTypeInfo* type = nullptr;
    static ComponentConstruction& Current() noexcept;
};
struct ComponentConstructionScope {
    ComponentConstruction saved;
    ComponentConstructionScope(SceneObject* owner, const ComponentTypeInfo* type) noexcept
        : saved(ComponentConstruction::Current()) {
        ComponentConstruction::Current() = {owner, type};
    }
    ~ComponentConstructionScope() { ComponentConstruction::Current() = saved; }
    ComponentConstructionScope(const ComponentConstructionScope&) = delete;
    ComponentConstructionScope& operator=(const ComponentConstructionScope&) = delete;
};
void ThrowIfTransform(const std::type_info& type);
} // namespace Detail

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Engine::Component");
    static_assert(!std::is_abstract_v<T>, "AddComponent<T>: T is abstract");
    Detail::ThrowIfTransform(typeid(T));
    if (_destroying) throw InvalidOperationException("Cannot add a component to '" + name() + "' while it is being destroyed.");
    std::unique_ptr<Component> made;
    {
        Detail::ComponentConstructionScope scope(this, &ComponentType<T>::Info());
        made.reset(new T(std::forward<Args>(args)...));
    }
    return static_cast<T*>(AttachComponent(std::move(made)));
}

// Component look-ups forward to the scene object.
template <class T>
T* Component::GetComponent() const {
    return _sceneObject->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return _sceneObject->TryGetComponent(out);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    _sceneObject->GetComponents(out);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _sceneObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _sceneObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _sceneObject->GetComponentsInChildren(out, includeInactive);
}
template <class T>
void Component::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
    _sceneObject->GetComponentsInParent(out, includeInactive);
}
inline Transform& Component::transform() const noexcept { return _sceneObject->transform(); }

} // namespace Engine
