/*
 * Runs the life of scene objects: creation, naming, activation, component attachment and
 * tear-down. Parents own children and objects own components through unique_ptr, and every raw
 * link beside them only points. A change of activity goes through RefreshActivation, which updates
 * all flags first and then runs callbacks from a list of handles, since a callback may destroy or
 * deactivate what comes later. In tear-down OnObjectDestroy runs the callbacks and empties the
 * object, then ReleaseObject takes it from its owner and frees it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/CreationDeferral.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/ScratchList.h"

namespace Engine {

using Detail::Lifecycle;

// Lives here because typeid needs the complete Transform, which the header only forward declares.
void Detail::ThrowIfTransform(const std::type_info& type) {
    if (type == typeid(Transform))
        throw InvalidOperationException("A scene object has exactly one transform; it cannot be added.");
}

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    // Component's constructor reads its owner and type from this scope, so it must be open before
    // the transform is constructed.
    Detail::ComponentConstructionScope scope(this, &ComponentType<Transform>::Info());
    std::unique_ptr<Component> t(new Transform());
    _transform = static_cast<Transform*>(t.get());
    // First into the list, so the transform keeps index 0 and the loops that pop from the back
    // free it last.
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Normally empty after the tear-down; otherwise (an engine reset) free without callbacks, children first.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

// The result has no parent, scene or template, and the caller owns it until it is linked
// somewhere.
std::unique_ptr<SceneObject> SceneObject::MakeDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject* SceneObject::Create(std::string name) {
    return SceneManager::TargetSceneForNewObjects().CreateSceneObject(std::move(name));
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    if (parent == nullptr) return Create(std::move(name));
    SceneObject& p = parent->sceneObject();
    if (p._destroying)
        throw InvalidOperationException("Cannot create a child under '" + p.name() + "' while it is being destroyed.");
    std::unique_ptr<SceneObject> made = MakeDetached(std::move(name));
    SceneObject* raw = made.get();
    // Parent, scene and ownership are all set before RefreshActivation, which reads the parent's
    // state to work out this object's.
    raw->_parent = &p;
    raw->_scene = p._scene;
    p._children.push_back(std::move(made));
    // The object holds just its transform so far. The flag set here decides whether components
    // added later wake at once or wait.
    raw->RefreshActivation();
    return raw;
}

SceneObject* SceneObject::Find(std::string_view name, bool includeInactive) {
    SceneObject* found = nullptr;
    struct Walk {
        static SceneObject* In(SceneObject& o, std::string_view n, bool inactive) {
            // An object switched off hides its whole subtree. Testing activeSelf on the way down
            // is enough, because the walk starts at a root and stops at the first inactive
            // ancestor.
            if (!inactive && !o._activeSelf) return nullptr;
            if (o.name() == n) return &o;
            for (auto& c : o._children)
                if (SceneObject* f = In(*c, n, inactive)) return f;
            return nullptr;
        }
    };
    SceneManager::ForEachRoot([&](SceneObject& root) {
        found = Walk::In(root, name, includeInactive);
        // Returning false ends the walk over the roots at the first match.
        return found == nullptr;
    });
    return found;
}

void SceneObject::SetName(std::string name) {
    Object::SetName(name);
    // Components carry the object's name as well, so they are renamed together with it.
    for (auto& c : _components) c->Object::SetName(name);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeException("layer", "A scene object's layer must be in the range 0..31.");
    if (layer == _layer) return;
    _layer = layer;
    transform().StampChange();
}

bool SceneObject::IsActiveInTree() const noexcept {
    // Reads the activeSelf chain and not the cached activeInHierarchy, which stays false outside a
    // loaded scene.
    for (const SceneObject* o = this; o != nullptr; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

SceneObject& SceneObject::GetChild(std::size_t index) const {
    if (index >= _children.size()) throw ArgumentOutOfRangeException("index", "Child index out of range.");
    return *_children[index];
}

Component& SceneObject::GetComponentAtIndex(std::size_t index) const {
    if (index >= _components.size()) throw ArgumentOutOfRangeException("index", "Component index out of range.");
    return *_components[index];
}

bool SceneObject::survivesSceneLoads() const noexcept {
    // The null test comes first because survivorScene() makes its scene on first use; asking about
    // template content must not create it.
    return _scene != nullptr && _scene == &SceneManager::survivorScene();
}

void SceneObject::SurviveSceneLoads() {
    // Checked here so that a child gives a warning; MoveSceneObjectToScene would throw for it.
    if (_parent != nullptr) {
        Log::Warning("Only root scene objects survive scene loads; '" + name() + "' has a parent.", this);
        return;
    }
    if (_scene == nullptr) {
        Log::Warning("Template content cannot survive scene loads ('" + name() + "').", this);
        return;
    }
    SceneManager::MoveSceneObjectToScene(*this, SceneManager::survivorScene());
}

void SceneObject::MoveToActiveScene() {
    SceneManager::MoveSceneObjectToScene(*this, SceneManager::TargetSceneForNewObjects());
}

void SceneObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    // Under an inactive parent this runs no callbacks: switching a child on computes true &&
    // false, which equals its current false, so nothing counts as changed.
    RefreshActivation();
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Taken before ownership moves, so that after each callback below it tells whether the
    // component still exists.
    Handle<Component> handle(raw);
    _components.push_back(std::move(component));
    ++s_componentAdditions;
    // A tree in no scene and no template is being built for Instantiate, which notifies it once placed.
    const SceneObject* top = this;
    while (top->_scene == nullptr && top->_parent != nullptr) top = top->_parent;
    // Only a template's root has _ownerTemplate set, hence the climb to the top before this test.
    if (top->_scene != nullptr || top->_ownerTemplate != nullptr) {
        if (CreationDeferral* deferral = CreationDeferral::Current()) deferral->Defer(*raw);
        else Component::NotifyCreated(*raw);
    }
    // The creation notice may already have destroyed the component; callers then get null.
    if (handle.Get() == nullptr) return nullptr;
    // On an inactive object nothing wakes now; RefreshActivation calls Awake later for components
    // whose _awakened is still false.
    if (_activeInHierarchy) {
        Lifecycle::Awake(*raw);
        // Awake may have destroyed the component or deactivated the object.
        if (handle.Get() != nullptr && _activeInHierarchy && raw->enabled() && !Lifecycle::CallbacksEnabled(*raw))
            Lifecycle::Enable(*raw);
    }
    return handle.Get();
}

void SceneObject::ReleaseComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == component; });
    if (it == _components.end()) return;
    // Held in a local so that the component's destructor runs at return, when the list and
    // _transform no longer refer to it.
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    if (owned.get() == _transform) _transform = nullptr;
}

// Hands ownership to the caller, or null when the object is not a child here. The child's _parent
// is left as it was, so a caller that keeps the child must relink it.
std::unique_ptr<SceneObject> SceneObject::TakeChild(SceneObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _children.erase(it);
    return owned;
}

// Changes the pointers only; moving ownership and refreshing activation are up to the caller.
void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

namespace {
// Objects whose activeInHierarchy changed get the new value; returns them parent first.
void CollectActivationChanges(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed,
                              bool (*compute)(const SceneObject&, bool), void (*set)(SceneObject&, bool)) {
    const bool now = compute(o, parentActive);
    // Stops at an unchanged object, since its descendants see the same parent value as before. If
    // a root goes off above A (on) and B (already off), the root and A are recorded and B's
    // children are never visited.
    if (now == o.activeInHierarchy()) return;
    set(o, now);
    changed.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectActivationChanges(o.GetChild(i), now, changed, compute, set);
}
} // namespace

void SceneObject::RefreshActivation() {
    SceneObject* self = this;
    RefreshActivation(&self, 1);
}

void SceneObject::RefreshActivation(SceneObject* const* roots, std::size_t count) {
    // These lambdas reach the private flags for CollectActivationChanges, a free function without
    // access. An object being destroyed always computes as inactive, so no later refresh can wake
    // it.
    auto compute = [](const SceneObject& o, bool parent) { return o._activeSelf && parent && !o._destroying; };
    auto set = [](SceneObject& o, bool value) { o._activeInHierarchy = value; };
    Detail::ScratchList<SceneObject*> changedList;
    std::vector<SceneObject*>& changed = *changedList;
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& root = *roots[i];
        // A root counts as having an active parent only in a loaded scene, which keeps templates,
        // detached trees and scenes still being built asleep.
        const bool parentActive =
            root._parent != nullptr ? root._parent->_activeInHierarchy : (root._scene != nullptr && root._scene->isLoaded());
        CollectActivationChanges(root, parentActive, changed, compute, set);
    }
    if (changed.empty()) return;
    // The first changed object speaks for the whole batch, so roots that change in opposite
    // directions must not be passed together.
    const bool activating = changed.front()->_activeInHierarchy;

    Detail::ScratchList<Handle<Component>> componentList;
    std::vector<Handle<Component>>& components = *componentList;
    // When waking, disabled components are collected too, because they still need Awake. When
    // going to sleep, only those with callbacks enabled have something to undo.
    for (SceneObject* o : changed)
        for (auto& c : o->_components)
            if (activating || Lifecycle::CallbacksEnabled(*c)) components.emplace_back(c.get());
    // One sort across all the trees, so execution order holds for the batch and not just within
    // each root.
    Lifecycle::SortByOrder(components);

    for (const auto& h : components) {
        Component* c = h.Get();
        if (c == nullptr) continue;
        SceneObject& owner = c->sceneObject();
        if (activating) {
            // An earlier callback in this batch may have switched the owner off again; its
            // components then wait for the next activation.
            if (!owner._activeInHierarchy) continue;
            if (!c->_awakened) Lifecycle::Awake(*c);
            // Everything is tested again because Awake can destroy the component, switch it or its
            // object off, or have led to its being enabled already.
            if (h.Get() != nullptr && owner._activeInHierarchy && c->enabled() && !Lifecycle::CallbacksEnabled(*c))
                Lifecycle::Enable(*c);
        } else if (!owner._activeInHierarchy && Lifecycle::CallbacksEnabled(*c)) {
            Lifecycle::Disable(*c);
        }
    }
}

namespace {
// Parent first, appended without clearing. The raw pointers hold only until a callback changes the
// tree.
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectSubtree(o.GetChild(i), out);
}
} // namespace

void SceneObject::OnObjectDestroy() {
    // False only at the top of a tear-down. Descendants are flagged below, so their own call skips
    // the callbacks and just releases what they own.
    if (!_destroying) {
        // The top of the tear-down: callbacks for the whole subtree while everything still exists.
        std::vector<SceneObject*> subtree;
        CollectSubtree(*this, subtree);
        std::vector<Handle<Component>> enabled;
        for (SceneObject* o : subtree) {
            // Set before any callback runs, so OnDisable and OnDestroy cannot add components or
            // create children in the dying subtree.
            o->_destroying = true;
            for (auto& c : o->_components)
                if (Lifecycle::CallbacksEnabled(*c)) enabled.emplace_back(c.get());
        }
        for (SceneObject* o : subtree) o->_activeInHierarchy = false;
        Lifecycle::SortByOrder(enabled);
        // An earlier OnDisable may have destroyed or disabled this component, and it must not be
        // disabled twice.
        for (const auto& h : enabled)
            if (Component* c = h.Get(); c != nullptr && Lifecycle::CallbacksEnabled(*c)) Lifecycle::Disable(*c);

        // The tree may have changed during OnDisable: walk it again.
        subtree.clear();
        CollectSubtree(*this, subtree);
        std::vector<Handle<Component>> awakened;
        for (SceneObject* o : subtree) {
            o->_destroying = true;
            o->_activeInHierarchy = false;
            // A component that never woke gets no OnDestroy.
            for (auto& c : o->_components)
                if (c->_awakened) awakened.emplace_back(c.get());
        }
        Lifecycle::SortByOrder(awakened);
        for (const auto& h : awakened)
            if (Component* c = h.Get()) Lifecycle::Destroy(*c);
    }
    // Release children, then components (the transform last); nothing calls back any more.
    while (!_children.empty()) {
        SceneObject* child = _children.back().get();
        child->_destroying = true;
        const std::size_t before = _children.size();
        Object::DestroyImmediate(child);
        // Release normally removes the child from the list, say from 3 to 2. If the count is still
        // 3, the pop drops it here, so the loop always ends.
        if (_children.size() == before) _children.pop_back();
    }
    while (!_components.empty()) {
        Component* c = _components.back().get();
        const std::size_t before = _components.size();
        Object::DestroyImmediate(c);
        if (_components.size() == before) _components.pop_back();
    }
    // The pop above bypasses ReleaseComponent, which otherwise clears this pointer.
    _transform = nullptr;
}

// Names the owner that takes this object down with it: the parent first, then the template for its
// root, and null for a scene root.
Object* SceneObject::DestroyedWith() const noexcept {
    if (_parent != nullptr) return _parent;
    return _ownerTemplate;
}

void SceneObject::ReleaseObject() {
    std::unique_ptr<SceneObject> self;
    // Copied to a local because reset() below frees this object, after which no member may be
    // read.
    SceneObject* parent = _parent;
    if (parent != nullptr) {
        self = parent->TakeChild(this);
    } else if (_ownerTemplate != nullptr) {
        self = std::move(_ownerTemplate->_root);
        _ownerTemplate = nullptr;
    } else if (_scene != nullptr) {
        self = _scene->TakeRoot(this);
    }
    if (!self) return; // not owned by the engine (a clone being built); its builder frees it
    self.reset();
    // A parent in tear-down is not told about each child it loses.
    if (parent != nullptr && !parent->_destroying) Lifecycle::NotifyChildrenChanged(*parent);
}

} // namespace Engine
