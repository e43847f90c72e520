#pragma once
// The golem's melee attack. Its three sequences run on the shared host (CoroutineStarter), so they
// outlive the golem's own components being disabled:
//   main      charge sound, the glow tween, then waits W0 + W (wind-up), attack sound, S (strike),
//             F (fade), E (end delay), and finishes with success;
//   wind-up   after W0, for W seconds of physics steps, pulls the arm bodies towards a point 3 m from
//             the eyes, tilted up by TempAnimationUpwardsRatio, ramping from 0; then starts the strike;
//   strike    switches the arms' collision damage on, pulls the arm bodies at the target's centre of
//             mass for S seconds, resets gaze and motion, and fades that pull out over F seconds.
// (W0 = TempAnimationForceAttractionTime.min, W = its max - min, S = ForceAttractionTime.max - min,
// F = ForceAttractionFadeOutTime, E = EndDelay.) Only arm bodies still part of the golem (same root
// entity) are pulled, so a severed hand is left alone. OnEnd, also after an interruption, switches
// the collision damage off again, turns the golem back to the target and restarts the cooldown; an
// interruption stops the sequences first. Without settings it fails at once. The sequences hold the
// action alive while they run.
// Per physics step nothing is allocated. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/agents/golem/attack/GolemAttackScriptableObject.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/damage/UserCollisionDamage.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/actions/IPosition.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemAttack : public AI::Actions::BaseAction,
                    public AI::Actions::Navigation::Interfaces::IPosition<Verrin::Entities::Entity>,
                    public std::enable_shared_from_this<GolemAttack> {
public:
    // The glow's colours (HDR).
    static constexpr Engine::Color WindUpGlow{2.9960785f, 0.76862746f, 0.8156863f, 4.0f};
    static constexpr Engine::Color StrikeGlow{5.656854f, 0.0f, 0.0f, 5.656854f};
    static constexpr float GlowHold = 0.25f;
    static constexpr float GlowReturn = 1.25f;
    // How far ahead of the eyes the wind-up aims.
    static constexpr float WindUpReach = 3.0f;

    Verrin::Entities::Entity Target() const override { return _target; }
    void SetTarget(Verrin::Entities::Entity target) override { _target = target; }

    std::vector<Engine::Handle<Engine::ArticulationBody>> BodiesToAttract;
    // Carried for the graph; the attack does not read them.
    std::vector<Engine::Handle<Engine::Transform>> Fingertips;
    Engine::Handle<GolemAttackScriptableObject> settings;

    // Perception, gaze, motion and the attack gate are required; the golem's entity, its combined
    // material and its arms' collision damages are taken when bound.
    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnEnd() override;
    void OnInterruption() override;

    bool StrikeStarted() const noexcept { return _strikeStarted; }

private:
    void ConstructDamages(std::vector<std::shared_ptr<Damage::UserCollisionDamage>> damages);
    Engine::Routine MainSequence(std::shared_ptr<GolemAttack> self);
    Engine::Routine WindUpSequence(std::shared_ptr<GolemAttack> self);
    Engine::Routine AttractionSequence(std::shared_ptr<GolemAttack> self);
    void StartGlow(float windUp, float strike);
    // Pulls every arm body still part of the golem towards `point` with `force`.
    void PullArms(Engine::Vector3 point, float force);
    void SetCollisionDamage(bool on);
    Engine::Transform* TargetTransform() const;

    Verrin::Entities::Entity _target;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
    Verrin::Entities::Entity _thisEntity;
    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    std::vector<Engine::Handle<Damage::UserCollisionDamage>> _userCollisionDamages;

    Engine::RoutineHandle _mainRoutine;
    Engine::RoutineHandle _windUpRoutine;
    Engine::RoutineHandle _attractionRoutine;
    Engine::WaitForFixedUpdate _waitForFixedUpdate;
    bool _strikeStarted = false;
};

} // namespace Verrin::WildWeave::Agents::Golem
