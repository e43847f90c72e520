#pragma once
// The base of a tutorial's reactions to what the player does: it watches its event (After band, never
// consuming it), has importance 10, so it comes before the skull's ordinary reactions (0), and carries
// the action its tutorial takes when it executes (NextLine unless set). Execute and the test are the
// tutorial's own. TAction is the tutorial's action enum and has a NextLine value.
#include <cstdint>

#include "game/skull/ReactionSubscribeTo.h"

namespace Verrin::WildWeave::Voice {

template <class TEvent, class TAction>
class TutorialReactionBase : public ::WildWeave::ReactionSubscribeTo<TEvent> {
public:
    static constexpr int32_t TutorialImportance = 10;

    int32_t Importance() const override { return TutorialImportance; }

    TAction ActionOnSuccess() const noexcept { return _action; }
    void SetAction(TAction action) noexcept { _action = action; }

protected:
    TAction _action = TAction::NextLine;
};

} // namespace Verrin::WildWeave::Voice
