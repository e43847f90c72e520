#pragma once
// What breaking sounds and looks like, shared by the breakable and the fracturable object: the sound
// as a new sound entity at `position` and the effect as a new entity at the centre of mass of
// `entity` (its object's position without one), both spawned by `entity`; the effect is destroyed
// after `effectLifetime` seconds of real time. Either may be unset. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave::BreakEffects {

void Play(Verrin::Entities::Entity entity, Engine::Vector3 position, Verrin::Audio::AudioAsset* sound,
          const Verrin::Common::Prefab& effect, float effectLifetime);

// The entity's centre of mass, else `fallback`.
Engine::Vector3 CenterOfMass(Verrin::Entities::Entity entity, Engine::Vector3 fallback);

// The spin and launch of one piece with a rigid body: angular velocity a random point in the unit
// sphere times `spin`, linear velocity (piece position - centre + wholeVelocity) times a draw from
// `multiplier`.
void Launch(Engine::RigidBody& piece, Engine::Vector3 centre, Engine::Vector3 wholeVelocity,
            const Verrin::Common::Range& multiplier, float spin);

} // namespace WildWeave::BreakEffects
