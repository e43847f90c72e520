#pragma once
// Which platform the game runs on. Bound in the project-wide container by the start-up code.
#include "packages/scene/platforms/Platform.h"

namespace Verrin::Scene {

class IPlatformProvider {
public:
    virtual ~IPlatformProvider() = default;
    virtual WildWeave::Platform CurrentPlatform() const = 0;
    virtual bool IsSteamDeck() const = 0;
};

} // namespace Verrin::Scene
