#pragma once
// The platform of this build: the standalone headset's reported model (Quest 1, 2 or Pro, also over a
// PC link), 0 for anything else. Never a Steam Deck.
#include <cstdint>

#include "engine/di/Installer.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace Verrin::WildWeave {

class PlatformProvider final : public Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override;
    bool IsSteamDeck() const override { return false; }

    // The platform flag of a runtime headset type.
    static Platform FromHeadsetType(int32_t headsetType);
};

// Binds PlatformProvider in the project-wide container.
class PlatformProviderInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::WildWeave
