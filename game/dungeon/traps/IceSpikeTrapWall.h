#pragma once
// An ice spike trap that fires one volley: every launch position of the formation fires in the same
// frame, in order; the routine ends spawningFrequency seconds (scaled time) later.
#include "game/dungeon/traps/IceSpikeTrap.h"

namespace WildWeave::Prototypes {

class IceSpikeTrapWall final : public ::WildWeave::Code::Prototypes::IceSpikeTrap {
public:
    IceSpikeTrapWall();
    static void CopyFields(const IceSpikeTrapWall& from, IceSpikeTrapWall& to) { CopyTrapFields(from, to); }

protected:
    Engine::Routine SpawningRoutine() override;
};

} // namespace WildWeave::Prototypes
