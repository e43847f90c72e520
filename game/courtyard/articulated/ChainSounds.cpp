/*
 * Update turns the body's speed into play, volume and stop calls on the audio source, and _timer
 * adds up the slow time since the last fast frame.
 */
#include "game/courtyard/articulated/ChainSounds.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

ChainSounds::ChainSounds() {
    static const bool registered = (Engine::ComponentTypes::Register<ChainSounds>(), true);
    (void)registered;
}

void ChainSounds::Update() {
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr) return;
    Engine::AudioSource* source = _audioSource.Get();
    const float speed = body->velocity().magnitude();
    if (speed >= 0.1f) {
        if (source != nullptr) {
            if (!source->isPlaying()) source->Play();
            source->SetVolume(std::min(speed, 1.0f));
        }
        _timer = 0.0f;
    } else {
        // The timer is tested before this frame's time is added, so the stop comes one frame after
        // it reaches a second.
        if (source != nullptr && source->isPlaying() && _timer >= 1.0f) source->Stop();
        _timer += Engine::Time::deltaTime();
    }
}

} // namespace WildWeave
