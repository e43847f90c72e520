#pragma once
// The entry point for unlocking, locking and asking about unlockables. The first call of a run makes the
// manager's record holder through the project context's container (so the project context must exist
// by then), loads every Unlockable under the resources folder "Unlockables" and warns about ids carried
// by more than one asset (such assets share one entry in the record).
//
// An unlock raises UnlockableUnlockedEvent on the unlockable's entity, or UnlockableUnlockedFailedEvent
// when it was unlocked already. Called without an unlockable (none, or a destroyed asset), every
// operation logs " -- No Unlockable SO referenced, this should not happen! --"; queries then answer
// false. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "packages/unlockables/InternalUnlockablesManager.h"
#include "packages/unlockables/Unlockable.h"

namespace Verrin::Unlockables {

class UnlockablesManager {
public:
    UnlockablesManager() = delete;

    static constexpr const char* UnlockablesAssetPath = "Unlockables";

    static void Unlock(const Engine::Handle<Unlockable>& unlockable);
    static void Lock(const Engine::Handle<Unlockable>& unlockable);
    static void Observed(const Engine::Handle<Unlockable>& unlockable);
    static void RemoveFromDisplayQueue(const Engine::Handle<Unlockable>& unlockable);
    static bool IsUnlocked(const Engine::Handle<Unlockable>& unlockable);
    static bool IsQueuedForDisplay(const Engine::Handle<Unlockable>& unlockable);
    static bool IsFullyUnlocked(const Engine::Handle<Unlockable>& unlockable);
    // Unlock on every loaded unlockable, in load order.
    static void UnlockAll();

    // The loaded unlockables, in load order (initialising first when needed).
    static const std::vector<Engine::Handle<Unlockable>>& Unlockables();
    // Forgets the run's state. For tests, which stand for a restart with it.
    static void ResetState();

private:
    static void InitializeIfNeeded();
    static Unlockable* Get(const Engine::Handle<Unlockable>& unlockable);
};

} // namespace Verrin::Unlockables
