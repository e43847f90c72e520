/*
 * Registers the component type once, when the first instance is constructed; the switching itself
 * is inline.
 */
#include "game/snippets/locomotion/DisableSnapRotation.h"

#include "engine/scene/ComponentTypes.h"

namespace Snippets {

DisableSnapRotation::DisableSnapRotation() {
    static const bool registered = (Engine::ComponentTypes::Register<DisableSnapRotation>(), true);
    (void)registered;
}

} // namespace Snippets
