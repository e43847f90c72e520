/*
 * Binds a despawner through the helper that DungeonInstaller.h declares, so an earlier binding
 * wins and a missing asset is logged, not thrown.
 */
#include "game/flow/installers/services/ObjectDespawnerInstaller.h"

#include "engine/scene/ComponentTypes.h"
#include "game/flow/installers/services/DungeonInstaller.h"

namespace Verrin::WildWeave {

ObjectDespawnerInstaller::ObjectDespawnerInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ObjectDespawnerInstaller>(&ObjectDespawnerInstaller::CopyFields), true);
    (void)registered;
}

void ObjectDespawnerInstaller::InstallBindings() { BindObjectDespawner(Container(), _objectDespawner.Get(), sceneObject()); }

} // namespace Verrin::WildWeave
