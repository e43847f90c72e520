#pragma once
// Binds the VoiceSummoningHandler on its own object as the scene's IVoiceSummoningHandler, so other
// game code (the skull's riddle rewards) can summon a template directly. Without a handler on the
// object it binds nothing and logs. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Voice {

class VoiceSummoningInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    VoiceSummoningInstaller();

    void InstallBindings() override;
};

} // namespace Verrin::WildWeave::Voice
