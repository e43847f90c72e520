/*
 * Describes the vessel's parts to the engine's field tables, pairing each stored string with a C++
 * member so that scene data can be read into it. A single function registers everything, with the
 * AI package's tables first and the vessel's own inside a once-only block. The strings are the
 * contract with saved data: a member may be renamed in C++, but a changed string no longer matches
 * what was stored.
 */
#include "game/agents/vessel/VesselFieldTables.h"

#include "engine/behaviour/TaskTypes.h"
#include "engine/scene/data/FieldTable.h"
#include "game/agents/vessel/ObserverVesselAttack.h"
#include "game/agents/vessel/ObserverVesselBehavior.h"
#include "game/agents/vessel/ObserverVesselDeath.h"
#include "game/agents/vessel/ObserverVesselMover.h"
#include "game/agents/vessel/ObserverVesselReactionSystem.h"
#include "game/agents/vessel/VesselInstallers.h"
#include "packages/ai/FieldTables.h"
#include "packages/ai/tasks/AgentTasks.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::Vessel {

void RegisterVesselFieldTables() {
    // The behaviour's base table comes first.
    AI::RegisterAIFieldTables();
    // Later calls arrive with the same key, so the tables in the block are built a single time.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Vessel", [] {
        using Engine::FieldTableBuilder;
        using M = ObserverVesselMover;
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.Vessel.ObserverVesselMover", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IMotion>()
            .Field("_offsetFromUser", &M::_offsetFromUser)
            .Field("_fallbackOffsetFromUser", &M::_fallbackOffsetFromUser)
            .Field("_offsetFromFloor", &M::_offsetFromFloor)
            .Field("_angleOfTeleportBehindUser", &M::_angleOfTeleportBehindUser)
            .Field("_maxRetries", &M::_maxRetries)
            .Field("_maxFrontRetries", &M::_maxFrontRetries)
            .Field("_moveContainer", &M::_moveContainer)
            .Register();
        using B = ObserverVesselBehavior;
        // Names its C++ base, so the fields of AgentBehavior are left to that class's table and
        // only the cooldown is listed here.
        FieldTableBuilder<B>("Verrin.WildWeave.Agents.Vessel.ObserverVesselBehavior", "Verrin.WildWeave")
            .Base<AI::Behavior::AgentBehavior>()
            .Implements<AI::Interfaces::IAttackingBehavior>()
            .Field("_attackCooldown", &B::_attackCooldown)
            .Register();
        using D = ObserverVesselDeath;
        // StartDeathEffect is entered by name as well, so its string must stay the same through a
        // rename, just as the field names do.
        FieldTableBuilder<D>("Verrin.WildWeave.Agents.Vessel.ObserverVesselDeath", "Verrin.WildWeave")
            .Field("_deathAudio", &D::_deathAudio)
            .Field("_skinnedMeshRenderer", &D::_skinnedMeshRenderer)
            .Field("_deathEffect", &D::_deathEffect)
            .Field("_interval", &D::_interval)
            .Field("_fadeOutTime", &D::_fadeOutTime)
            .Method("StartDeathEffect", &D::StartDeathEffect)
            .Register();
        using Row = DodgeAndBlockDefence;
        // Rows are stored inside the reaction system's _defences list, not as components of their
        // own, and this table tells the list's codec which fields each one has.
        FieldTableBuilder<Row>("Verrin.WildWeave.Agents.Vessel.DodgeAndBlockDefence", "Verrin.WildWeave")
            .Field("Name", &Row::Name)
            .Field("DistanceFromCenter", &Row::DistanceFromCenter)
            .Field("HeightRatio", &Row::HeightRatio)
            .Field("Magnitude", &Row::Magnitude)
            .Field("Distance", &Row::Distance)
            .Field("Reaction", &Row::Reaction)
            .Field("AnimationSpeed", &Row::AnimationSpeed)
            .Field("TimeToHitRangeForSpeed", &Row::TimeToHitRangeForSpeed)
            .Field("DisableOrbital", &Row::DisableOrbital)
            .Field("DisableOrbitalDelay", &Row::DisableOrbitalDelay)
            .Register();
        using R = ObserverVesselReactionSystem;
        // Lists the same editor data that CopyFields copies; injected references and running state
        // are left out. _defences names its codec explicitly: a list whose elements are read as
        // Row structs.
        FieldTableBuilder<R>("Verrin.WildWeave.Agents.Vessel.ObserverVesselReactionSystem", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IBehavior>()
            .Implements<AI::Interfaces::IReactionSystem>()
            .Field("_userSpotted", &R::_userSpotted)
            .Field("_userSpottedAudio", &R::_userSpottedAudio)
            .Field("_minSequentialDodgeCount", &R::_minSequentialDodgeCount)
            .Field("_maxSequentialDodgeCount", &R::_maxSequentialDodgeCount)
            .Field("_defences", &R::_defences, Engine::Codecs::List(Engine::Codecs::Struct<Row>()))
            .Field("_damagedAudio", &R::_damagedAudio)
            .Field("_dodgeAudio", &R::_dodgeAudio)
            .Field("_teleportReaction", &R::_teleportReaction)
            .Register();
        using P = AnimationPlayerInstaller;
        // The component goes through a getter and a setter instead of a member pointer, so loading
        // it runs SetComponentToInstall.
        FieldTableBuilder<P>("Verrin.WildWeave.Agents.Vessel.AnimationPlayerInstaller", "Verrin.WildWeave")
            .Field("_componentToInstall", &P::ComponentToInstall, &P::SetComponentToInstall)
            .Register();
        using E = AnimationEventManagerInstaller;
        FieldTableBuilder<E>("Verrin.WildWeave.Agents.Vessel.AnimationEventManagerInstaller", "Verrin.WildWeave")
            .Field("_componentToInstall", &E::ComponentToInstall, &E::SetComponentToInstall)
            .Register();
        AI::Tasks::RegisterAgentTaskTypes();
        using A = ObserverVesselAttackNC;
        // Behaviour-tree tasks have their own registry, which takes a stored name, a display name,
        // a category and a callback that lists the fields.
        Engine::BT::TaskTypes::Register<A>("Verrin.WildWeave.Agents.Vessel.ObserverVesselAttackNC", "Observer Vessel Attack",
                                           "[Verrin]/Agents/Observer Vessel ", [](auto& table) {
                                               table.Field("_actionSettings", &A::_actionSettings)
                                                   .Field("_animationSpeed", &A::_animationSpeed);
                                           });
    });
}

} // namespace Verrin::WildWeave::Agents::Vessel
