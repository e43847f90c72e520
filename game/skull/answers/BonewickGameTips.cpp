/*
 * Registers the tips component with the engine's component types once, on its first default
 * construction.
 */
#include "game/skull/answers/BonewickGameTips.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

BonewickGameTips::BonewickGameTips() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickGameTips>(), true);
    (void)registered;
}

} // namespace WildWeave
