/*
 * Makes the scene-loading service resolvable from a container. ForProject builds an object
 * carrying both the manager and this installer and links the two; InstallBindings, run later by
 * the context, binds a lookup of that manager.
 */
#include "game/flow/LoadSceneManagerInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/di/NonOwning.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::WildWeave {

void LoadSceneManagerInstaller::InstallBindings() {
    // Checked at install time, so a forgotten manager fails here rather than at some later
    // resolution.
    if (_loadSceneManager.IsNull())
        throw Engine::NullReferenceException("The load-scene-manager installer on '" + sceneObject().name() +
                                             "' has no LoadSceneManager set.");
    // Copied into a local so that the lambda holds its own handle and does not reach back through
    // the installer.
    const Engine::Handle<LoadSceneManager> manager = _loadSceneManager;
    Container().Bind<LoadSceneManager>().FromMethod([manager] { return manager.Get(); });
}

std::shared_ptr<Engine::DI::Installer> LoadSceneManagerInstaller::ForProject() {
    Engine::SceneObject& project = Engine::GameRuntime::ProjectObject();
    Engine::SceneObject* object = Engine::SceneObject::Create("LoadSceneManager", &project.transform());
    auto* manager = object->AddComponent<LoadSceneManager>();
    auto* installer = object->AddComponent<LoadSceneManagerInstaller>();
    // Must happen before the installer runs, because InstallBindings throws while the handle is
    // null.
    installer->SetLoadSceneManager(manager);
    // The object owns the installer; the project context only runs it.
    return Engine::DI::NonOwning(static_cast<Engine::DI::Installer&>(*installer));
}

} // namespace Verrin::WildWeave
