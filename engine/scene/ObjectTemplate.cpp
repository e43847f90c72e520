#include "engine/scene/ObjectTemplate.h"
#include "engine/core/EngineState.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/Templates.h"

namespace Engine {

namespace {
struct TemplateStore {
    std::vector<std::unique_ptr<ObjectTemplate>> templates;
};
std::vector<std::unique_ptr<ObjectTemplate>>& Store() {
    return EngineState::Get<TemplateStore>(TeardownRank::Templates).templates;
}
} // namespace

ObjectTemplate::ObjectTemplate(std::string name) : Object(name) {
    _root = SceneObject::MakeDetached(std::move(name));
    _root->_ownerTemplate = this;
}

ObjectTemplate::~ObjectTemplate() = default;

ObjectTemplate* ObjectTemplate::Create(std::string name) {
    Store().push_back(std::unique_ptr<ObjectTemplate>(new ObjectTemplate(std::move(name))));
    return Store().back().get();
}

void ObjectTemplate::SetName(std::string name) {
    Object::SetName(name);
    _root->SetName(std::move(name));
}

void ObjectTemplate::OnObjectDestroy() {
    _instantiator = nullptr; // releases what it holds (a file's plan) with the template
    // Template content never woke, so releasing it calls nothing back.
    if (_root) Object::DestroyImmediate(_root.get());
}

void ObjectTemplate::ReleaseObject() {
    auto& store = Store();
    auto it = std::find_if(store.begin(), store.end(), [&](const auto& t) { return t.get() == this; });
    if (it == store.end()) return;
    std::unique_ptr<ObjectTemplate> owned = std::move(*it);
    store.erase(it);
}

void Detail::DestroyTemplates() {
    // A callback may make or destroy templates: destroy through handles, a bounded number of passes.
    for (int pass = 0; pass < 16 && !Store().empty(); ++pass) {
        std::vector<Handle<ObjectTemplate>> handles;
        for (const auto& t : Store()) handles.emplace_back(t.get());
        for (auto& h : handles)
            if (ObjectTemplate* t = h.Get()) Object::DestroyImmediate(t);
    }
}

void Detail::ResetTemplates() { Store().clear(); }

// Builds a detached copy of a tree: objects, transforms and components, nothing awake.
struct Detail::SceneObjectCloner {
    std::unordered_map<const Component*, Component*> components;

    std::unique_ptr<SceneObject> Clone(const SceneObject& source) {
        std::unique_ptr<SceneObject> copy = SceneObject::MakeDetached(source.name());
        copy->SetHideFlags(source.hideFlags());
        copy->_tag = source._tag;
        copy->_layer = source._layer;
        copy->_isStatic = source._isStatic;
        copy->_activeSelf = source._activeSelf;
        Transform& t = *copy->_transform;
        const Transform& st = *source._transform;
        t._localPosition = st._localPosition;
        t._localRotation = st._localRotation;
        t._localScale = st._localScale;
        components[source._transform] = copy->_transform;

        for (std::size_t i = 1; i < source._components.size(); ++i) {
            const Component& original = *source._components[i];
            ComponentTypeInfo& info = const_cast<ComponentTypeInfo&>(original.typeInfo());
            std::unique_ptr<Component> made;
            {
                ComponentConstructionScope scope(copy.get(), &info);
                if (info.copy != nullptr) {
                    made = info.copy(original);
                } else {
                    if (!info.warnedMissingCopy) {
                        info.warnedMissingCopy = true;
                        Log::Warning("Component type '" + info.name +
                                     "' has no copy registered (ComponentTypes::Register); instances get a "
                                     "default-constructed one.");
                    }
                    if (info.create != nullptr) made = info.create();
                }
            }
            if (!made) continue;
            made->_enabled = original._enabled;
            components[&original] = made.get();
            copy->_components.push_back(std::move(made));
            ++SceneObject::s_componentAdditions;
        }
        for (const auto& child : source._children) {
            std::unique_ptr<SceneObject> c = Clone(*child);
            c->_parent = copy.get();
            copy->_children.push_back(std::move(c));
        }
        return copy;
    }

