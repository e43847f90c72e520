#pragma once
// The haptic-action data assets as the data-asset loader reads them: "HapticActionSO",
// "HapticActionVelocityHitSO" and "HapticActionAudioClipSO", each with the asset's own field names
// ("_duration", "_amplitudeCurve", ...; fields left out keep their defaults). "_audioClipSamples" is
// the key of a loaded AudioClipSamplesSO, which the same loader reads as "AudioClipSamplesSO".
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::Input {

void AddHapticActionAssetTypes(Common::DataAssetLoader& loader);

} // namespace Verrin::Input
