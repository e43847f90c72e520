#pragma once
// An ice spike trap that fires from random launch positions of its formation, one shot every
// spawningFrequency seconds (scaled time), for as long as the player's head stays within 10 m of the
// trap: the first time it is further away (or gone) the routine ends for good.
#include "game/dungeon/traps/IceSpikeTrap.h"

namespace WildWeave::Prototypes {

class IceSpikeTrapRepeater final : public ::WildWeave::Code::Prototypes::IceSpikeTrap {
public:
    static constexpr float MaxDistance = 10.0f;

    IceSpikeTrapRepeater();
    static void CopyFields(const IceSpikeTrapRepeater& from, IceSpikeTrapRepeater& to) { CopyTrapFields(from, to); }

    // The spikes it has fired.
    int Counter() const noexcept { return counter; }

protected:
    Engine::Routine SpawningRoutine() override;

private:
    int counter = 0;
};

} // namespace WildWeave::Prototypes
