#pragma once
// The container-made half of the unlockables manager: it holds the "unlockables" record, which the save
// framework makes and reads when this is injected.
#include <memory>

#include "engine/di/Injector.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace Verrin::Unlockables {

class InternalUnlockablesManager {
public:
    void InjectMembers(Engine::DI::Injector& in) { in(_unlockableSaveData); }

    bool Unlock(const Unlockable& unlockable) { return _unlockableSaveData->Unlock(unlockable); }
    bool Lock(const Unlockable& unlockable) { return _unlockableSaveData->Lock(unlockable); }
    bool IsUnlocked(const Unlockable& unlockable) const { return _unlockableSaveData->IsUnlocked(unlockable); }
    bool IsQueuedForDisplay(const Unlockable& unlockable) const { return _unlockableSaveData->IsQueuedForDisplay(unlockable); }
    void Observed(const Unlockable& unlockable) { _unlockableSaveData->Observed(unlockable); }
    bool IsFullyUnlocked(const Unlockable& unlockable) const { return _unlockableSaveData->IsFullyUnlocked(unlockable); }
    void RemoveFromDisplayQueue(const Unlockable& unlockable) { _unlockableSaveData->RemoveFromDisplayQueue(unlockable); }

private:
    std::shared_ptr<UnlockableSaveData> _unlockableSaveData;
};

} // namespace Verrin::Unlockables
