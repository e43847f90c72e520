/*
 * Keeps the registry of scene recipes and the list of loaded scenes, and carries out loading,
 * unloading and moving of objects between scenes. A request made outside a frame runs at once
 * through SceneManagerOps; one made during a frame is queued and carried out, in order, by
 * ProcessPending. Plain scenes are built after a Single load has cleared the old ones, checked
 * scenes before, so a refused one leaves everything as it was. Both ways end in Complete, which
 * raises the events and wakes the objects. The shared state comes from EngineState through
 * Scenes().
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/TimeControl.h"

namespace Engine {

namespace {

struct Registration {
    std::string name;
    SceneManager::SceneBuilder builder;
    SceneManager::ScenePreparer prepare; // set for checked scenes (then builder is empty)
};

// For a load, name and mode count, and checked if the scene has a preparer; for an unload only
// sceneHandle is read, and the other fields are fillers.
struct PendingOp {
    bool load;
    std::string name;
    LoadSceneMode mode;
    int32_t sceneHandle; // unloads
    SceneManager::CheckedSceneBuilder checked; // loads of checked scenes, prepared when asked for
};

struct SceneManagerState {
    // Declared first so that they outlive the scenes: what the scenes' objects do as the program ends
    // (the runtime's host unsubscribing) still finds them.
    CallbackList<void(Scene&, LoadSceneMode)> loadedEvent;
    CallbackList<void(Scene&)> unloadedEvent;
    CallbackList<void(Scene&)> builtEvent;
    std::vector<Registration> registry;
    std::vector<std::unique_ptr<Scene>> loaded;
    // Kept outside the loaded list, so Single loads, lookups by name and sceneCount pass it by.
    std::unique_ptr<Scene> survivors;
    // Points into the loaded list without owning, so it has to be changed whenever its scene
    // leaves that list.
    Scene* active = nullptr;
    // Set while a scene's builder or its built handlers run; new objects then go there rather than
    // to the active scene.
    Scene* building = nullptr;
    std::vector<PendingOp> pending;
};

SceneManagerState& Scenes() {
    return EngineState::Get<SceneManagerState>(TeardownRank::SceneContent);
}

// The pointer leads into the registry vector and goes stale when a scene is registered, so callers
// copy what they need before running foreign code.
const Registration* FindRegistration(std::string_view name) {
    for (const auto& r : Scenes().registry)
        if (r.name == name) return &r;
    return nullptr;
}

// The build index is the position in the registry. Registering a name again replaces the entry in
// place, so its index stays the same.
int BuildIndexOf(std::string_view name) {
    auto& reg = Scenes().registry;
    for (std::size_t i = 0; i < reg.size(); ++i)
        if (reg[i].name == name) return static_cast<int>(i);
    return -1;
}

void LogError(const std::exception& e) { Log::Exception(e); }

// Destroys every root of the scene, repeating while callbacks keep making new ones.
void DestroyRoots(Scene& scene) {
    std::vector<SceneObject*> roots;
    // The limit ends the loop for a scene whose destroy callbacks make a new root each time.
    for (int pass = 0; pass < 16; ++pass) {
        scene.GetRootSceneObjects(roots);
        if (roots.empty()) return;
        // Destroying one root can run callbacks that destroy others, so each is held by handle and
        // looked up again just before its turn.
        std::vector<Handle<SceneObject>> handles(roots.begin(), roots.end());
        for (auto& h : handles)
            if (SceneObject* o = h.Get()) Object::DestroyImmediate(o);
    }
    if (scene.rootCount() != 0)
        Log::Error("Scene '" + scene.name() + "' kept making objects while it was unloaded; they are dropped.");
}

} // namespace

// Defined here so that the unload logic stays with the other scene operations.
struct SceneManagerOps {
    static void Unload(Scene& scene) {
        SceneManagerState& s = Scenes();
        DestroyRoots(scene);
        // Objects are destroyed while the scene still counts as loaded; the unloaded handlers then
        // see it flagged as unloaded but still present in the list.
        scene._isLoaded = false;
        s.unloadedEvent.InvokeGuarded(LogError, scene);
        // Looked up only now, because the callbacks above may have changed the list.
        auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](const auto& p) { return p.get() == &scene; });
        if (it == s.loaded.end()) return;
        std::unique_ptr<Scene> owned = std::move(*it);
        s.loaded.erase(it);
        // The oldest remaining scene takes over: with A, B and C loaded and C active, unloading C
        // makes A active. With nothing left, active is null.
        if (s.active == &scene) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
        // Objects made during the notification are dropped with the scene.
        DestroyRoots(*owned);
    }

    static void Load(const std::string& name, LoadSceneMode mode) {
        SceneManagerState& s = Scenes();
        const Registration* reg = FindRegistration(name);
        // A queued load gets here later than the check in LoadScene, and the registry may have
        // changed in between.
        if (reg == nullptr) return;
        SceneManager::SceneBuilder builder = reg->builder; // the builder may re-register scenes
        if (mode == LoadSceneMode::Single) {
            while (!s.loaded.empty()) Unload(*s.loaded.front());
            Detail::TimeControl::MarkLevelLoaded();
        }
        s.loaded.push_back(std::unique_ptr<Scene>(new Scene(name, BuildIndexOf(name))));
        // The list holds pointers, so this reference stays good when the list grows during the
        // build.
        Scene& scene = *s.loaded.back();
        // An Additive load leaves the active scene alone unless there is none.
        if (mode == LoadSceneMode::Single || s.active == nullptr) s.active = &scene;

        // Build the whole content first; objects wake once it all exists.
        Scene* previousBuilding = s.building;
        // The earlier value is put back afterwards rather than null, so a load made inside another
        // scene's build returns new objects to the outer scene.
        s.building = &scene;
        Detail::Guarded(nullptr, [&] {
            // A scene registered with an empty builder is valid and simply starts without content.
            if (builder) builder(scene);
        });
        s.building = previousBuilding;
        Complete(scene, mode);
    }

    // A checked scene: built beside the loaded scenes, switched to only once complete.
    static bool LoadChecked(const std::string& name, LoadSceneMode mode, const SceneManager::CheckedSceneBuilder& builder) {
        SceneManagerState& s = Scenes();
        // Held locally and not in the loaded list until the build has succeeded, so lookups cannot
        // find a half-built scene and a refusal has nothing to undo there.
        std::unique_ptr<Scene> made(new Scene(name, BuildIndexOf(name)));
        Scene& scene = *made;
        Scene* previousBuilding = s.building;
        s.building = &scene;
        bool built = false;
        // Stays false when the builder is empty or returns false; both count as a refusal.
        Detail::Guarded(nullptr, [&] { built = builder && builder(scene); });
        s.building = previousBuilding;
        if (!built) {
            DestroyRoots(scene);
            Log::Error("Scene '" + name + "' couldn't be loaded: its content was refused; the loaded scenes stay.");
            return false;
        }
        // From here on the load goes through, so only now may the old scenes go. Until then old
        // and new content exist side by side.
        if (mode == LoadSceneMode::Single) {
            while (!s.loaded.empty()) Unload(*s.loaded.front());
            Detail::TimeControl::MarkLevelLoaded();
        }
        s.loaded.push_back(std::move(made));
        if (mode == LoadSceneMode::Single || s.active == nullptr) s.active = &scene;
        Complete(scene, mode);
        return true;
    }

    // The end of every load: the built notification (whose handlers' objects belong to the scene), then
    // the scene counts as loaded, its objects wake, and sceneLoaded is raised.
    static void Complete(Scene& scene, LoadSceneMode mode) {
        SceneManagerState& s = Scenes();
        Scene* previousBuilding = s.building;
        s.building = &scene;
        s.builtEvent.InvokeGuarded(LogError, scene);
        s.building = previousBuilding;
        // Set before the objects wake, so their callbacks find the scene loaded and can pass it to
        // SetActiveScene, which turns down scenes that are not.
        scene._isLoaded = true;
        std::vector<SceneObject*> roots;
        // Collected after the built handlers ran, so that root objects they made wake together
        // with the scene's own.
        scene.GetRootSceneObjects(roots);
        SceneObject::RefreshActivation(roots.data(), roots.size());
        s.loadedEvent.InvokeGuarded(LogError, scene, mode);
    }

    static Scene& Survivors() {
        SceneManagerState& s = Scenes();
        // Made on first use and loaded from the start, since no build step will ever complete it.
        if (!s.survivors) {
            s.survivors.reset(new Scene("Survivors", -1));
            s.survivors->_isLoaded = true;
        }
        return *s.survivors;
    }

    // An empty scene needs no build, so it is loaded at once and raises neither the built nor the
    // loaded event.
    static Scene& Create(const std::string& name) {
        SceneManagerState& s = Scenes();
        s.loaded.push_back(std::unique_ptr<Scene>(new Scene(name, -1)));
        Scene& scene = *s.loaded.back();
        scene._isLoaded = true;
        if (s.active == nullptr) s.active = &scene;
        return scene;
    }

    static void Move(SceneObject& object, Scene& scene) {
        // A scene owns just its roots, and TakeRoot searches only those, so a child has to be
        // detached from its parent first.
        if (object._parent != nullptr)
            throw ArgumentException("Only root scene objects can be moved to another scene; '" + object.name() +
                                        "' has a parent.",
                                    "object");
        if (object._scene == nullptr)
            throw ArgumentException("Template content cannot be moved into a scene.", "object");
        // The scene being built takes new objects too: its built handlers inject and may make objects.
        if (!scene._isLoaded && &scene != Scenes().building)
            throw ArgumentException("The scene '" + scene.name() + "' is not loaded.", "scene");
        // Comes after the checks, so a wrong argument throws even when the object is already in
        // the target scene.
        if (object._scene == &scene) return;
        // Ownership passes through this local: out of the old root list, then the scene pointers
        // of the object and its descendants change, then into the new list. Activation is
        // refreshed last, when both sides agree on where the object lives.
        std::unique_ptr<SceneObject> owned = object._scene->TakeRoot(&object);
        object.SetSceneRecursive(&scene);
        scene._roots.push_back(std::move(owned));
        object.RefreshActivation();
    }
};

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    if (name.empty()) throw ArgumentException("A scene needs a name.", "name");
    for (auto& r : Scenes().registry) {
        if (r.name == name) {
            r.builder = std::move(builder);
            // An entry uses either builder or prepare. LoadScene tests prepare first, so one left
            // over from an earlier registration would win over the new builder.
            r.prepare = nullptr;
            return;
        }
    }
    Scenes().registry.push_back({name, std::move(builder), nullptr});
}

void SceneManager::RegisterCheckedScene(const std::string& name, ScenePreparer prepare) {
    if (name.empty()) throw ArgumentException("A scene needs a name.", "name");
    if (!prepare) throw ArgumentNullException("prepare");
    for (auto& r : Scenes().registry) {
        if (r.name == name) {
            r.builder = nullptr;
            r.prepare = std::move(prepare);
            return;
        }
    }
    Scenes().registry.push_back({name, nullptr, std::move(prepare)});
}

bool SceneManager::IsSceneRegistered(std::string_view name) { return FindRegistration(name) != nullptr; }

// True means the load was done or queued. For a checked scene queued during a frame the content
// can still be refused later, which is then only logged.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const Registration* reg = FindRegistration(name);
    if (reg == nullptr) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    if (reg->prepare) {
        ScenePreparer prepare = reg->prepare; // the preparer may re-register scenes
        CheckedSceneBuilder checked;
        // The preparer runs right away even during a frame, so a scene that cannot be prepared is
        // reported to the caller now; only the build and the switch wait.
        Detail::Guarded(nullptr, [&] { checked = prepare(); });
        if (!checked) return false;
        if (FrameLoop::isInFrame()) {
            Scenes().pending.push_back({true, name, mode, 0, std::move(checked)});
            return true;
        }
        return SceneManagerOps::LoadChecked(name, mode, checked);
    }
    if (FrameLoop::isInFrame())
        Scenes().pending.push_back({true, name, mode, 0, nullptr});
    else
        SceneManagerOps::Load(name, mode);
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& registry = Scenes().registry;
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= registry.size()) {
        // The empty registry has its own text because size() - 1 would wrap around there. With
        // three scenes registered the message says 0 to 2.
        const std::string range = registry.empty() ? std::string("no scene is registered")
                                                   : "the build index must be 0 to " + std::to_string(registry.size() - 1);
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: " + range + ".");
        return false;
    }
    // The name is copied, since a preparer or builder may change the registry while LoadScene
    // still uses it.
    return LoadScene(std::string(registry[static_cast<std::size_t>(buildIndex)].name), mode);
}

int SceneManager::sceneCountInBuildSettings() noexcept { return static_cast<int>(Scenes().registry.size()); }

bool SceneManager::UnloadScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    return scene != nullptr && UnloadScene(*scene);
}

bool SceneManager::UnloadScene(Scene& scene) {
    auto& loaded = Scenes().loaded;
    // Also turns down the survivor scene, which is not in this list.
    if (std::none_of(loaded.begin(), loaded.end(), [&](const auto& p) { return p.get() == &scene; })) return false;
    // Queued by handle and not by pointer, as the scene may be gone before the queue is processed;
    // handles are not used twice.
    if (FrameLoop::isInFrame())
        Scenes().pending.push_back({false, scene.name(), LoadSceneMode::Single, scene.handle(), nullptr});
    else
        SceneManagerOps::Unload(scene);
    return true;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    if (name.empty()) throw ArgumentException("A scene needs a name.", "name");
    // Only CreateScene insists on a free name. LoadScene does not, so an Additive load can bring
    // in a second scene of the same name.
    if (GetSceneByName(name) != nullptr) throw ArgumentException("A scene named '" + name + "' is already loaded.", "name");
    return SceneManagerOps::Create(name);
}

Scene* SceneManager::GetActiveScene() noexcept { return Scenes().active; }

bool SceneManager::SetActiveScene(Scene& scene) {
    auto& loaded = Scenes().loaded;
    if (std::none_of(loaded.begin(), loaded.end(), [&](const auto& p) { return p.get() == &scene; })) return false;
    // A scene is already in the list while it is being completed, so being listed is not enough.
    if (!scene.isLoaded()) return false;
    Scenes().active = &scene;
    return true;
}

std::size_t SceneManager::sceneCount() noexcept { return Scenes().loaded.size(); }

Scene& SceneManager::GetSceneAt(std::size_t index) {
    if (index >= Scenes().loaded.size()) throw ArgumentOutOfRangeException("index", "Scene index out of range.");
    return *Scenes().loaded[index];
}

// With several scenes of one name, the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) noexcept {
    for (auto& s : Scenes().loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::survivorScene() { return SceneManagerOps::Survivors(); }

void SceneManager::MoveSceneObjectToScene(SceneObject& object, Scene& scene) { SceneManagerOps::Move(object, scene); }

CallbackList<void(Scene&, LoadSceneMode)>& SceneManager::sceneLoaded() { return Scenes().loadedEvent; }
CallbackList<void(Scene&)>& SceneManager::sceneUnloaded() { return Scenes().unloadedEvent; }
CallbackList<void(Scene&)>& SceneManager::sceneBuilt() { return Scenes().builtEvent; }

// Visits the loaded scenes in order and the survivor scene last; fn returning false ends the whole
// walk, survivors included. Both loops go by index and read the size anew each time, so fn may add
// roots or scenes, and those added at the end are visited too.
void SceneManager::ForEachRoot(const std::function<bool(SceneObject&)>& fn) {
    SceneManagerState& s = Scenes();
    auto visit = [&](Scene& scene) {
        for (std::size_t i = 0; i < scene._roots.size(); ++i)
            if (!fn(*scene._roots[i])) return false;
        return true;
    };
    for (std::size_t i = 0; i < s.loaded.size(); ++i)
        if (!visit(*s.loaded[i])) return;
    if (s.survivors) visit(*s.survivors);
}

void SceneManager::ProcessPending() {
    std::vector<PendingOp> ops;
    // Taken out in one swap, so requests queued by callbacks during this pass land in a fresh list
    // and wait for the next call.
    ops.swap(Scenes().pending);
    for (const PendingOp& op : ops) {
        if (op.load && op.checked) {
            SceneManagerOps::LoadChecked(op.name, op.mode, op.checked);
        } else if (op.load) {
            SceneManagerOps::Load(op.name, op.mode);
        } else {
            for (auto& scene : Scenes().loaded) {
                // An unload whose scene has already gone matches nothing and is skipped, for
                // example when a Single load queued before it cleared the list.
                if (scene->handle() == op.sceneHandle) {
                    SceneManagerOps::Unload(*scene);
                    // Must leave the loop at once: Unload erases from the very list being walked.
                    break;
                }
            }
        }
    }
}

Scene& SceneManager::TargetSceneForNewObjects() {
    SceneManagerState& s = Scenes();
    if (s.building != nullptr) return *s.building;
    if (s.active != nullptr) return *s.active;
    // The new scene becomes the active one because there was none, so later objects go into it as
    // well and no second one is made.
    return SceneManagerOps::Create("Untitled");
}

void SceneManager::UnloadAll() {
    SceneManagerState& s = Scenes();
    while (!s.loaded.empty()) SceneManagerOps::Unload(*s.loaded.front());
    // Only its objects are destroyed; the survivor scene itself stays and can be used again.
    if (s.survivors) DestroyRoots(*s.survivors);
}

void SceneManager::Reset() {
    SceneManagerState& s = Scenes();
    // No callbacks: the objects are simply freed.
    s.loaded.clear();
    // Scenes are freed before the event lists are cleared, so objects that unsubscribe as they are
    // destroyed still find them. The registry goes too, so scenes have to be registered again
    // before the next load.
    s.survivors.reset();
    s.active = nullptr;
    s.building = nullptr;
    s.pending.clear();
    s.registry.clear();
    s.loadedEvent.Clear();
    s.unloadedEvent.Clear();
    s.builtEvent.Clear();
}

} // namespace Engine
