#pragma once
// Where sound is heard from. The listener's pause and volume are global: pausing holds every source
// that does not ignore the listener's pause (its position stays where it is, its state does not change)
// until the pause ends. Distances for the roll-off are measured from the first enabled listener.
#include "engine/scene/Behaviour.h"

namespace Engine {

class AudioListener final : public Behaviour {
public:
    AudioListener();
    AudioListener(const AudioListener&) = default;
    ~AudioListener() override;

    static bool pause() noexcept;
    static void SetPause(bool paused) noexcept;
    // The master volume, clamped to 0..1.
    static float volume() noexcept;
    static void SetVolume(float value) noexcept;

    // The first enabled listener on an active object, or null.
    static AudioListener* active() noexcept;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

} // namespace Engine
