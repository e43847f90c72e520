#pragma once
// Scenes by name. A scene is registered with a builder that makes its content; loading builds it (its
// objects wake only once the whole scene exists), then raises sceneLoaded.
//
// Single mode destroys every loaded scene (raising sceneUnloaded for each) except the scene of objects
// that survive scene loads, then loads the new one and makes it active. Loads and unloads asked for during
// a frame happen at the end of that frame; outside a frame they happen at once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

namespace Detail {
struct FrameRunner;
struct SceneObjectCloner;
}

class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Registers (or replaces) the builder of a scene name. Throws ArgumentException for an empty name.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsSceneRegistered(std::string_view name);

    // A scene whose content is checked before the switch (scene files). `prepare` runs when the load is
    // asked for, before anything is unloaded, and returns the builder, or an empty one to refuse the load
    // (LoadScene returns false; the preparer logs why). The builder makes the content in the new scene
    // while the loaded scenes are still there (nothing of it wakes), and only when it returns true are
    // they unloaded and the new one made active. When it returns false, having destroyed what it made,
    // the load is dropped and the loaded scenes stay as they were. Registering under the name of a
    // scene registered with a plain builder replaces it, and the other way round.
    using CheckedSceneBuilder = std::function<bool(Scene&)>;
    using ScenePreparer = std::function<CheckedSceneBuilder()>;
    static void RegisterCheckedScene(const std::string& name, ScenePreparer prepare);

    // False (and an error in the log) when no scene of that name is registered.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same by build index (the position in the registration order, Scene::buildIndex): reloading the
    // active scene is LoadScene(GetActiveScene()->buildIndex()). False (and an error in the log) for an
    // index that no registration has, such as the -1 of a scene made at run time.
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Registered scenes: build indices run from 0 to this count less 1.
    static int sceneCountInBuildSettings() noexcept;
    // False when no loaded scene has that name (the first loaded one of that name is unloaded).
    static bool UnloadScene(const std::string& name);
    static bool UnloadScene(Scene& scene);
    // An empty loaded scene made at run time (added to the loaded scenes, not made active).
    static Scene& CreateScene(const std::string& name);

    // The scene new objects go to; null only before anything is loaded.
    static Scene* GetActiveScene() noexcept;
    // False when the scene is not loaded or is the scene of survivors.
    static bool SetActiveScene(Scene& scene);
    // Loaded scenes, not counting the scene of survivors.
    static std::size_t sceneCount() noexcept;
    static Scene& GetSceneAt(std::size_t index);
    static Scene* GetSceneByName(std::string_view name) noexcept;
    // The scene that holds objects surviving scene loads (made on first use, never unloaded).
    static Scene& survivorScene();

    // Moves a root object into another loaded scene, or the one being built. Throws ArgumentException
    // for a child object or a scene that is neither.
    static void MoveSceneObjectToScene(SceneObject& object, Scene& scene);

    static CallbackList<void(Scene&, LoadSceneMode)>& sceneLoaded();
    static CallbackList<void(Scene&)>& sceneUnloaded();
    // Raised while a scene loads, once its builder has made the content and before any of its objects
    // wake; objects made by a handler belong to that scene. The injection runtime installs the scene's
    // context here, so that the objects are injected before their Awake.
    static CallbackList<void(Scene&)>& sceneBuilt();

    // Every component castable to T in the loaded scenes (the survivors' scene last), depth first in
    // child order. Without includeInactive only components of active objects count.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        std::vector<T*> part;
        ForEachRoot([&](SceneObject& root) {
            root.GetComponentsInChildren(part, includeInactive);
            out.insert(out.end(), part.begin(), part.end());
            return true;
        });
        return out;
    }
    // The first of them, or null.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachRoot([&](SceneObject& root) {
            found = root.GetComponentInChildren<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }

    // Destroys every scene at once and forgets the registrations. For tests and Application::Reset.
    static void Reset();
    // Unloads every scene, the survivors' scene too (Application::Shutdown).
    static void UnloadAll();

private:
    friend struct Detail::FrameRunner;
    friend struct Detail::SceneObjectCloner;
    friend class SceneObject;
    // Calls fn(root) for every root of the loaded scenes until it returns false.
    static void ForEachRoot(const std::function<bool(SceneObject&)>& fn);
    // Runs the loads and unloads asked for during the frame.
    static void ProcessPending();
    // The active scene, made ("Untitled") when nothing is loaded.
    static Scene& TargetSceneForNewObjects();
};

// The same searches as free functions, for code that reads better without the class name.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::FindObjectOfType<T>(includeInactive);
}

} // namespace Engine
