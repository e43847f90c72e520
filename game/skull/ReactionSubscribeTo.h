#pragma once
// A reaction that only watches its event: its dispatcher (BaseReaction) listens in the After band at
// order 0, registered when the first such reaction of the type is created, and it never consumes, so
// the listeners after it still run.
#include "game/skull/BaseReaction.h"

namespace WildWeave {

template <class TEvent>
class ReactionSubscribeTo : public BaseReaction<TEvent> {
public:
    ReactionSubscribeTo() { RegisterOnce(); }
    ReactionSubscribeTo(const ReactionSubscribeTo& other) : BaseReaction<TEvent>(other) {}
    bool ShouldConsumeEvent() const final { return false; }

private:
    static void RegisterOnce() {
        static const bool registered =
            (Verrin::Entities::Events::EntityEvents::SubscribeTo<TEvent>(BaseReaction<TEvent>::Dispatcher(), BaseReaction<TEvent>::ListenOrder),
             true);
        (void)registered;
    }
};

} // namespace WildWeave
