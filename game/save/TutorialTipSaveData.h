/*
 * Keeps a list of tip IDs that have been shown, with adding, lookup and removal by exact string
 * match. The list is searched from the front on each call.
 */
#pragma once
// The tutorial tips already shown ("Tutorial Tips", version 0).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class TutorialTipSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "Tutorial Tips"; }
    void Reset() override { _finishedTutorialIDs.clear(); }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_finishedTutorialIDs", _finishedTutorialIDs); }

    void AddTutorialTip(const std::string& tutorialTipID) {
        // The lookup keeps each ID at most once in the list, which is why RemoveTutorialTip can
        // stop at the first match.
        if (!HasDisplayedTip(tutorialTipID)) _finishedTutorialIDs.push_back(tutorialTipID);
    }
    bool HasDisplayedTip(const std::string& tutorialTipID) const {
        return std::find(_finishedTutorialIDs.begin(), _finishedTutorialIDs.end(), tutorialTipID) !=
               _finishedTutorialIDs.end();
    }
    void RemoveTutorialTip(const std::string& tutorialTipID) {
        const auto it = std::find(_finishedTutorialIDs.begin(), _finishedTutorialIDs.end(), tutorialTipID);
        // An unknown ID leaves the list unchanged; erasing end() would be undefined behaviour.
        if (it != _finishedTutorialIDs.end()) _finishedTutorialIDs.erase(it);
    }

private:
    std::vector<std::string> _finishedTutorialIDs;
};

} // namespace Verrin::WildWeave::Save
