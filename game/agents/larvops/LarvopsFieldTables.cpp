/*
 * Describes the Larvops's components to the field table system by pairing stored names with the
 * C++ members or accessors that hold the values. A single entry function registers the AI tables
 * and the task types first, then hands over one keyed block of builder chains. Values worked out
 * at run time, such as the next attack time or the hover's total force, have no row. The compiler
 * checks the member pointers but not the quoted names, so a member renamed in C++ must keep its
 * quoted name for stored scenes to match.
 */
#include "game/agents/larvops/LarvopsFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/larvops/LarvopsBehavior.h"
#include "game/agents/larvops/LarvopsGaze.h"
#include "game/agents/larvops/LarvopsHover.h"
#include "game/agents/larvops/LarvopsMover.h"
#include "game/agents/larvops/LarvopsProjectile.h"
#include "game/agents/larvops/LarvopsReactionPartsInstaller.h"
#include "game/agents/larvops/LarvopsReactionSystem.h"
#include "game/agents/larvops/LarvopsTasks.h"
#include "packages/ai/FieldTables.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::Larvops {

void RegisterLarvopsFieldTables() {
    // The behaviour's chain below builds on AgentBehavior from the AI package, so that package's
    // tables are registered ahead of it.
    AI::RegisterAIFieldTables();
    // This call stands outside the keyed block, so it runs each time the function is called and
    // does not rely on the key below.
    RegisterLarvopsTaskTypes();
    // The lambda captures nothing, so it depends on no local state whenever it is run. The key
    // covers the whole block: a chain added inside shares it and needs no key of its own.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Larvops", [] {
        using Engine::FieldTableBuilder;
        using B = LarvopsBehavior;
        // The base entry ties in AgentBehavior, which has its own data; the rows here cover just
        // what LarvopsBehavior adds. A new editor field needs a row here and a line in CopyFields,
        // or copies fall back to its default.
        FieldTableBuilder<B>("Verrin.WildWeave.Agents.Larvops.LarvopsBehavior", "Verrin.WildWeave")
            .Base<AI::Behavior::AgentBehavior>()
            .Implements<AI::Interfaces::IAttackingBehavior>()
            .Implements<AI::Interfaces::IProjectileAttackBehavior>()
            .Field("_projectileSpawn", &B::_projectileSpawn)
            .Field("_projectileChargeEffect", &B::_projectileChargeEffect)
            .Field("_collidersToIgnore", &B::_collidersToIgnore)
            .Field("_attackCooldown", &B::_attackCooldown)
            .Field("_hoverHeightFromFloorRange", &B::_hoverHeightFromFloorRange)
            .Register();
        using P = ConstanceForceHover;
        // A hover point is a plain struct, not a component, yet it gets its own chain under its
        // own name. The spelling of the class and field names is part of the stored data.
        FieldTableBuilder<P>("Verrin.WildWeave.Agents.Larvops.ConstanceForceHover", "Verrin.WildWeave")
            .Field("_ConstantForce", &P::_ConstantForce)
            .Field("_Weight", &P::_Weight)
            .Register();
        using H = LarvopsHover;
        // The hover points are held by value, so their list needs a codec built from the struct
        // type P. The total force has no row because Start sums it from the constant forces.
        FieldTableBuilder<H>("Verrin.WildWeave.Agents.Larvops.LarvopsHover", "Verrin.WildWeave")
            .Implements<IHover>()
            .Field("_constanceForceHovers", &H::_constanceForceHovers, Engine::Codecs::List(Engine::Codecs::Struct<P>()))
            .Field("_forwardMultiplier", &H::_forwardMultiplier)
            .Field("_forwardCurve", &H::_forwardCurve)
            .Field("_dotRange", &H::_dotRange)
            .Field("_weightRange", &H::_weightRange)
            .Field("_lerpSpeed", &H::_lerpSpeed)
            .Register();
        using M = LarvopsMover;
        // The three gains are objects rather than plain floats, so their rows go through a getter
        // and setter for the base value. The force mode is matched by name, so reordering the C++
        // enum does not disturb stored data, while a mode missing from the list has no stored
        // name. The rigid body has no row because Awake looks it up.
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.Larvops.LarvopsMover", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IMotion>()
            .Field("_contextSteering", &M::_contextSteering)
            .Field("_lerpSpeed", &M::_lerpSpeed)
            .Field("_larvopsHover", &M::_larvopsHover)
            .Field("_maxMagnitude", &M::_maxMagnitude)
            .Field("Kp", &M::KpBase, &M::SetKpBase)
            .Field("Ki", &M::KiBase, &M::SetKiBase)
            .Field("Kd", &M::KdBase, &M::SetKdBase)
            .Field("_forceMode", &M::_forceMode,
                   Engine::Codecs::Enum<Engine::ForceMode>({{"Force", Engine::ForceMode::Force},
                                                            {"Impulse", Engine::ForceMode::Impulse},
                                                            {"VelocityChange", Engine::ForceMode::VelocityChange},
                                                            {"Acceleration", Engine::ForceMode::Acceleration}}))
            .Register();
        using G = LarvopsGaze;
        // The current gaze target is set by calls while running and has no row; the default eye
        // target is the one stored target.
        FieldTableBuilder<G>("Verrin.WildWeave.Agents.Larvops.LarvopsGaze", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IGaze>()
            .Field("_rigidbody", &G::_rigidbody)
            .Field("_rotationOffset", &G::_rotationOffset)
            .Field("_frequency", &G::_frequency)
            .Field("_damping", &G::_damping)
            .Field("_eyes", &G::_eyes)
            .Field("_defaultEyeTarget", &G::_defaultEyeTarget)
            .Register();
        using J = LarvopsProjectile;
        FieldTableBuilder<J>("Verrin.WildWeave.Agents.Larvops.LarvopsProjectile", "Verrin.WildWeave")
            .Field("_damage", &J::_damage)
            .Field("_lifetimeAfterHit", &J::_lifetimeAfterHit)
            .Field("_hitPrefab", &J::_hitPrefab)
            .Field("_hitAudio", &J::_hitAudio)
            .Field("_castAudio", &J::_castAudio)
            .Field("_fadeLight", &J::_fadeLight)
            .Field("_lightFadeInDuration", &J::_lightFadeInDuration)
            .Field("_lightFadeOutDuration", &J::_lightFadeOutDuration)
            .Field("_particleSystemToStop", &J::_particleSystemToStop)
            .Field("_layersToIgnore", &J::_layersToIgnore)
            .Register();
        using R = LarvopsReactionSystem;
        // Both interfaces are declared because the system is a behaviour as well as a reaction
        // system.
        FieldTableBuilder<R>("Verrin.WildWeave.Agents.Larvops.LarvopsReactionSystem", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IBehavior>()
            .Implements<AI::Interfaces::IReactionSystem>()
            .Field("_spotsUser", &R::_spotsUser)
            .Field("_spotsUserAnimation", &R::_spotsUserAnimation)
            .Field("_spotsUserMumbling", &R::_spotsUserMumbling)
            .Field("_damagedSettings", &R::_damagedSettings)
            .Field("_damagedAudio", &R::_damagedAudio)
            .Field("_damagedAnimation", &R::_damagedAnimation)
            .Field("_deathSettings", &R::_deathSettings)
            .Field("_deathTrailEffect", &R::_deathTrailEffect)
            .Field("_deathAnimation", &R::_deathAnimation)
            .Field("_damageRequiredForReaction", &R::_damageRequiredForReaction)
            .Field("_shouldPlayDamagedReactionAnimation", &R::_shouldPlayDamagedReactionAnimation)
            .Field("_shouldDamageInterruptAttack", &R::_shouldDamageInterruptAttack)
            .Register();
        using I = LarvopsReactionPartsInstaller;
        FieldTableBuilder<I>("Verrin.WildWeave.Agents.Larvops.LarvopsReactionPartsInstaller", "Verrin.WildWeave")
            .Field("_animationPlayer", &I::_animationPlayer)
            .Field("_eyesAnimator", &I::_eyesAnimator)
            .Field("_combinedMaterials", &I::_combinedMaterials)
            .Field("_collisionEnter", &I::_collisionEnter)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::Larvops
