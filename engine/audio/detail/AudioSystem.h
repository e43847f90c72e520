#pragma once
// The audio system: the playing sources, the mixers and the listener state, advanced once per frame by a
// record the system inserts into the frame loop right after the LateUpdate group (and again whenever the
// loop was replaced without it). Main thread only.
#include <vector>

#include "engine/audio/Audio.h"

namespace Engine {

class AudioSource;
class AudioListener;
class AudioMixer;

namespace Detail {

struct AudioSystem {
    static void RegisterSource(AudioSource& source);
    static void UnregisterSource(AudioSource& source);
    static void RegisterListener(AudioListener& listener);
    static void UnregisterListener(AudioListener& listener);
    static AudioListener* ActiveListener() noexcept;
    static void RegisterMixer(AudioMixer& mixer);
    static void UnregisterMixer(AudioMixer& mixer);

    static bool& Paused() noexcept;
    static float& Volume() noexcept;

    static void EnsureFrameRecord();
    // One frame: mixer transitions, then the sources.
    static void Update(float unscaledDeltaTime, float deltaTime);
};

} // namespace Detail

} // namespace Engine
