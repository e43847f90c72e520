#pragma once
// Binds the despawner of spent objects (the editor's "_objectDespawner" data asset) in a scene that is
// not a dungeon, for the grenades and breakables placed there; a container that binds one already keeps
// its own, and without one it logs an error. An installer component. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"

namespace Verrin::WildWeave {

class ObjectDespawnerInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    ObjectDespawnerInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetObjectDespawner(TESSERA::DungeonObjectDespawner* despawner) { _objectDespawner = despawner; }

    static void CopyFields(const ObjectDespawnerInstaller& from, ObjectDespawnerInstaller& to) {
        to._objectDespawner = from._objectDespawner;
    }

private:
    Engine::Handle<TESSERA::DungeonObjectDespawner> _objectDespawner;
};

} // namespace Verrin::WildWeave
