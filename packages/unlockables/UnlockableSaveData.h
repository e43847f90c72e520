#pragma once
// Which unlockables the player has ("unlockables", version 0), by id in order of unlocking, and which
// of them are still to be shown as new. Ids stay listed when their assets are gone, so counts are of ids.
// Records of earlier layouts kept the unlocked list under "_unlockedUnlockables"; it reads the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "packages/saving/SaveData.h"
#include "packages/unlockables/Unlockable.h"

namespace Verrin::Unlockables {

class UnlockableSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "unlockables"; }
    void Reset() override;
    void SerializeFields(Saving::SaveFields& fields) override;

    int32_t UnlockedCount() const noexcept { return static_cast<int32_t>(_unlocked.size()); }
    bool IsUnlocked(const Unlockable& unlockable) const;
    // True when unlocked now; false (and nothing changes) when it was unlocked already.
    bool Unlock(const Unlockable& unlockable);
    // True when it was unlocked; the display queue is left as it is.
    bool Lock(const Unlockable& unlockable);
    bool IsQueuedForDisplay(const Unlockable& unlockable) const;
    void Observed(const Unlockable& unlockable);
    void RemoveFromDisplayQueue(const Unlockable& unlockable);
    // Unlocked and no longer waiting to be shown.
    bool IsFullyUnlocked(const Unlockable& unlockable) const;

    const std::vector<std::string>& UnlockedIds() const noexcept { return _unlocked; }
    const std::vector<std::string>& QueuedForDisplayIds() const noexcept { return _queuedForDisplay; }

private:
    std::vector<std::string> _unlocked;
    std::vector<std::string> _queuedForDisplay;
};

} // namespace Verrin::Unlockables
