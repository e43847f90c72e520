#include "engine/scene/ObjectTemplate.h"
#include "engine/core/EngineState.h"
#include "engine/scene/ComponentRemap.h"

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
        for (const auto& [original, copy] : components) copy->OnAfterClone(remap);
    }

    static void SetSceneRecursive(SceneObject& o, Scene* scene) { o.SetSceneRecursive(scene); }

    // Parents before children; a hook may destroy things, so the walk goes through handles.
    static void NotifyCreated(SceneObject& o) {
        Handle<SceneObject> self(&o);
        for (std::size_t i = 0; i < o._components.size() && self.Get() != nullptr; ++i) {
            Handle<Component> c(o._components[i].get());
            Component::NotifyCreated(*c.Get());
        }
        for (std::size_t i = 0; self.Get() != nullptr && i < o._children.size(); ++i) NotifyCreated(*o._children[i]);
    }

    // Puts the clone under the parent (or at the root of the active scene) and wakes it.
    // keepWorld: the whole world pose; atPose: world position and rotation only (local scale as copied).
    static SceneObject* Place(std::unique_ptr<SceneObject> clone, Transform* parent, bool keepWorld, bool atPose,
                              Vector3 worldPosition, Quaternion worldRotation, Vector3 worldScale) {
        SceneObject* raw = clone.get();
        if (parent != nullptr) {
            SceneObject& p = parent->sceneObject();
            if (p.isBeingDestroyed())
                throw InvalidOperationException("Cannot instantiate under '" + p.name() + "' while it is being destroyed.");
            if (p.scene() == nullptr)
                throw InvalidOperationException("Instantiate cannot place a clone inside a template.");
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
};

namespace {

SceneObject* InstantiateTree(const SceneObject& source, const std::string& name, Transform* parent, bool keepWorld,
                             const Vector3* position, const Quaternion* rotation,
                             std::unordered_map<const Component*, Component*>* map = nullptr) {
    // A template root has no scene and no parent: its world pose is its local pose.
    const Vector3 worldPosition = position != nullptr ? *position : source.transform().position();
    const Quaternion worldRotation = rotation != nullptr ? *rotation : source.transform().rotation();
    const Vector3 worldScale = source.transform().lossyScale();
    Detail::SceneObjectCloner cloner;
    std::unique_ptr<SceneObject> clone = cloner.Clone(source);
    clone->SetName(name + "(Clone)");
    cloner.RemapCopies();
    if (map != nullptr) *map = cloner.components;
    return Detail::SceneObjectCloner::Place(std::move(clone), parent, keepWorld && position == nullptr,
                                            position != nullptr, worldPosition, worldRotation, worldScale);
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
    std::unordered_map<const Component*, Component*> map;
    SceneObject* clone = InstantiateTree(original, original.name(), parent, parent == nullptr || worldPositionStays,
                                         nullptr, nullptr, &map);
    if (clone == nullptr) return nullptr;
    auto it = map.find(&component);
    if (it == map.end()) return nullptr;
    // The clone's components are alive unless its wake-up destroyed them.
    for (std::size_t i = 0; i < clone->componentCount(); ++i)
        if (&clone->GetComponentAtIndex(i) == it->second) return it->second;
    return nullptr;
}

} // namespace Engine
