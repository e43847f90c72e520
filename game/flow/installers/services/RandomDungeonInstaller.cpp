/*
 * Binds a despawner and then the random dungeon's start event, each only where its type is not
 * bound yet.
 */
#include "game/flow/installers/services/RandomDungeonInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/installers/services/DungeonInstaller.h"

namespace Verrin::WildWeave {

RandomDungeonInstaller::RandomDungeonInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RandomDungeonInstaller>(&RandomDungeonInstaller::CopyFields), true);
    (void)registered;
}

void RandomDungeonInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    BindObjectDespawner(container, _objectDespawner.Get(), sceneObject());
    if (container.HasBinding<LoadRandomDungeonSceneEvent>()) return;
    // With the level forced and a seed of 1234 the event's level is 1234. Otherwise RandomLevel
    // draws it here, once per install, and each resolution from this container sees that same
    // draw.
    container.Bind<LoadRandomDungeonSceneEvent>().FromInstance(
        _forceLevel ? LoadRandomDungeonSceneEvent(_seedOfLevelToForce, TeleportEffectType::InAndOut)
                    : LoadRandomDungeonSceneEvent::RandomLevel());
}

} // namespace Verrin::WildWeave
