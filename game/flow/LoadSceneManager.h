#pragma once
// The one way the game changes scenes, and the keeper of the scene entity.
//
// LoadScene, at once and in this order: forgets the class-wide caches that hold objects of the old
// scene (the no-repeat random picks, the weighted picks' stacks, the occlusion registries, the dungeon
// tiles' culling links, the object pools) and puts the render settings (fog, ambient light) back to
// their defaults, which the new scene sets for itself; tells BeforeSceneLoadEvent the scene's name; writes every
// save record; then has the injected scene loader replace the loaded scenes by the new one (single
// mode), with `extraBindings` added to the new scene's container before its own installers run. The
// loader loads at once outside a frame and at the end of the frame inside one.
//
// Errors: a listener that throws is logged on its own and the listeners after it still run; a failing
// save is logged; either way the records are still written and the scene still loads. A scene name that
// is not registered is logged as an error and changes nothing: no cache is cleared, no listener told,
// nothing written. A manager that was never injected throws InvalidOperationException.
//
// The scene entity: OnInitialize (a load-time hook, RegisterLoadTimeHooks) makes the first one before
// the first scene loads, and an enabled manager makes a new one after each scene unloads, so what hangs
// on the scene entity ends with its scene. A scene's objects are gone before its unload is announced, so
// only a manager that outlives the scene hears it: the game's is made with the project context
// (LoadSceneManagerInstaller::ForProject).
//
// Main thread only.
#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

using BeforeSceneLoadHandler = Engine::Delegate<void(const std::string& sceneName)>;

class LoadSceneManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using BindingsMethod = Engine::GameRuntime::BindingsMethod;

    ~LoadSceneManager() override;

    // Process-wide: the event outlives scenes and managers.
    static void SubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler);
    static void UnsubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler);

    // Returns once the load has been asked for.
    void LoadScene(const std::string& sceneName, BindingsMethod extraBindings = {});

    // Makes a new scene entity, destroying the one before.
    static void OnInitialize();
    // Registers OnInitialize to run before the first scene loads. Called by the game's bootstrap before
    // the installers are registered, so that it also runs before the project context is made.
    static void RegisterLoadTimeHooks();

    void InjectMembers(Engine::DI::Injector& in) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneUnload(Engine::Scene& scene);
    Engine::Delegate<void(Engine::Scene&)> UnloadHandler();

    std::shared_ptr<Engine::SceneLoader> _sceneLoader;
};

} // namespace Verrin::WildWeave
