#pragma once
// A loaded scene: a name and the root scene objects it owns. Scenes are made and unloaded by the
// SceneManager; a Scene reference stays valid until its scene is unloaded (after the unloaded
// notification).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class SceneManager;
struct SceneManagerOps;
namespace Detail {
struct SceneObjectCloner;
}

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const noexcept { return _name; }
    // Position of the scene in the registration order; -1 for scenes made at run time.
    int buildIndex() const noexcept { return _buildIndex; }
    // Unique per scene instance for the life of the process.
    int32_t handle() const noexcept { return _handle; }
    // True once its content is built (its objects are then active), until it is unloaded.
    bool isLoaded() const noexcept { return _isLoaded; }

    std::size_t rootCount() const noexcept { return _roots.size(); }
    // Clears `out`, then appends the root objects in order.
    void GetRootSceneObjects(std::vector<SceneObject*>& out) const;
    // A new root object in this scene.
    SceneObject* CreateSceneObject(std::string name);

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend struct SceneManagerOps;
    friend struct Detail::SceneObjectCloner;
    Scene(std::string name, int buildIndex);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);

    std::string _name;
    int _buildIndex = -1;
    int32_t _handle = 0;
    bool _isLoaded = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace Engine
