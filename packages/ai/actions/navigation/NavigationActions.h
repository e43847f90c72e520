#pragma once
// The framework's movement actions. They talk only to the agent's IMotion, IGaze and IPerception
// (injected from its container), so they work with any creature's mover.
//
//   MoveToTransform         goes to a transform (looking at it when the settings say so); Success on
//                           arrival, Failed 15 s after construction; leaves motion and gaze as they are.
//   NavAgentMoveToPos       goes to a point snapped to the floor, looking at it; Failed at once when the
//                           point cannot be snapped or the motion refuses; Success on arrival.
//   NavAgentMoveToTransform follows a transform: the floor point below it is re-sent when the target has
//                           moved more than 1 m from the last point sent; Success on arrival, Failed at
//                           15 s. A later re-target that cannot be snapped keeps the last destination.
//   SearchForTransform      the same, ending with Success once its search time (drawn from
//                           SearchTimeRange at the start) has passed.
//   PhysicalMoveToPos       sends a point to a physical mover; Success on arrival, Failed at 15 s or,
//                           from 3 s on, when the body moves slower than 0.5 m/s (stuck).
//   FlyingAgentMoveToPos    a placeholder with no behaviour.
//
// The ones that end themselves stop the motion and reset the gaze at their end (all but MoveToTransform
// and PhysicalMoveToPos). Times are the actions' own elapsed time. Main thread only.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/actions/IPosition.h"
#include "packages/ai/assets/ActionAssets.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/math/Range.h"

namespace Verrin::AI::Actions::Navigation {

// How long the ones with a time limit wait for arrival.
inline constexpr float MoveTimeLimit = 15.0f;

class MoveToTransform : public BaseAction, public Interfaces::IPosition<Engine::Transform*> {
public:
    Engine::Transform* Target() const override { return _target.Get(); }
    void SetTarget(Engine::Transform* target) override { _target = target; }

    Engine::Handle<MoveToTransformScriptableObject> settings;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Handle<Engine::Transform> _target;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
};

class NavAgentMoveToPos : public BaseAction, public Interfaces::IPosition<Engine::Vector3> {
public:
    Engine::Vector3 Target() const override { return _target; }
    void SetTarget(Engine::Vector3 target) override { _target = target; }

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;

private:
    Engine::Vector3 _target;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

class NavAgentMoveToTransform : public BaseAction, public Interfaces::IPosition<Engine::Transform*> {
public:
    // How far the target may move from the last point sent before it is sent again.
    static constexpr float RetargetDistance = 1.0f;

    Engine::Transform* Target() const override { return _target.Get(); }
    void SetTarget(Engine::Transform* target) override { _target = target; }

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;

    // Snaps `point` to the floor (false, nothing sent, when it cannot), looks at `point`, sends the floor
    // point and keeps `point` as the destination; the motion's answer.
    bool SetDestination(Engine::Vector3 point);
    Engine::Vector3 Destination() const noexcept { return _destination; }

protected:
    Engine::Handle<Engine::Transform> _target;
    Engine::Vector3 _destination;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

class SearchForTransform : public NavAgentMoveToTransform {
public:
    // Seconds.
    Common::Range SearchTimeRange{0.0f, 0.0f};

    void OnStart() override;
    void OnUpdate() override;
    float SearchTime() const noexcept { return _searchTime; }

private:
    float _searchTime = 0.0f;
};

class PhysicalMoveToPos : public BaseAction, public Interfaces::IPosition<Engine::Vector3> {
public:
    static constexpr float StuckCheckDelay = 3.0f;
    static constexpr float StuckSpeed = 0.5f;

    Engine::Vector3 Target() const override { return _target; }
    void SetTarget(Engine::Vector3 target) override { _target = target; }

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Vector3 _target;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
};

class FlyingAgentMoveToPos {};

} // namespace Verrin::AI::Actions::Navigation
