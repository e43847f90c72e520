/*
 * Fires launch position 0 Shots times as a routine that suspends for the spawning interval after
 * each shot, the last included, so it ends one interval after it.
 */
#include "game/dungeon/traps/IceSpikeTrapMachineGun.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave::Prototypes {

IceSpikeTrapMachineGun::IceSpikeTrapMachineGun() {
    static const bool registered = (Engine::ComponentTypes::Register<IceSpikeTrapMachineGun>(&IceSpikeTrapMachineGun::CopyFields), true);
    (void)registered;
}

Engine::Routine IceSpikeTrapMachineGun::SpawningRoutine() {
    for (int shot = 0; shot < Shots; ++shot) {
        FireFrom(0);
        co_yield Engine::WaitForSeconds{SpawningFrequency()};
    }
}

} // namespace WildWeave::Prototypes
