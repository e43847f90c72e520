/*
 * The first AnimatorInstaller constructed registers the type and its CopyFields with the engine;
 * later constructions skip that step.
 */
#include "game/flow/installers/injection/AnimatorInstaller.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

AnimatorInstaller::AnimatorInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<AnimatorInstaller>(&AnimatorInstaller::CopyFields), true);
    (void)registered;
}

} // namespace Verrin::WildWeave
