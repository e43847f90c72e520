#pragma once
// An installer that belongs to one platform: the root install runs it only when its platform name is
// the one being played (MainInstaller).
#include <string_view>

#include "engine/di/Installer.h"

namespace Verrin::WildWeave {

class VRSpecificInstaller : public Engine::DI::Installer {
public:
    // The headset runtime's loader name it runs for ("None" for the flat screen).
    virtual std::string_view VRPlatformName() const = 0;
};

} // namespace Verrin::WildWeave
