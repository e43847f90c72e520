#pragma once
// Pitch of emitted sounds, for the whole run from load time: a change of a pitch concept's multiplier is
// copied to the owner's PitchMultiplierComponent (During -99, consumed); a sound entity spawned by a
// source plays at its own pitch x the source's pitch multiplier x clamp(2 - size, 0.5, 2), size being the
// source's size concept multiplier, so bigger things sound lower (After band, order -100). Main thread only.
// Only sounds spawned by an entity are pitched; a sound without a source keeps its pitch.
#include "game/concepts/ConceptComponents.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class PitchMultiplierHandler {
public:
    using MultiplierChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
    PitchMultiplierHandler() = delete;

    // Load time: both listeners (once; never removed).
    static void OnInitialize();
    static void OnMultiplierChanged(MultiplierChangedEvent& changed, Verrin::Entities::Entity conceptEntity);
    static void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent& spawned, Verrin::Entities::Entity audioEntity,
                          Verrin::Entities::Entity source);
    // The factor a source's size gives its sounds.
    static float SizeFactor(float sizeMultiplier) noexcept;
};

} // namespace WildWeave
