#pragma once
// An ice spike trap that fires three shots from the formation's first launch position, spawningFrequency
// seconds apart (scaled time).
#include "game/dungeon/traps/IceSpikeTrap.h"

namespace WildWeave::Prototypes {

class IceSpikeTrapMachineGun final : public ::WildWeave::Code::Prototypes::IceSpikeTrap {
public:
    static constexpr int Shots = 3;
    IceSpikeTrapMachineGun();
    static void CopyFields(const IceSpikeTrapMachineGun& from, IceSpikeTrapMachineGun& to) { CopyTrapFields(from, to); }

protected:
    Engine::Routine SpawningRoutine() override;
};

} // namespace WildWeave::Prototypes
