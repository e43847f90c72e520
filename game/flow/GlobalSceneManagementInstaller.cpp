/*
 * Fills the container with two shared services, handing the audio spawner the references stored at
 * construction.
 */
#include "game/flow/GlobalSceneManagementInstaller.h"

#include "engine/di/DiContainer.h"
#include "packages/scene/spawning/SpawnManager.h"

namespace Verrin::WildWeave {

void GlobalSceneManagementInstaller::InstallBindings() {
    Container().BindInterfacesAndSelfTo<Scene::SpawnManager>().AsSingle();
    // The references must be complete in the constructor call, because this class offers no setter
    // for them.
    Container().BindInterfacesAndSelfTo<Audio::AudioSpawner>().AsSingle().WithArguments(_audioSpawnerReferences);
}

} // namespace Verrin::WildWeave
