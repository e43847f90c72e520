/*
 * Owns the root objects of one scene and hands them in and out. Objects enter through
 * CreateSceneObject and leave through TakeRoot, which gives ownership to the caller;
 * GetRootSceneObjects lends plain pointers only.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
int32_t NextSceneHandle() {
    // Incremented before use, so the first scene gets 1 and 0 stays free as the value of no scene.
    static int32_t next = 0;
    return ++next;
}
} // namespace

Scene::Scene(std::string name, int buildIndex)
    : _name(std::move(name)), _buildIndex(buildIndex), _handle(NextSceneHandle()) {}

Scene::~Scene() = default;

void Scene::GetRootSceneObjects(std::vector<SceneObject*>& out) const {
    out.clear();
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
}

SceneObject* Scene::CreateSceneObject(std::string name) {
    std::unique_ptr<SceneObject> made = SceneObject::MakeDetached(std::move(name));
    SceneObject* raw = made.get();
    // The scene pointer and the place in the root list are both set before activation is
    // refreshed, so that step finds the object fully attached.
    raw->_scene = this;
    _roots.push_back(std::move(made));
    raw->RefreshActivation();
    return raw;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == root; });
    // Null tells the caller that the object is not a root of this scene; the list is then
    // unchanged.
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

} // namespace Engine
