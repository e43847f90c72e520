#pragma once
// The runner's part of the save framework: the installer in the first scene's context, the run's
// (session) records in the project context, the unlockables' record handed to the project context
// from the scenes' installer, the installation's cipher settings, and a small record of the runner's
// own (how often it has run).
#include <cstdint>
#include <string>
#include <vector>

#include "packages/saving/SaveData.h"

namespace WildWeave {

// The runner's own record: the number of runs that reached the first scene.
class RunnerSaveData : public Verrin::Saving::SaveData {
public:
    int32_t runs = 0;

    int32_t Version() const override { return 1; }
    std::string Identifier() const override { return "runner"; }
    void Reset() override { runs = 0; }
    void SerializeFields(Verrin::Saving::SaveFields& fields) override { fields("runs", runs); }
};

// Registers the records and the installer of each of the scenes, and reads (or on a fresh installation
// makes) the cipher settings. Throws with a clear message when the settings file is broken.
void InstallSaving(const std::vector<std::string>& sceneNames);

// Counts this run in the runner's record (read through the container); the count reaches the disk
// at the framework's next write. 0 when the scene has no context.
int32_t CountRun();

} // namespace WildWeave
