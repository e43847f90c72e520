/*
 * Binds the stored field names of the body components to their C++ members, so that scene data can
 * be read into them. All tables are built in one registration step under a single key. The strings
 * are the contract with stored data: a member can be renamed freely if its string stays, but
 * changing a string cuts the link to data saved under it. Members that the components work out at
 * run time have no entry.
 */
#include "game/agents/body/BodyFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/body/BodyMovers.h"
#include "packages/ai/RotateTowardsTarget.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents {

namespace {
// Adds the fields that both noise components share and leaves the builder open: the caller appends
// its own field and must call Register itself.
template <class T>
void NoiseFields(Engine::FieldTableBuilder<T>& table) {
    table.Field("GlobalMultiplier", &T::GlobalMultiplier)
        .Field("_xSettings", &T::_xSettings, Engine::Codecs::Struct<PerlinNoiseSettings>())
        .Field("_ySettings", &T::_ySettings, Engine::Codecs::Struct<PerlinNoiseSettings>())
        .Field("_zSettings", &T::_zSettings, Engine::Codecs::Struct<PerlinNoiseSettings>())
        .Field("_cullIfOutOfView", &T::_cullIfOutOfView);
}
} // namespace

void RegisterBodyFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Body", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<AI::RotateTowardsTarget>("Verrin.AI.RotateTowardsTarget", "Verrin.AI")
            .Field("_maxDelta", &AI::RotateTowardsTarget::_maxDelta)
            .Field("_ignoreYAxis", &AI::RotateTowardsTarget::_ignoreYAxis)
            .Register();
        using M = MoveArticulationBody;
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.MoveArticulationBody", "Verrin.WildWeave")
            .Field("_velocityLimit", &M::_velocityLimit)
            .Field("_angularVelocityLimit", &M::_angularVelocityLimit)
            .Field("_maxDistanceDelta", &M::_maxDistanceDelta)
            .Field("_rotationOffset", &M::_rotationOffset)
            .Field("_lookArticulation", &M::_lookArticulation)
            .Register();
        FieldTableBuilder<PerlinNoiseSettings>("Verrin.WildWeave.Agents.PerlinNoiseSettings", "Verrin.WildWeave")
            .Field("PerlinTimeFactor", &PerlinNoiseSettings::PerlinTimeFactor)
            .Field("FinalMultiplier", &PerlinNoiseSettings::FinalMultiplier)
            .Register();
        // The builder is a named variable here because NoiseFields takes it by non-const
        // reference, which a temporary can't bind to.
        FieldTableBuilder<PerlinNoisePosition> position("Verrin.WildWeave.Agents.PerlinNoisePosition", "Verrin.WildWeave");
        NoiseFields(position);
        position.Field("_useLocalPosition", &PerlinNoisePosition::_useLocalPosition).Register();
        FieldTableBuilder<PerlinNoiseRotation> rotation("Verrin.WildWeave.Agents.PerlinNoiseRotation", "Verrin.WildWeave");
        NoiseFields(rotation);
        rotation.Field("_useLocalRotation", &PerlinNoiseRotation::_useLocalRotation).Register();
        // The start mass is left out since Start reads it from the rigid body.
        FieldTableBuilder<MassNoise>("Verrin.WildWeave.Agents.MassNoise", "Verrin.WildWeave")
            .Field("_noiseRange", &MassNoise::_noiseRange)
            .Field("_perlinScale", &MassNoise::_perlinScale)
            .Register();
        // This stored name has no Agents part although the class lives in that namespace; the
        // string identifies the type, not the C++ name.
        FieldTableBuilder<SetCenterOfMass>("Verrin.WildWeave.SetCenterOfMass", "Verrin.WildWeave")
            .Field("_centerOfMass", &SetCenterOfMass::_centerOfMass)
            .Register();
        // Each multiplier is listed under two names with the same member pointer, so a value
        // stored under either name reaches it.
        FieldTableBuilder<Pushable>("Verrin.WildWeave.Agents.Pushable", "Verrin.WildWeave")
            .Field("_forceMultiplierWhenUsingMass", &Pushable::_forceMultiplierWhenUsingMass)
            .Field("_forceWithMassMultiplier", &Pushable::_forceMultiplierWhenUsingMass)
            .Field("_forceMultiplierWhenIgnoringMass", &Pushable::_forceMultiplierWhenIgnoringMass)
            .Field("_forceWithIgnoreMassMultiplier", &Pushable::_forceMultiplierWhenIgnoringMass)
            .Register();
        // There are no fields to bind, but the type still needs its name registered.
        FieldTableBuilder<PhysicalFlightMover>("Verrin.WildWeave.Agents.PhysicalFlightMover", "Verrin.WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::Agents
