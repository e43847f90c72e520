#pragma once
// The wearables the player wears in this run: wearable name to the id of its slot.
#include <map>
#include <string>

#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::Save {

class EquippedWearablesSaveData : public Saving::SessionSaveData {
public:
    std::map<std::string, std::string>& EquippedWearables() noexcept { return _equippedWearables; }
    const std::map<std::string, std::string>& EquippedWearables() const noexcept { return _equippedWearables; }

protected:
    void Reset() override { _equippedWearables.clear(); }

private:
    std::map<std::string, std::string> _equippedWearables;
};

} // namespace Verrin::WildWeave::Save
