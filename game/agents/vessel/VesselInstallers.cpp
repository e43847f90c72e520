/*
 * Each constructor registers its installer type, with CopyFields as the copier, when the first
 * instance is made; the static flag keeps later instances from registering again.
 */
#include "game/agents/vessel/VesselInstallers.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::Vessel {

AnimationPlayerInstaller::AnimationPlayerInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<AnimationPlayerInstaller>(&AnimationPlayerInstaller::CopyFields), true);
    (void)registered;
}

AnimationEventManagerInstaller::AnimationEventManagerInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<AnimationEventManagerInstaller>(&AnimationEventManagerInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave::Agents::Vessel
