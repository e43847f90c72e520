/*
 * Turns one break into a sound, an effect and moving pieces, keeping no state between calls. Play
 * and Launch don't depend on each other; Play asks CenterOfMass where to put the effect, and
 * BreakableObject uses the same function to choose the centre that Launch pushes from.
 */
#include "game/courtyard/breakables/BreakEffects.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave::BreakEffects {

using Verrin::Entities::Entity;

Engine::Vector3 CenterOfMass(Entity entity, Engine::Vector3 fallback) {
    Engine::Vector3 centre;
    if (!entity.IsNull() && entity.TryGetCenterOfMass(centre)) return centre;
    return fallback;
}

void Play(Entity entity, Engine::Vector3 position, Verrin::Audio::AudioAsset* sound, const Verrin::Common::Prefab& effect,
          float effectLifetime) {
    if (sound != nullptr) ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(position).SpawnedBy(entity);
    if (effect) {
        const Entity spawned = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect)
                                   .WithPosition(CenterOfMass(entity, position))
                                   .SpawnedBy(entity);
        if (!spawned.IsNull()) spawned.DelayedDestroy(effectLifetime, true);
    }
}

void Launch(Engine::RigidBody& piece, Engine::Vector3 centre, Engine::Vector3 wholeVelocity,
            const Verrin::Common::Range& multiplier, float spin) {
    piece.SetAngularVelocity(Engine::Random::insideUnitSphere() * spin);
    // The offset is not normalised, so pieces farther from the centre fly faster. A piece at (1,
    // 0, 0) from the centre of a whole moving at (0, 0, 2) gets (1, 0, 2), and a draw of 3 makes
    // that (3, 0, 6).
    const Engine::Vector3 away = piece.transform().position() - centre + wholeVelocity;
    piece.SetVelocity(away * Verrin::Common::GetRandom(multiplier));
}

} // namespace WildWeave::BreakEffects
