#include "game/flow/installers/services/DungeonInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"

namespace Verrin::WildWeave {

DungeonInstaller::DungeonInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<DungeonInstaller>(&DungeonInstaller::CopyFields), true);
    (void)registered;
}

void DungeonInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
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
