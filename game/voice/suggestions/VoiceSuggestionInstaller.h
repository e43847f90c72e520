#pragma once
// Binds the fourteen suggestion collections, each made anew for every injection (so a scene's
// generator gets its own set, reading the scene as it is then). The summoning collection reads the
// IVoiceSummoningHandler the scene's own summoning installer binds. What a
// collection needs and the container lacks (the scene-progression record, hand tracking, the
// handler) leaves that collection unable to apply. A scene installer. Main thread only.
#include "engine/di/Installer.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::WildWeave::Voice
