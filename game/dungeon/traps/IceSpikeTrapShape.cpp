/*
 * Walks the formation once, one launch position per spawning interval; an empty formation ends the
 * routine without a shot or a wait.
 */
#include "game/dungeon/traps/IceSpikeTrapShape.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave::Prototypes {

IceSpikeTrapShape::IceSpikeTrapShape() {
    static const bool registered = (Engine::ComponentTypes::Register<IceSpikeTrapShape>(&IceSpikeTrapShape::CopyFields), true);
    (void)registered;
}

Engine::Routine IceSpikeTrapShape::SpawningRoutine() {
    // Read once, before the first wait.
    const int count = LaunchPositionCount();
    for (int index = 0; index < count; ++index) {
        FireFrom(index);
        co_yield Engine::WaitForSeconds{SpawningFrequency()};
    }
}

} // namespace WildWeave::Prototypes
