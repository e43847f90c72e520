#include "packages/input-headset/OVR_HapticsExecutor.h"

#include "engine/input/HeadsetRuntime.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {

// The pass thread drives the headset runtime's controllers, whose state only the main thread makes.
OVR_HapticsExecutor::OVR_HapticsExecutor() { Engine::HeadsetRuntime::vibration(); }

void OVR_HapticsExecutor::ExecuteInternal(InputSource inputSource, float amplitude) {
    Engine::HeadsetRuntime::SetControllerVibration(VibrationFrequency, amplitude,
                                                   ConvertOVRInputSources::Convert(inputSource));
}

void OVR_HapticsExecutor::ResetHaptics(InputSource inputSource) {
    Engine::HeadsetRuntime::SetControllerVibration(0.0f, 0.0f, ConvertOVRInputSources::Convert(inputSource));
}

} // namespace Verrin::Input
