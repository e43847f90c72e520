#pragma once
// A LoadSceneManager as the game has it, for tests that change scenes through it: on a survivors'
// object, so it outlives the loads, injected with the engine's scene loader.
#include "engine/di/DiContainer.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/LoadSceneManager.h"

namespace Verrin::WildWeave::Testing {

inline LoadSceneManager& MakeLoadSceneManager() {
    Engine::SceneObject* object = Engine::SceneManager::survivorScene().CreateSceneObject("LoadSceneManager");
    auto* manager = object->AddComponent<LoadSceneManager>();
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Engine::SceneLoader>().AsSingle();
    container->Inject(*manager);
    return *manager;
}

} // namespace Verrin::WildWeave::Testing
