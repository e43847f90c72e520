/*
 * Turns the movement of a grenade pin into the volume and play state of an audio source on the
 * same object. Awake looks both up, and Update polls the pin's position, so nothing has to notify
 * it. A pulled pin takes precedence over both modes.
 */
#include "game/explosive/grenade/VelocityAudioGrenadePin.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

namespace {
void RegisterVelocityAudioGrenadePinCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<VelocityAudioGrenadePin>(
                                        &VelocityAudioGrenadePin::CopyFields),
                                    true);
    (void)registered;
}

void PlayAt(Engine::AudioSource& source, float volume) {
    // Checked first so that a continuing slide changes the volume without calling Play again.
    if (!source.isPlaying()) source.Play();
    source.SetVolume(std::clamp(volume, 0.0f, 1.0f));
}
} // namespace

VelocityAudioGrenadePin::VelocityAudioGrenadePin() { RegisterVelocityAudioGrenadePinCopy(); }

void VelocityAudioGrenadePin::Awake() {
    Engine::SceneObject& object = sceneObject();
    _source = object.GetComponent<Engine::AudioSource>();
    _rigidbody = object.GetComponent<Engine::RigidBody>();
    _pin = object.GetComponent<GrenadePin>();
}

void VelocityAudioGrenadePin::Update() {
    Engine::AudioSource* source = _source.Get();
    const GrenadePin* pin = _pin.Get();
    if (source == nullptr || pin == nullptr) return;
    if (pin->HasBeenPulled()) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    const float position = pin->PinPosition();
    if (_audioMovement == TypeOfAudioMovement::Velocity) {
        const float moved = position - _lastPinPos;
        // The last position starts at 0, so a pin that first reads anything else counts as moved.
        // A step of 0.004 gives volume 0.6; from about 0.0067 on it is full.
        if (moved != 0.0f) {
            PlayAt(*source, VelocityVolumeScale * std::fabs(moved));
            _lastPinPos = position;
        } else if (source->isPlaying()) {
            source->Pause();
        }
        return;
    }
    // Pulled out means a negative position, hence the minus sign in the volume: -0.03 gives 0.3,
    // and from -0.1 on it is full.
    if (position < 0.0f)
        PlayAt(*source, -DistanceVolumeScale * position);
    else if (source->isPlaying())
        source->Stop();
}

} // namespace WildWeave
