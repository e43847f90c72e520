/*
 * Fires from a randomly drawn launch position in an endless routine, whose only way out is the
 * head check at the top of each round.
 */
#include "game/dungeon/traps/IceSpikeTrapRepeater.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave::Prototypes {

IceSpikeTrapRepeater::IceSpikeTrapRepeater() {
    static const bool registered = (Engine::ComponentTypes::Register<IceSpikeTrapRepeater>(&IceSpikeTrapRepeater::CopyFields), true);
    (void)registered;
}

Engine::Routine IceSpikeTrapRepeater::SpawningRoutine() {
    int index = Engine::Random::Range(0, LaunchPositionCount());
    for (;;) {
        Engine::Vector3 head;
        // Checked before the shot, so a head out of range at the start means none is fired;
        // exactly MaxDistance still fires.
        if (!TryGetHeadPosition(head) || Engine::Vector3::Distance(head, transform().position()) > MaxDistance) co_return;
        FireFrom(index);
        index = Engine::Random::Range(0, LaunchPositionCount());
        ++counter;
        co_yield Engine::WaitForSeconds{SpawningFrequency()};
    }
}

} // namespace WildWeave::Prototypes
