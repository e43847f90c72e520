/*
 * Ties the listener component's enabled state to the audio system, and forwards the static pause
 * and volume to values that the system holds for all listeners. Paused() and Volume() return
 * references, so the setters assign straight through them.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

AudioListener::AudioListener() {
    static const bool registered = (ComponentTypes::Register<AudioListener>(), true);
    (void)registered;
}

AudioListener::~AudioListener() { Detail::AudioSystem::UnregisterListener(*this); }

bool AudioListener::pause() noexcept { return Detail::AudioSystem::Paused(); }
void AudioListener::SetPause(bool paused) noexcept { Detail::AudioSystem::Paused() = paused; }
float AudioListener::volume() noexcept { return Detail::AudioSystem::Volume(); }
void AudioListener::SetVolume(float value) noexcept {
    // A NaN or infinite volume leaves the old one in place; 1.7 becomes 1.
    if (std::isfinite(value)) Detail::AudioSystem::Volume() = Mathf::Clamp01(value);
}

AudioListener* AudioListener::active() noexcept { return Detail::AudioSystem::ActiveListener(); }

void AudioListener::OnComponentEnable() { Detail::AudioSystem::RegisterListener(*this); }
void AudioListener::OnComponentDisable() { Detail::AudioSystem::UnregisterListener(*this); }

} // namespace Engine
