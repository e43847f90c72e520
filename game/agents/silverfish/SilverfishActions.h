#pragma once
// The silverfish's actions. They talk to the agent's IMotion, IGaze and IPerception (injected).
//
//   SilverfishIdleAction       stops, sets the animator's "isIdle" for a time drawn from IdleTime, then
//                              Success; "isIdle" is cleared at the end.
//   SilverFishWander           a series of short runs to sampled floor points: one from the start and one
//                              each time the motion reports arrival; Success once counter reaches
//                              HowOftenToIterate (up to HowOftenToIterate + 2 runs). The motion keeps its
//                              last goal after the end, so the last run finishes afterwards.
//   SilverfishFollowTransform  re-sends the target's position whenever it moved more than 1 m from the
//                              last one sent; Success on arrival, Failed 15 s after construction.
//   SilverfishMoveToPos        goes to a point; Success on arrival.
//
// Arrival is the motion's flag, which survives a stop: an action started right after a finished run sees
// it on its first update. Follow and move-to stop the motion at their end. Namespace
// Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::Action. Main thread only.
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/actions/IPosition.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::Action {

class SilverfishIdleAction : public AI::Actions::BaseAction {
public:
    static int32_t IsIdle();

    Common::Range IdleTime{2.0f, 4.0f};
    Engine::Handle<Engine::Animator> SilverFishAnimator;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;
    float DrawnIdleTime() const noexcept { return _idleTime; }

private:
    float _idleTime = 0.0f;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
};

// How the wander picks its floor points.
struct WanderSampling {
    // A floor point may be at most this much above the silverfish.
    static constexpr float MaxRise = 0.05f;
    // Directions are tried up to this many degrees to either side of the eye's forward direction.
    static constexpr float MaxAngle = 135.0f;

    int SamplePositionRetries = 1;
    Common::Range SampleForwardDistance{6.0f, 10.0f};
    Common::Range SampleRadius{1.5f, 3.0f};
    float AngleIncrement = 22.5f;
    Engine::LayerMask LayerMaskToCheck{0};

    // Sweeps one side (chosen at random) to MaxAngle and back across to the other, never behind; a
    // candidate needs a floor point, a free ray from just above the silverfish and no rise above
    // MaxRise. Nothing found: false and the zero vector. A non-positive increment tries one direction.
    bool Sample(AI::Interfaces::IMotion& motion, AI::Interfaces::IPerception& perception, Engine::Vector3& point) const;
};

class SilverFishWander : public AI::Actions::BaseAction, public WanderSampling {
public:
    ::Verrin::Entities::Entity Entity;
    int HowOftenToIterate = 0;
    int counter = 0;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Whether the last sample found a point. A failed one is tried again (and counted) on the next
    // update instead of waiting for an arrival: nothing was sent, so the mover's arrival flag is
    // whatever moved it before, and it may never be set.
    bool SampleAndGo();

    bool _going = false;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

class SilverfishFollowTransform : public AI::Actions::BaseAction, public AI::Actions::Navigation::Interfaces::IPosition<Engine::Transform*> {
public:
    static constexpr float RetargetDistance = 1.0f;
    static constexpr float TimeLimit = 15.0f;

    Engine::Transform* Target() const override { return _target.Get(); }
    void SetTarget(Engine::Transform* target) override { _target = target; }

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnUpdate() override;
    void OnEnd() override;

private:
    Engine::Handle<Engine::Transform> _target;
    std::optional<Engine::Vector3> _destination;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
};

class SilverfishMoveToPos : public AI::Actions::BaseAction, public AI::Actions::Navigation::Interfaces::IPosition<Engine::Vector3> {
public:
    Engine::Vector3 Target() const override { return _target; }
    void SetTarget(Engine::Vector3 target) override { _target = target; }
    bool RotateTowardsTarget = false;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;

private:
    Engine::Vector3 _target = Engine::Vector3::zero();
    Engine::Ref<AI::Interfaces::IMotion> _motion;
};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::Action
