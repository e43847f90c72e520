#pragma once
// Binds the endless-dungeon level a scene starts with when it is loaded without one: with the forced
// level set, a LoadRandomDungeonSceneEvent of the editor's seed with the InAndOut teleport effect;
// otherwise a fresh random level each time the scene installs. A container that binds that event type
// already (a scene transition binds the event that loaded the scene) keeps its own. Also binds the
// dungeon's despawner as DungeonInstaller does. An installer component. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"

namespace Verrin::WildWeave {

class RandomDungeonInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    RandomDungeonInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetForceLevel(bool forceLevel) { _forceLevel = forceLevel; }
    void SetSeedOfLevelToForce(int32_t seed) { _seedOfLevelToForce = seed; }
    void SetObjectDespawner(TESSERA::DungeonObjectDespawner* despawner) { _objectDespawner = despawner; }

    static void CopyFields(const RandomDungeonInstaller& from, RandomDungeonInstaller& to) {
        to._forceLevel = from._forceLevel;
        to._seedOfLevelToForce = from._seedOfLevelToForce;
        to._objectDespawner = from._objectDespawner;
    }

private:
    bool _forceLevel = false;
    int32_t _seedOfLevelToForce = 0;
    Engine::Handle<TESSERA::DungeonObjectDespawner> _objectDespawner;
};

} // namespace Verrin::WildWeave
