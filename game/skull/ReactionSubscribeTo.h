#pragma once
// A reaction that only watches its event: it hears it in the After band at order 0 (BaseReaction's
// list) and never consumes it, so the listeners after it still run.
#include "game/skull/BaseReaction.h"

namespace WildWeave {

template <class TEvent>
class ReactionSubscribeTo : public BaseReaction<TEvent> {
public:
    bool ConsumesEvent() const final { return false; }
};

} // namespace WildWeave
