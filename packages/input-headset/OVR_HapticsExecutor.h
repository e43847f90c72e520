#pragma once
// Vibration on the headset's touch controllers: each pass drives a source's controller at frequency
// 100 with the mixed amplitude; a reset stops it. 320 passes a second, 3 ms of sleep apart.
#include "packages/input/haptics/ThreadedHapticsExecutor.h"

namespace Verrin::Input {

class OVR_HapticsExecutor : public ThreadedHapticsExecutor {
public:
    static constexpr int UPDATE_FREQUENCY = 320;
    static constexpr float VibrationFrequency = 100.0f;

    OVR_HapticsExecutor();
    ~OVR_HapticsExecutor() override { Dispose(); }

    int UpdateFrequency() const override { return UPDATE_FREQUENCY; }
    void ResetHaptics(InputSource inputSource) override;

protected:
    void ExecuteInternal(InputSource inputSource, float amplitude) override;

private:
    PassThreadGuard _passThreadGuard{*this};
};

} // namespace Verrin::Input
