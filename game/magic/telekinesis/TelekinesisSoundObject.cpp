/*
 * Ramps an audio source's volume with two coroutines, tracking the current one in FadeRoutine.
 * Both public methods cancel it before starting another, so a reversal continues from the volume
 * already reached.
 */
#include "game/magic/telekinesis/TelekinesisSoundObject.h"

#include "engine/scene/Time.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace WildWeave {

namespace {

Engine::Routine FadeUp(Engine::Handle<Engine::AudioSource> source) {
    // The handle is resolved again after each yield, because the source may be destroyed between
    // frames.
    while (Engine::AudioSource* s = source.Get()) {
        if (s->volume() < 0.0f || s->volume() >= 1.0f) break;
        // At 60 frames per second a step is 0.75 / 60 = 0.0125, about 80 frames from silence to
        // full.
        s->SetVolume(s->volume() + TelekinesisSoundObject::FadeSpeed * Engine::Time::deltaTime());
        co_yield nullptr;
    }
}

Engine::Routine FadeDown(Engine::Handle<Engine::AudioSource> source) {
    while (Engine::AudioSource* s = source.Get()) {
        // A volume above 1 is stopped at once, not faded.
        if (s->volume() <= 0.0f || s->volume() > 1.0f) {
            s->Stop();
            break;
        }
        s->SetVolume(s->volume() - TelekinesisSoundObject::FadeSpeed * Engine::Time::deltaTime());
        co_yield nullptr;
    }
}

} // namespace

void TelekinesisSoundObject::StopFade() {
    if (FadeRoutine) Verrin::Common::CoroutineStarter::Stop(FadeRoutine);
    FadeRoutine = {};
}

void TelekinesisSoundObject::HigherSound(Engine::AudioSource* source) {
    if (source == nullptr) return;
    // A source still fading down keeps its playback position.
    if (!source->isPlaying()) source->Play();
    StopFade();
    FadeRoutine = Verrin::Common::CoroutineStarter::Start(FadeUp(Engine::Handle<Engine::AudioSource>(source)));
}

void TelekinesisSoundObject::LowerSound(Engine::AudioSource* source) {
    if (source == nullptr) return;
    StopFade();
    FadeRoutine = Verrin::Common::CoroutineStarter::Start(FadeDown(Engine::Handle<Engine::AudioSource>(source)));
}

} // namespace WildWeave