    void RemapCopies() {
        const ComponentRemap remap(components);
        for (const auto& [original, copy] : components) {
            if (auto remapFields = copy->typeInfo().remapFields) remapFields(*copy, remap);
            copy->OnAfterClone(remap);
        }
    }

    static void SetSceneRecursive(SceneObject& o, Scene* scene) { o.SetSceneRecursive(scene); }

    // Parents before children, what the tree held when placed: a hook may destroy things (so the walk
    // goes through handles) or add some, which AddComponent notifies itself.
    static void NotifyCreated(SceneObject& o) {
        const Handle<SceneObject> self(&o);
        std::vector<Handle<Component>> list;
        list.reserve(o._components.size());
        for (const auto& c : o._components) list.emplace_back(c.get());
        std::vector<Handle<SceneObject>> children;
        children.reserve(o._children.size());
        for (const auto& c : o._children) children.emplace_back(c.get());
        for (const Handle<Component>& c : list)
            if (Component* alive = c.Get(); alive != nullptr && self.Get() != nullptr) Component::NotifyCreated(*alive);
        for (const Handle<SceneObject>& child : children)
            if (SceneObject* alive = child.Get(); alive != nullptr && self.Get() != nullptr) NotifyCreated(*alive);
    }

    // Puts the clone under the parent (or at the root of the active scene) and wakes it.
    // keepWorld: the whole world pose; atPose: world position and rotation only (local scale as copied).
    static SceneObject* Place(std::unique_ptr<SceneObject> clone, Transform* parent, bool keepWorld, bool atPose,
                              Vector3 worldPosition, Quaternion worldRotation, Vector3 worldScale) {
        SceneObject* raw = clone.get();
        CheckParent(parent);
        if (parent != nullptr) {
            SceneObject& p = parent->sceneObject();
            raw->_parent = &p;
            raw->SetSceneRecursive(p.scene());
            p._children.push_back(std::move(clone));
        } else {
            Scene& scene = SceneManager::TargetSceneForNewObjects();
            raw->SetSceneRecursive(&scene);
            scene._roots.push_back(std::move(clone));
        }
        if (atPose) raw->transform().SetPositionAndRotation(worldPosition, worldRotation);
        if (keepWorld) {
            Transform& t = raw->transform();
            t.SetPosition(worldPosition);
            t.SetRotation(worldRotation);
            // Scale: keep the world scale as a vector (exact without skew).
            const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
            t.SetLocalScale({parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                             parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                             parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f});
        }
        Handle<SceneObject> alive(raw);
        NotifyCreated(*raw);
        if (alive.Get() == nullptr) return nullptr;
        raw->RefreshActivation();
        if (SceneObject* p = raw->parent(); p != nullptr && alive.Get() != nullptr) Lifecycle::NotifyChildrenChanged(*p);
        return alive.Get();
    }

    static void CheckParent(const Transform* parent) {
        if (parent == nullptr) return;
        const SceneObject& p = parent->sceneObject();
        if (p.isBeingDestroyed())
            throw InvalidOperationException("Cannot instantiate under '" + p.name() + "' while it is being destroyed.");
        if (p.scene() == nullptr) throw InvalidOperationException("Instantiate cannot place a clone inside a template.");
    }

    // The template whose instantiator builds instances of `source`: set when it is a template's root.
    static const ObjectTemplate* BuildingTemplate(const SceneObject& source) {
        const ObjectTemplate* templ = source._ownerTemplate;
        return templ != nullptr && templ->_instantiator ? templ : nullptr;
    }

    // A tree that nobody owns yet, built by the template's instantiator; null when it failed.
    static std::unique_ptr<SceneObject> Build(const ObjectTemplate& templ) {
        // A copy: the instantiator may outlive the template if a setter destroys it.
        const ObjectTemplate::Instantiator build = templ._instantiator;
        std::unique_ptr<SceneObject> root = SceneObject::MakeDetached(templ._root->name());
        if (!build(*root)) return nullptr;
        return root;
    }

