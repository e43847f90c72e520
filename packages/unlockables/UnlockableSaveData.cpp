/*
 * Keeps two lists of ids, one for what is unlocked and one for what is still to be shown, and
 * changes them separately: unlocking adds to both where the id is missing, while locking and
 * observing each take from one. Lookups are linear scans over id strings, so assets with equal ids
 * count as one entry.
 */
#include "packages/unlockables/UnlockableSaveData.h"

#include <algorithm>

namespace Verrin::Unlockables {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool RemoveFirst(std::vector<std::string>& ids, const std::string& id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

} // namespace

void UnlockableSaveData::Reset() {
    _unlocked.clear();
    _queuedForDisplay.clear();
}

void UnlockableSaveData::SerializeFields(Saving::SaveFields& fields) {
    // The older key fills the same list and is handled only while reading, so a save writes the
    // ids once, under "_unlocked".
    if (!fields.IsWriting()) fields("_unlockedUnlockables", _unlocked);
    fields("_unlocked", _unlocked);
    fields("_queuedForDisplay", _queuedForDisplay);
}

bool UnlockableSaveData::IsUnlocked(const Unlockable& unlockable) const { return Contains(_unlocked, unlockable.ID()); }

bool UnlockableSaveData::Unlock(const Unlockable& unlockable) {
    if (IsUnlocked(unlockable)) return false;
    _unlocked.push_back(unlockable.ID());
    // The id can still be queued here after an unlock followed by a lock, since Lock leaves the
    // queue alone; the check keeps it from being listed twice.
    if (!Contains(_queuedForDisplay, unlockable.ID())) _queuedForDisplay.push_back(unlockable.ID());
    return true;
}

bool UnlockableSaveData::Lock(const Unlockable& unlockable) { return RemoveFirst(_unlocked, unlockable.ID()); }

bool UnlockableSaveData::IsQueuedForDisplay(const Unlockable& unlockable) const {
    return Contains(_queuedForDisplay, unlockable.ID());
}

void UnlockableSaveData::Observed(const Unlockable& unlockable) { RemoveFirst(_queuedForDisplay, unlockable.ID()); }

void UnlockableSaveData::RemoveFromDisplayQueue(const Unlockable& unlockable) {
    RemoveFirst(_queuedForDisplay, unlockable.ID());
}

bool UnlockableSaveData::IsFullyUnlocked(const Unlockable& unlockable) const {
    return IsUnlocked(unlockable) && !IsQueuedForDisplay(unlockable);
}

} // namespace Verrin::Unlockables
