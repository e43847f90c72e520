#pragma once
// Binds the endless-dungeon level a scene starts with when it is loaded without one: with the forced
// level set, a LoadRandomDungeonSceneEvent of the editor's seed with the InAndOut teleport effect;
// otherwise a fresh random level each time the scene installs. A container that binds that event type
// already (a scene transition binds the event that loaded the scene) keeps its own. An installer
// component. Main thread only.
#include <cstdint>

#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class RandomDungeonInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    RandomDungeonInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetForceLevel(bool forceLevel) { _forceLevel = forceLevel; }
    void SetSeedOfLevelToForce(int32_t seed) { _seedOfLevelToForce = seed; }

    static void CopyFields(const RandomDungeonInstaller& from, RandomDungeonInstaller& to) {
        to._forceLevel = from._forceLevel;
        to._seedOfLevelToForce = from._seedOfLevelToForce;
    }

private:
    bool _forceLevel = false;
    int32_t _seedOfLevelToForce = 0;
};

} // namespace Verrin::WildWeave
