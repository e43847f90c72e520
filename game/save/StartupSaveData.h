#pragma once
// What the game knows about the player's earlier runs ("startup", version 1). isFirstTimeUser is true
// only in a run in which no startup record could be read (and after a progress reset): every read
// clears it. A version-0 record had no introduction flag; a returning user counts as introduced.
#include <cstdint>
#include <string>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class StartupSaveData : public Saving::SaveData {
public:
    bool isFirstTimeUser = true;
    bool HasGivenFirstIntroduction = false;
    bool HasVisitedCourtyard = false;
    bool HasShownStorePrompt = false;

    int32_t Version() const override { return 1; }
    std::string Identifier() const override { return "startup"; }
    // The store prompt is not shown again after a reset.
    void Reset() override {
        HasVisitedCourtyard = false;
        isFirstTimeUser = true;
        HasGivenFirstIntroduction = false;
    }
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("isFirstTimeUser", isFirstTimeUser);
        fields("HasGivenFirstIntroduction", HasGivenFirstIntroduction);
        fields("HasVisitedCourtyard", HasVisitedCourtyard);
        fields("HasShownStorePrompt", HasShownStorePrompt);
    }

protected:
    void OnAfterDeserialize(int32_t version) override {
        if (version == 0) HasGivenFirstIntroduction = !isFirstTimeUser;
        isFirstTimeUser = false;
    }
};

} // namespace Verrin::WildWeave::Save
