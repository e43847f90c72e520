#pragma once
// Gives every physics body (rigid or articulated) on its object and all its descendants one sleep
// threshold, before its first frame and again on Reapply (the editor's "Re-apply", or after changing the
// value). Main thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class PerObjectSleepThreshold final : public Engine::SceneComponent {
public:
    PerObjectSleepThreshold();

    float SleepThresholdToSet() const noexcept { return _sleepThresholdToSet; }
    // Applies the new value at once.
    void SetSleepThresholdToSet(float value);
    void Reapply();

protected:
    void Start() override;

private:
    float _sleepThresholdToSet = 0.005f;
    bool _started = false;
};

} // namespace WildWeave
