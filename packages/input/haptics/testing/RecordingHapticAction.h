#pragma once
// A haptic action that plays nothing and records what it is asked to do: the sources each Execute named
// (whatever multipliers it carried) and each Stop named, in order. It never reads as executing, its
// multipliers read 1 and ignore what is set, and it calls no finish listener. Main thread only.
#include <algorithm>
#include <vector>

#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"

namespace Verrin::Input::Tests {

class RecordingHapticAction final : public IHapticAction {
public:
    void AddListenerOnFinish(const HapticActionFinishedEventHandler&, InputSource) override {}
    void RemoveListenerOnFinish(const HapticActionFinishedEventHandler&, InputSource) override {}
    float GetAmplitudeMultiplier(InputSource) override { return 1.0f; }
    void SetAmplitudeMultiplier(InputSource, float) override {}
    float GetFrequencyMultiplier(InputSource) override { return 1.0f; }
    void SetFrequencyMultiplier(InputSource, float) override {}
    bool IsExecuting(InputSource) override { return false; }
    void Execute(InputSource source) override { played.push_back(source); }
    void Execute(InputSource source, float) override { played.push_back(source); }
    void Execute(InputSource source, float, float) override { played.push_back(source); }
    void Stop(InputSource source) override { stopped.push_back(source); }

    // How often it was played on that source.
    int Played(InputSource source) const { return static_cast<int>(std::ranges::count(played, source)); }

    std::vector<InputSource> played;
    std::vector<InputSource> stopped;
};

} // namespace Verrin::Input::Tests
