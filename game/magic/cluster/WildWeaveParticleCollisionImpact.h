#pragma once
// On the template of a cast cluster, beside WildWeaveParticleCluster: holds the settings of the cast
// whose particles' hits it handles. The cluster hands it the held magic's active settings at each spawn.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/WildWeaveSettings.h"

namespace WildWeave {

class WildWeaveParticleCollisionImpact : public Engine::SceneComponent {
public:
    WildWeaveParticleCollisionImpact();
    WildWeaveParticleCollisionImpact(const WildWeaveParticleCollisionImpact&) = default;

    // Null until a cast handed its settings, and once those settings are gone.
    WildWeaveSettings* SettingsSO() const noexcept { return _settingsSO.Get(); }
    void SetSettingsSO(WildWeaveSettings* settings) noexcept { _settingsSO = settings; }

private:
    Engine::Handle<WildWeaveSettings> _settingsSO;
};

} // namespace WildWeave
