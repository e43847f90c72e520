/*
 * Registers this handler with the engine's component types; the function-local static makes later
 * default constructions skip it.
 */
#include "game/skull/answers/BonewickWhatCanThisDoHandler.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

BonewickWhatCanThisDoHandler::BonewickWhatCanThisDoHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickWhatCanThisDoHandler>(), true);
    (void)registered;
}

} // namespace WildWeave
