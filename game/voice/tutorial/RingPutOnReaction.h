#pragma once
// The tutorial's reaction to the voice ring coming alive: always valid, a success with NextLine.
#include "game/scavenger/RingPutOnEvent.h"
#include "game/skull/ReactionSubscribeTo.h"

namespace Verrin::WildWeave::Voice {

class RingPutOnReaction : public ::WildWeave::ReactionSubscribeTo<Scavenger_Update::RingPutOnEvent> {
public:
    bool IsValid(Scavenger_Update::RingPutOnEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        return true;
    }
    void Execute(Scavenger_Update::RingPutOnEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

} // namespace Verrin::WildWeave::Voice
