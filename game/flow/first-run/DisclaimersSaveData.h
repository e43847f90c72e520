#pragma once
// The first-run notices the player has answered ("disclaimers", version 0): their identifiers, in the
// order they were answered. A notice is added when it closes, so one open when the game quit is shown
// again at the next start.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::FirstRun {

class DisclaimersSaveData : public Saving::SaveData {
public:
    std::vector<std::string> DisclaimersAgreedTo;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "disclaimers"; }
    void Reset() override { DisclaimersAgreedTo.clear(); }
    void SerializeFields(Saving::SaveFields& fields) override { fields("DisclaimersAgreedTo", DisclaimersAgreedTo); }

    bool HasAgreedTo(const std::string& identifier) const {
        return std::find(DisclaimersAgreedTo.begin(), DisclaimersAgreedTo.end(), identifier) != DisclaimersAgreedTo.end();
    }
};

} // namespace Verrin::WildWeave::FirstRun
