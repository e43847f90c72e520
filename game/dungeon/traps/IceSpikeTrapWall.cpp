/*
 * Fires the whole formation before the routine first suspends, which puts the shots in one frame;
 * the closing wait only delays the routine's end.
 */
#include "game/dungeon/traps/IceSpikeTrapWall.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave::Prototypes {

IceSpikeTrapWall::IceSpikeTrapWall() {
    static const bool registered = (Engine::ComponentTypes::Register<IceSpikeTrapWall>(&IceSpikeTrapWall::CopyFields), true);
    (void)registered;
}

Engine::Routine IceSpikeTrapWall::SpawningRoutine() {
    const int count = LaunchPositionCount();
    for (int index = 0; index < count; ++index) FireFrom(index);
    co_yield Engine::WaitForSeconds{SpawningFrequency()};
}

} // namespace WildWeave::Prototypes
