#pragma once
// The places the skull has already reacted to ("location-reactions", version 0).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class LocationReactionSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "location-reactions"; }
    void Reset() override { _locationIDs.clear(); }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_locationIDs", _locationIDs); }

    bool HasID(const std::string& id) const {
        return std::find(_locationIDs.begin(), _locationIDs.end(), id) != _locationIDs.end();
    }
    // Callers test HasID first; a second add lists the id twice.
    void AddLocationID(const std::string& id) { _locationIDs.push_back(id); }
    const std::vector<std::string>& LocationIDs() const noexcept { return _locationIDs; }

private:
    std::vector<std::string> _locationIDs;
};

} // namespace Verrin::WildWeave::Save
