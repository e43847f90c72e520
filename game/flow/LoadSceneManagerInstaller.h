#pragma once
// An installer component that binds the scene-loading service: the LoadSceneManager set as editor data,
// read through its handle at each resolution, so it resolves to null once the manager is gone.
// Installing with no manager set throws NullReferenceException naming the installer's object.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/LoadSceneManager.h"

namespace Verrin::WildWeave {

class LoadSceneManagerInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // Editor data.
    void SetLoadSceneManager(LoadSceneManager* loadSceneManager) { _loadSceneManager = loadSceneManager; }

    void InstallBindings() override;

    // A project installer (for Engine::GameRuntime::AddProjectInstaller): the game's manager and this
    // installer beside it on the object "LoadSceneManager" under the project context's object. Made at
    // boot, before the first scene; injected by the project container; bound there, so that every
    // scene's container resolves the one manager, which outlives every scene.
    static std::shared_ptr<Engine::DI::Installer> ForProject();

private:
    Engine::Handle<LoadSceneManager> _loadSceneManager;
};

} // namespace Verrin::WildWeave
