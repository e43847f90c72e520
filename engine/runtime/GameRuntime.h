#pragma once
// The injection container in the engine's own start-up and frame.
//
// Boot: the game registers its installers before Application::Boot. The first registration adds
// the load-time hook "Engine.GameRuntime" (BeforeSceneLoad), which makes the project context
// (DI::ProjectContext) with the project installers in registration order, then the runtime's own
// defaults (the ObjectTemplateInstantiator and the SceneLoader, each when no installer bound one), installs and initialises
// it, and sends the kernels' exceptions to Log::Exception (the failing call as stack text).
//
// Scenes: for every scene load, once the builder has made the content and before the objects wake
// (SceneManager::sceneBuilt), a scene context (a child of the project container) is made with the
// scene installers registered for that scene name and the extra bindings LoadScene was given,
// announced (sceneContextInstalling), installed, every IInjectableComponent of the scene is injected and the non-lazy bindings made. Its
// kernel is initialised when the scene has loaded (its objects awake, before their Start); it is
// disposed when the scene unloads, after the scene's objects were destroyed. Scenes made with
// SceneManager::CreateScene get no context.
//
// Frame: kernel Tick runs after the per-frame script step, LateTick after the late script step,
// FixedTick after each physics step's script step; the project kernel first, then the scene
// kernels in load order. An exception is logged and the other contracts still run.
//
// Project object: the project context lives on the survivors' object "ProjectContext" (ProjectObject).
// Components that the project installers' factories put on it at boot belong to the project context,
// as a scene's objects belong to its context: the object stays inactive from its creation at boot until
// the project's installers have run and its IInjectableComponents (and those under it, the holder of
// template copies aside) are injected from the project container; then it wakes, and then the project
// kernel is initialised. Made before boot, it is active at once, and what is on it at boot is injected
// then; a component added after boot is injected by nobody.
//
// End: Application::Shutdown unloads the scenes (their contexts are disposed) and then the project
// object, which disposes the project context. Application::Reset frees the object too, and drops the
// runtime and its registrations: a new run registers again. The quit notice alone disposes nothing: the scenes' objects still exist
// then and their OnDestroy may use services.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class GameRuntime {
public:
    using InstallerFactory = std::function<std::shared_ptr<DI::Installer>()>;
    using BindingsMethod = DI::SceneContext::BindingsMethod;

    GameRuntime() = delete;

    // A factory called once per context made; a null result is skipped. ArgumentNullException for an
    // empty factory. A project installer added once the project context exists is not run (a warning).
    static void AddProjectInstaller(InstallerFactory factory);
    static void AddSceneInstaller(const std::string& sceneName, InstallerFactory factory);
    // Adds the boot hook; the Add calls do it. Needed only by a game without installers.
    static void Register();

    // SceneManager::LoadScene, with bindings for the context of that load: `extraBindings` before the
    // scene's installers, `lateExtraBindings` after them. They go to the next load of that scene name.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single,
                          BindingsMethod extraBindings = {}, BindingsMethod lateExtraBindings = {});

    // The survivors' object that carries the project context (see above); made on first use.
    static SceneObject& ProjectObject();

    // True from the boot hook until Shutdown or Reset.
    static bool isRunning() noexcept;
    // Null before boot, after the end, or when the project context failed to install (logged).
    static DI::ProjectContext* Project() noexcept;
    static DI::DiContainer* ProjectContainer() noexcept;

    // The scene's context, also while it installs (so that its installers and post-install hooks find
    // it); null when it has none, or when its install failed.
    static std::shared_ptr<DI::SceneContext> FindSceneContext(const Scene& scene);
    static DI::DiContainer* SceneContainer(const Scene& scene);
    // The active scene's context, else that of the first loaded scene that has one; null when none has.
    static std::shared_ptr<DI::SceneContext> ActiveSceneContext();
    static DI::DiContainer* ActiveSceneContainer();

    // Raised for each scene context made, before it installs: its list holds the scene's registered
    // installers, and a listener may add installers (an installer component of the scene, as
    // DI::NonOwning(component)) or pre-install callbacks. An exception from a listener is logged.
    static CallbackList<void(Scene&, DI::SceneContext&)>& sceneContextInstalling();
    // Raised once a scene's context is installed (before the scene's objects wake), and once it is
    // disposed (the scene may be gone by then, hence its handle). Subscriptions last for the process.
    static CallbackList<void(Scene&, DI::SceneContext&)>& sceneContextCreated();
    static CallbackList<void(int32_t sceneHandle, DI::SceneContext&)>& sceneContextDisposed();
};

} // namespace Engine
