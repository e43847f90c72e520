/*
 * Applies one configured volume multiplier at Start if the current platform is in the mask. The
 * value it sets is process-wide and also scales the samples that SpeechMicInput converts to PCM,
 * so of several matching components the last to start wins.
 */
#include "game/speech/PlatformMicVolumeMultiplier.h"

#include "engine/scene/ComponentTypes.h"
#include "game/speech/MicInput.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Speech {

PlatformMicVolumeMultiplier::PlatformMicVolumeMultiplier() {
    static const bool registered =
        (Engine::ComponentTypes::Register<PlatformMicVolumeMultiplier>(&PlatformMicVolumeMultiplier::CopyFields), true);
    (void)registered;
}

void PlatformMicVolumeMultiplier::CopyFields(const PlatformMicVolumeMultiplier& from, PlatformMicVolumeMultiplier& to) {
    to._platformMask = from._platformMask;
    to._volumeMultiplier = from._volumeMultiplier;
}

void PlatformMicVolumeMultiplier::Start() {
    if (_platformMask.Includes(PlatformSpecificObject::CurrentPlatform())) MicInput::SetMicVolumeMultiplier(_volumeMultiplier);
}

} // namespace Verrin::WildWeave::Speech
