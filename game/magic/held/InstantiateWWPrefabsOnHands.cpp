/*
 * Chooses one of two hand templates at start and has the scene's container build the copy, so
 * injection must come before Start. The container is held weakly; if it has gone by then, or the
 * held magic was not injected, Instance stays null.
 */
#include "game/magic/held/InstantiateWWPrefabsOnHands.h"

#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "packages/scene/SceneObjectInjector.h"

namespace WildWeave {

void InstantiateWWPrefabsOnHands::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_wildWeave);
    _container = in.Container().weak_from_this();
}

void InstantiateWWPrefabsOnHands::Start() {
    if (_wildWeave.Get() == nullptr) return;
    const bool headset = Engine::XRManager::activeLoader() != nullptr;
    const Engine::SceneObject* prefab = (headset ? _WWSpecificPrefab : _desktopWWSpecificPrefab).GameObject();
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    if (prefab == nullptr || container == nullptr) return;
    _instance = Verrin::Scene::SceneObjectInjector::Instantiate(*container, *prefab, &transform());
}

} // namespace WildWeave
