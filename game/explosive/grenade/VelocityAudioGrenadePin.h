#pragma once
// The sliding sound of a grenade pin, every frame until the pin is out (then it stops):
//   Velocity: while the pin moves, the source plays at 150 x the distance moved this frame (0..1) and
//             pauses when it stands still;
//   Distance: while the pin is out of its rest, the source plays at 10 x the pull offset (0..1) and
//             stops once it is back.
// Main thread only.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "game/explosive/grenade/GrenadePin.h"

namespace WildWeave {

enum class TypeOfAudioMovement : int32_t { Velocity = 0, Distance = 1 };

class VelocityAudioGrenadePin : public Engine::SceneComponent {
public:
    static constexpr float VelocityVolumeScale = 150.0f;
    static constexpr float DistanceVolumeScale = 10.0f;

    VelocityAudioGrenadePin();
    static void CopyFields(const VelocityAudioGrenadePin& from, VelocityAudioGrenadePin& to) {
        to._audioMovement = from._audioMovement;
    }

    // Editor data.
    TypeOfAudioMovement _audioMovement = TypeOfAudioMovement::Velocity;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<GrenadePin> _pin;
    float _lastPinPos = 0.0f;
};

} // namespace WildWeave
