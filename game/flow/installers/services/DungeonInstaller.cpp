/*
 * Gives a container two things: an object despawner, through a helper other installers also call,
 * and the event that names a starting dungeon level. Each is bound only where the container has no
 * binding of that type yet, so whatever was bound before the install wins. The two do not depend
 * on each other: a missing despawner is logged and the level is still bound.
 */
#include "game/flow/installers/services/DungeonInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"

namespace Verrin::WildWeave {

DungeonInstaller::DungeonInstaller() {
    // The function-local static makes the registration run once, at the first construction,
    // however many installers are made after it.
    static const bool registered = (Engine::ComponentTypes::Register<DungeonInstaller>(&DungeonInstaller::CopyFields), true);
    (void)registered;
}

void BindObjectDespawner(Engine::DI::DiContainer& container, TESSERA::DungeonObjectDespawner* despawner,
                         Engine::SceneObject& installer) {
    if (container.HasBinding<TESSERA::DungeonObjectDespawner>()) return;
    if (despawner == nullptr) {
        Engine::Log::Error("The dungeon installer on '" + installer.name() +
                               "' has no object despawner; what fights leave behind is never cleared.",
                           &installer);
        return;
    }
    container.Bind<TESSERA::DungeonObjectDespawner>().FromInstance(despawner);
}

void DungeonInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    // Comes before the early returns below, so a scene whose level is already bound, or that has
    // no mural, still gets its despawner.
    BindObjectDespawner(container, _objectDespawner.Get(), sceneObject());
    if (container.HasBinding<LoadDungeonSceneEvent>()) return;
    MuralSO* mural = _defaultMural.Get();
    if (mural == nullptr) {
        Engine::Log::Error("The dungeon installer on '" + sceneObject().name() +
                               "' has no default mural; the scene gets no dungeon level to start with.",
                           &sceneObject());
        return;
    }
    container.Bind<LoadDungeonSceneEvent>().FromInstance(LoadDungeonSceneEvent(mural, _defaultLevel, TeleportEffectType::InAndOut));
}

} // namespace Verrin::WildWeave
