#include "packages/input-headset/OVR_HapticsExecutor.h"

#include "engine/input/HeadsetRuntime.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {

void OVR_HapticsExecutor::ExecuteInternal(InputSource inputSource, float amplitude) {
    Engine::HeadsetRuntime::SetControllerVibration(VibrationFrequency, amplitude,
                                                   ConvertOVRInputSources::Convert(inputSource));
}

void OVR_HapticsExecutor::ResetHaptics(InputSource inputSource) {
    Engine::HeadsetRuntime::SetControllerVibration(0.0f, 0.0f, ConvertOVRInputSources::Convert(inputSource));
}

} // namespace Verrin::Input
