#pragma once
// An ice spike trap that fires from every launch position of the formation in order, one shot each,
// spawningFrequency seconds apart (scaled time).
#include "game/dungeon/traps/IceSpikeTrap.h"

namespace WildWeave::Prototypes {

class IceSpikeTrapShape final : public ::WildWeave::Code::Prototypes::IceSpikeTrap {
public:
    IceSpikeTrapShape();
    static void CopyFields(const IceSpikeTrapShape& from, IceSpikeTrapShape& to) { CopyTrapFields(from, to); }

protected:
    Engine::Routine SpawningRoutine() override;
};

} // namespace WildWeave::Prototypes
