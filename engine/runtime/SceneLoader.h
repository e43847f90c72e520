#pragma once
// The containers' scene loader: loads a scene by name with bindings for the new scene's container.
// The runtime binds one in the project context (unless a project installer bound its own), so any
// container resolves it:
//
//     _sceneLoader->LoadScene(sceneName, Engine::LoadSceneMode::Single,
//                             [event](Engine::DI::DiContainer& c) { c.Bind<ISceneEvent>().FromInstance(event); });
//
// The new scene's container is a child of the project container (no relationship to the container
// that asked). See GameRuntime::LoadScene for when the bindings apply. Main thread only.
#include <string>

#include "engine/runtime/GameRuntime.h"

namespace Engine {

class SceneLoader {
public:
    using BindingsMethod = GameRuntime::BindingsMethod;

    virtual ~SceneLoader() = default;

    // `extraBindings` run before the new scene's installers, `lateExtraBindings` after them. False when
    // the scene is not registered (logged by the scene manager).
    virtual bool LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single, BindingsMethod extraBindings = {},
                           BindingsMethod lateExtraBindings = {});
};

} // namespace Engine
