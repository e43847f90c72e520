#pragma once
// Raised on a listening entity that a sound reached, from the entity that made it: how far away it was,
// the emitted loudness, range and directionality, and the unit vector from the sound to the listener.
#include "engine/math/Vector3.h"

namespace Verrin::AI {

struct EntityHeardSoundEvent {
    float Distance = 0.0f;
    float Loudness = 0.0f;
    float Range = 0.0f;
    Engine::Vector3 SoundToListenerDirection = Engine::Vector3::zero();
    Engine::Vector3 SoundDirection = Engine::Vector3::zero();
    float Directionality = 0.0f;

    EntityHeardSoundEvent() = default;
    EntityHeardSoundEvent(float distance, float loudness, float range, Engine::Vector3 soundToListenerDirection,
                          Engine::Vector3 soundDirection, float directionality)
        : Distance(distance), Loudness(loudness), Range(range), SoundToListenerDirection(soundToListenerDirection),
          SoundDirection(soundDirection), Directionality(directionality) {}
};

} // namespace Verrin::AI
