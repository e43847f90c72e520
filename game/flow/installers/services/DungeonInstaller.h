#pragma once
// Binds the dungeon level a scene starts with when it is loaded without one: a LoadDungeonSceneEvent
// of the editor's mural and level with the InAndOut teleport effect (the level capped at the mural's
// MaxLevel). A container that binds that event type already (a scene transition binds the event that
// loaded the scene) keeps its own. Without a mural it logs an error and binds nothing. Also binds the
// dungeon's despawner (the editor's "_objectDespawner" data asset), so the creatures made in the scene
// hand it their ragdolls and severed parts; without one it logs an error. An installer component. Main
// thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave {

// Binds `despawner` unless the container binds one already; logs, naming `installer`, when it is null.
void BindObjectDespawner(Engine::DI::DiContainer& container, TESSERA::DungeonObjectDespawner* despawner,
                         Engine::SceneObject& installer);

class DungeonInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    DungeonInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetDefaultMural(MuralSO* mural) { _defaultMural = mural; }
    void SetDefaultLevel(int32_t level) { _defaultLevel = level; }
    void SetObjectDespawner(TESSERA::DungeonObjectDespawner* despawner) { _objectDespawner = despawner; }

    static void CopyFields(const DungeonInstaller& from, DungeonInstaller& to) {
        to._defaultMural = from._defaultMural;
        to._defaultLevel = from._defaultLevel;
        to._objectDespawner = from._objectDespawner;
    }

private:
    Engine::Handle<MuralSO> _defaultMural;
    int32_t _defaultLevel = 1;
    Engine::Handle<TESSERA::DungeonObjectDespawner> _objectDespawner;
};

} // namespace Verrin::WildWeave
