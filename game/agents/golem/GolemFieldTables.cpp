/*
 * Ties the stored field names of the golem's behaviour, mover and gaze, and of the mover's speed
 * entry per platform, to their members. The tables it builds on are registered first through the
 * AI and sever functions, then its own four follow in one RegisterOnce block. Most fields are
 * bound straight to a member, while a few of the mover's go through a getter and a setter.
 */
#include "game/agents/golem/GolemFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemGaze.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/sever/SeverFieldTables.h"
#include "packages/ai/FieldTables.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemFieldTables() {
    // The behaviour's base table and the hands' type come first.
    AI::RegisterAIFieldTables();
    Sever::RegisterSeverFieldTables();
    // The key guards this block alone; the two calls above run each time this function does.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Golem", [] {
        using Engine::FieldTableBuilder;
        using B = GolemBehavior;
        // These are the same six fields that GolemBehavior::CopyFields carries, so a new editor
        // field has to be added in both places. The flee flag, the coward roll and the attack
        // timer are runtime state and have no entry.
        FieldTableBuilder<B>("Verrin.WildWeave.Agents.Golem.GolemBehavior", "Verrin.WildWeave")
            .Base<AI::Behavior::AgentBehavior>()
            .Implements<AI::Interfaces::IAttackingBehavior>()
            .Implements<AI::Interfaces::IFleeBehavior>()
            .Field("_attackCooldown", &B::_attackCooldown)
            .Field("_bodiesToAttract", &B::_bodiesToAttract)
            .Field("_fingersTips", &B::_fingersTips)
            .Field("_cowardice", &B::_cowardice)
            .Field("_healthThresholdToFlee", &B::_healthThresholdToFlee)
            .Field("_severableHands", &B::_severableHands)
            .Register();
        using P = PlatformSpecificSpeedMultiplier;
        // The mover below holds a list of these, so the struct gets a table of its own.
        FieldTableBuilder<P>("Verrin.WildWeave.Agents.Golem.PlatformSpecificSpeedMultiplier", "Verrin.WildWeave")
            .Field("MaxSpeedMultiplier", &P::MaxSpeedMultiplier)
            .Field("PlatformMask", &P::PlatformMask)
            .Register();
        using M = GolemMover;
        // Where a getter and a setter are given, a loaded value passes through the setter instead
        // of being written to the member. The stored name can differ from the method: _maxSpeed
        // maps to the base speed, which is held apart from the platform multipliers listed next.
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.Golem.GolemMover", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IMotion>()
            .Field("_maxSpeed", &M::MaxSpeedBase, &M::SetMaxSpeedBase)
            .Field("_platformSpeedMultipliers", &M::_platformSpeedMultipliers, Engine::Codecs::List(Engine::Codecs::Struct<P>()))
            .Field("_wheel", &M::_wheel)
            .Field("_upperBody", &M::_upperBody)
            .Field("_slowDownDistance", &M::SlowDownDistance, &M::SetSlowDownDistance)
            .Field("_sidewaysForce", &M::_sidewaysForce)
            .Field("_contextSteering", &M::_contextSteering)
            .Field("_lerpSpeed", &M::_lerpSpeed)
            .Field("_maxVelLerpSpeed", &M::MaxVelLerpSpeed, &M::SetMaxVelLerpSpeed)
            .Field("_distanceToFinish", &M::DistanceToFinish, &M::SetDistanceToFinish)
            .Field("_stuckCheckInterval", &M::_stuckCheckInterval)
            .Field("_stuckDistanceThreshold", &M::_stuckDistanceThreshold)
            .Field("_stuckCurrentSpeedThreshold", &M::_stuckCurrentSpeedThreshold)
            .Register();
        using G = GolemGaze;
        // The fields match those in GolemGaze::CopyFields. The current gaze target is not among
        // them, so it is neither stored nor copied.
        FieldTableBuilder<G>("Verrin.WildWeave.Agents.Golem.GolemGaze", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IGaze>()
            .Field("_articulationBody", &G::_articulationBody)
            .Field("_rotationOffset", &G::_rotationOffset)
            .Field("_frequency", &G::_frequency)
            .Field("_damping", &G::_damping)
            .Field("_head", &G::_head)
            .Field("_headFrequency", &G::_headFrequency)
            .Field("_headDamping", &G::_headDamping)
            .Field("_fLook", &G::_fLook)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::Golem
