#pragma once
// The platform installer of the PC headset runtime. It binds nothing: the root install never plays
// under its name.
#include "game/flow/installers/platform/VRSpecificInstaller.h"

namespace Verrin::WildWeave {

class SteamVRInstaller final : public VRSpecificInstaller {
public:
    static constexpr std::string_view PlatformName = "Open VR Loader";

    std::string_view VRPlatformName() const override { return PlatformName; }
    void InstallBindings() override {}
};

} // namespace Verrin::WildWeave
