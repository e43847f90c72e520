/*
 * Registers the component type once, when the first instance is constructed; the class has no
 * other behaviour.
 */
#include "game/courtyard/articulated/PickableArticulation.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

PickableArticulation::PickableArticulation() {
    static const bool registered = (Engine::ComponentTypes::Register<PickableArticulation>(), true);
    (void)registered;
}

} // namespace WildWeave
