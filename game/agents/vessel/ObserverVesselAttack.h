#pragma once
// The Observer Vessel's attack: it gazes at the target, plays the settings' clip on the blending player
// (faded in at fixed speed, at AnimationSpeed), and once the clip has finished fades back to the
// controller and succeeds; the clip's events do the harm. IsAttacking holds from start to end. The
// sequence runs on the global routine host; an interruption stops it and resets the animation effects.
// Settings without a clip, or no player, fail it at its start (logged). Made with std::make_shared.
//
// ObserverVesselAttackNC ("Observer Vessel Attack", "[Verrin]/Agents/Observer Vessel "): starts such an
// attack at the current threat, unforced, on the main behaviour ("Actions").
// Namespace Verrin::WildWeave::Agents::Vessel. Main thread only.
#include <memory>
#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/agents/vessel/ObserverVesselAttackScriptableObject.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/actions/IAttack.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/tasks/AgentTasks.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Vessel {

class ObserverVesselAttack final : public AI::Actions::BaseAction,
                                   public AI::Actions::Combat::Interfaces::IAttack<Verrin::Entities::Entity>,
                                   public std::enable_shared_from_this<ObserverVesselAttack> {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

    Verrin::Entities::Entity Target() const override { return _target; }
    void SetTarget(Verrin::Entities::Entity target) override { _target = target; }

    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;

    float AnimationSpeed = 1.0f;
    Engine::Handle<ObserverVesselAttackScriptableObject> settings;

private:
    static Engine::Routine Play(std::weak_ptr<ObserverVesselAttack> self, AnimationPlayContainer clip);

    Verrin::Entities::Entity _target;
    Engine::Ref<Engine::AnimationPlayer> _animancer;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackingBehavior;
    Engine::Ref<Agents::AnimationEventManager> _animationEventManager;
    Verrin::Entities::Entity _thisEntity;
    Engine::RoutineHandle _sequence;
};

class ObserverVesselAttackNC final : public AI::Tasks::ActionContainer {
public:
    Engine::Handle<ObserverVesselAttackScriptableObject> _actionSettings;
    float _animationSpeed = 1.0f;

    void InjectMembers(Engine::DI::Injector& in) override;
    // "Observer Attack: <clip>", or "Observer Attack (Empty)" without settings.
    std::string info() const override;

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

} // namespace Verrin::WildWeave::Agents::Vessel
