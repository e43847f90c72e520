#pragma once
// What the visiting giant does. The raiser chooses the target; the skull reacts to the eating and the
// gift, the giant's face to a hit, editor-configured reactions to the rest.
#include "engine/math/Vector3.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

// The giant swallowed an object.
struct GoliathAteSomethingEvent {
    ::Verrin::Entities::Entity EntityEaten;
    // Where the swallowing is heard.
    Engine::Vector3 AudioPosition;

    GoliathAteSomethingEvent() = default;
    GoliathAteSomethingEvent(::Verrin::Entities::Entity entityEaten, Engine::Vector3 audioPosition)
        : EntityEaten(entityEaten), AudioPosition(audioPosition) {}
};

// The giant was hit in the face; HitEyes when in the eyes.
struct GoliathHitBlendshapeEvent {
    bool HitEyes = false;
};

// The giant left a gift behind.
struct GoliathLeftGiftEvent {
    ::Verrin::Entities::Entity GiftEntity;
};

struct GoliathEnteredEvent {};
struct GoliathBlowAirEvent {};
struct GoliathEarHitEvent {};
struct GoliathInhaleEvent {};
struct GoliathLoudNoiseHitEvent {};
struct GoliathSneezeEvent {};
struct GoliathSuckedInObjectEvent {};
// Nothing raises these by name; editor data names them by type.
struct GoliathFingersHitEvent {};
struct GoliathGenericHitEvent {};

} // namespace WildWeave
