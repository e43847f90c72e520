#pragma once
// The platform of this build: the standalone headset the runtime reports (OVRMisc), 0 for anything
// else. Never a Steam Deck. Stateless; bound in the project-wide container by
// PlatformProviderInstaller (game/flow/installers).
#include "engine/di/Interfaces.h"
#include "game/flow/OVRMisc.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace Verrin::WildWeave {

class PlatformProvider final : public Scene::IPlatformProvider {
public:
    using DiInterfaces = Engine::DI::Interfaces<Scene::IPlatformProvider>;

    Platform CurrentPlatform() const override { return OVRMisc::AsPlatform(OVRMisc::Platform()); }
    bool IsSteamDeck() const override { return false; }
};

} // namespace Verrin::WildWeave
