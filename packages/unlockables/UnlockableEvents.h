#pragma once
// Raised on an unlockable's entity when an unlock was asked for: unlocked now, or already unlocked.
#include "engine/core/Handle.h"
#include "packages/unlockables/Unlockable.h"

namespace Verrin::Unlockables {

struct UnlockableUnlockedEvent {
    Engine::Handle<Verrin::Unlockables::Unlockable> Unlockable;
};

struct UnlockableUnlockedFailedEvent {
    Engine::Handle<Verrin::Unlockables::Unlockable> Unlockable;
};

} // namespace Verrin::Unlockables
