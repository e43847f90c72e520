#pragma once
// Raised on an entity that made a sound, for the creatures' hearing: how loud, how far it carries, and
// how much of it goes one way.
#include "engine/math/Vector3.h"

namespace Verrin::AI {

struct EntityEmittedSoundEvent {
    float Loudness = 0.0f;
    float Range = 0.0f;
    float Directionality = 0.0f;
    Engine::Vector3 Direction = Engine::Vector3::zero();

    EntityEmittedSoundEvent() = default;
    EntityEmittedSoundEvent(float loudness, float range) : Loudness(loudness), Range(range) {}
    EntityEmittedSoundEvent(float loudness, float range, float directionality, Engine::Vector3 direction)
        : Loudness(loudness), Range(range), Directionality(directionality), Direction(direction) {}
};

} // namespace Verrin::AI