    // A component of a template's root is matched on the instance by type and rank among its type.
    static std::size_t Rank(const SceneObject& source, const Component& component) {
        std::size_t rank = 0;
        for (const auto& c : source._components) {
            if (c.get() == &component) break;
            if (&c->typeInfo() == &component.typeInfo()) ++rank;
        }
        return rank;
    }
    static Component* Ranked(const SceneObject& instance, const ComponentTypeInfo& type, std::size_t rank) {
        for (const auto& c : instance._components)
            if (&c->typeInfo() == &type && rank-- == 0) return c.get();
        return nullptr;
    }
};

namespace {

// matchOf: a component of `source` whose instance's match is wanted (in `match`).
SceneObject* InstantiateTree(const SceneObject& source, const std::string& name, Transform* parent, bool keepWorld,
                             const Vector3* position, const Quaternion* rotation, const Component* matchOf = nullptr,
                             Component** match = nullptr) {
    using Cloner = Detail::SceneObjectCloner;
    // A template root has no scene and no parent: its world pose is its local pose.
    const Vector3 worldPosition = position != nullptr ? *position : source.transform().position();
    const Quaternion worldRotation = rotation != nullptr ? *rotation : source.transform().rotation();
    const Vector3 worldScale = source.transform().lossyScale();
    const std::string instanceName = name + "(Clone)";
    std::unique_ptr<SceneObject> instance;
    if (const ObjectTemplate* templ = Cloner::BuildingTemplate(source)) {
        // The build runs setters, which might take the parent or the template away: what is needed of
        // them is read first, and the parent checked before and after.
        Cloner::CheckParent(parent);
        const Handle<Transform> parentAlive(parent);
        const ComponentTypeInfo* matchType = matchOf != nullptr ? &matchOf->typeInfo() : nullptr;
        const std::size_t matchRank = matchOf != nullptr ? Cloner::Rank(source, *matchOf) : 0;
        instance = Cloner::Build(*templ);
        if (!instance) return nullptr;
        if (parent != nullptr && parentAlive.Get() == nullptr) {
            Log::Error("The parent of '" + instanceName + "' was destroyed while it was built.");
            return nullptr;
        }
        if (matchType != nullptr) *match = Cloner::Ranked(*instance, *matchType, matchRank);
    } else {
        Cloner cloner;
        instance = cloner.Clone(source);
        cloner.RemapCopies();
        if (matchOf != nullptr)
            if (auto it = cloner.components.find(matchOf); it != cloner.components.end()) *match = it->second;
    }
    instance->SetName(instanceName);
    return Cloner::Place(std::move(instance), parent, keepWorld && position == nullptr, position != nullptr,
                         worldPosition, worldRotation, worldScale);
}

} // namespace

SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent, bool worldPositionStays) {
    return InstantiateTree(original.root(), original.name(), parent, worldPositionStays, nullptr, nullptr);
}

SceneObject* Instantiate(const ObjectTemplate& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateTree(original.root(), original.name(), parent, false, &position, &rotation);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    // Without a parent the clone keeps the original's world pose.
    return InstantiateTree(original, original.name(), parent, parent == nullptr || worldPositionStays, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateTree(original, original.name(), parent, false, &position, &rotation);
}

Component* Detail::InstantiateWithComponent(const Component& component, Transform* parent, bool worldPositionStays) {
    const SceneObject& original = component.sceneObject();
    Component* match = nullptr;
    SceneObject* instance = InstantiateTree(original, original.name(), parent, parent == nullptr || worldPositionStays,
                                            nullptr, nullptr, &component, &match);
    if (instance == nullptr || match == nullptr) return nullptr;
    // The instance's components are alive unless its wake-up destroyed them.
    for (std::size_t i = 0; i < instance->componentCount(); ++i)
        if (&instance->GetComponentAtIndex(i) == match) return match;
    return nullptr;
}

} // namespace Engine
