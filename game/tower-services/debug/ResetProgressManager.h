#pragma once
// Answers ResetProgressEvent while enabled (After band) with ResetProgress: deletes the progress
// preference keys (`_progressPreferenceKeys`, editor data), resets every save record (Reset keeps what a
// reset keeps, such as consent) and saves them, resets the run's records of the project context, and
// raises LoadTowerSceneEvent globally. The scavenger hunt's state is its records (the unlockables, the
// worn wearables), so the record reset resets it.
//
// Records that this run has not asked for yet are reset as well: each stored one is read, reset and
// written back, so that no earlier progress comes back when it is first asked for. A record that cannot
// be saved is logged as an error and the rest still goes on. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "game/tower-services/debug/FieldTables.h"

namespace WildWeave::TowerServices {


class ResetProgressManager : public Engine::SceneComponent {
public:
    // Editor data.
    void SetProgressPreferenceKeys(std::vector<std::string> keys) { _progressPreferenceKeys = std::move(keys); }

    static void ResetProgress(const std::vector<std::string>& progressPreferenceKeys);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDebugFieldTables();
    void OnResetProgress(ResetProgressEvent& request);

    std::vector<std::string> _progressPreferenceKeys;
};

} // namespace WildWeave::TowerServices
