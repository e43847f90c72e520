#pragma once
// What the visiting monk does; the skull's reactions hear them.
#include "packages/common/types/TypeReference.h"

namespace WildWeave {

// The monk came in holding a sign that names an entity event type.
struct IgorEnteredWithSignEvent {
    ::Verrin::Common::TypeReference<void> ActiveSignEvent;
};

// The event named on the monk's sign happened, and he laughed.
struct IgorSignLaughEvent {
    ::Verrin::Common::TypeReference<void> EventThatMadeIgorLaugh;
};

struct IgorCalledOutEvent {};
struct IgorEnteredEvent {};
struct IgorDodgedEvent {};
struct IgorDodgedBeforeLeaveEvent {};
struct IgorStartledAndLeaveEvent {};

} // namespace WildWeave
