#pragma once
// The telekinesis hum's fader: HigherSound starts the source and fades it up to full at 0.75 volume per
// second, LowerSound fades it down and stops it at silence. A new fade stops the running one. The fades
// run on the shared routine host, each frame by the engine's frame time, and end by themselves when the
// source is destroyed. Main thread only.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"

namespace WildWeave {

class TelekinesisSoundObject {
public:
    static constexpr float FadeSpeed = 0.75f;

    void HigherSound(Engine::AudioSource* source);
    void LowerSound(Engine::AudioSource* source);

    // The running fade, or none.
    Engine::RoutineHandle FadeRoutine;

private:
    void StopFade();
};

} // namespace WildWeave
