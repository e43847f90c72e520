#pragma once
// Sets the microphone's volume multiplier (MicInput::MicVolumeMultiplier) when it starts, on the
// platforms of its mask only; elsewhere it leaves the multiplier alone. A new mask excludes nothing, so
// it applies everywhere. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Speech {

class PlatformMicVolumeMultiplier : public Engine::SceneComponent {
public:
    PlatformMicVolumeMultiplier();
    static void CopyFields(const PlatformMicVolumeMultiplier& from, PlatformMicVolumeMultiplier& to);

    // Editor data.
    void SetPlatformMask(PlatformMask mask) noexcept { _platformMask = mask; }
    void SetVolumeMultiplier(float value) noexcept { _volumeMultiplier = value; }
    float VolumeMultiplier() const noexcept { return _volumeMultiplier; }

    void Start() override;

private:
    PlatformMask _platformMask;
    float _volumeMultiplier = 0.5f;
};

} // namespace Verrin::WildWeave::Speech
