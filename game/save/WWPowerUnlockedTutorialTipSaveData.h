#pragma once
// The powers whose unlock tip was shown ("Power Unlocked Dialog", version 0), stored as integers.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "game/save/WildWeavePower.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class WWPowerUnlockedTutorialTipSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "Power Unlocked Dialog"; }
    void Reset() override { _powersAlreadyDisplayed.clear(); }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_powersAlreadyDisplayed", _powersAlreadyDisplayed); }

    // Lists the power once; raises PowerAddedEvent for a new one unless suppressEvent.
    void AddPower(WildWeavePower powerToUnlock, bool suppressEvent) {
        if (HasShownTutorialTip(powerToUnlock)) return;
        _powersAlreadyDisplayed.push_back(powerToUnlock);
        if (!suppressEvent) PowerAddedEvent.Invoke(powerToUnlock);
    }
    // Appends every power without events; powers listed already are listed again.
    void AddAllPowers() {
        _powersAlreadyDisplayed.insert(_powersAlreadyDisplayed.end(), AllWildWeavePowers.begin(), AllWildWeavePowers.end());
    }
    bool HasShownTutorialTip(WildWeavePower power) const {
        return std::find(_powersAlreadyDisplayed.begin(), _powersAlreadyDisplayed.end(), power) !=
               _powersAlreadyDisplayed.end();
    }
    const std::vector<WildWeavePower>& PowersAlreadyDisplayed() const noexcept { return _powersAlreadyDisplayed; }

    Engine::CallbackList<void(WildWeavePower)> PowerAddedEvent;

private:
    std::vector<WildWeavePower> _powersAlreadyDisplayed;
};

} // namespace Verrin::WildWeave::Save
