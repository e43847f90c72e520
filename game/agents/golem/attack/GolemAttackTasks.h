#pragma once
// The golem's behaviour-tree tasks ("[Verrin]/Agents/Golem"), each a fresh action injected from the
// golem's container and started, not forced, on its main behaviour ("Actions"):
// - GolemAttackNC ("Golem Attack"): a GolemAttack at the current threat with the behaviour's arm
//   bodies and fingertips. The main behaviour must be a GolemBehavior: any other is an
//   InvalidCastException and the task fails.
// - GolemDashNC ("Golem Dash"): a PhysicalMoveToPos to the freest of nine spots _MoveRadius away in a
//   fan of _DashAngleRange around the dash direction (FindDashTarget), gazing at the threat; fails at
//   once when every spot is in or against a wall, or when the dungeon has no scene volume system.
// And the framework's flee task, which works only on the golem:
// - FleeFromTransformNC ("Agent Flee", "[Verrin]/Agents"): tunes the GolemMover for flight (no slow
//   down, the wheel's cap recovers at once, arrival within 1 m; left so afterwards) and runs a
//   FleeFromTransform from the current threat. Any other motion is an InvalidCastException before
//   anything starts.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/agents/golem/attack/GolemAttackScriptableObject.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "packages/ai/assets/ActionAssets.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/tasks/AgentTasks.h"

namespace Verrin::WildWeave::Agents::Golem {

enum class DashDirection { Back = 0, Forward = 1, Sideways = 2 };

// The yaw added to "straight back" for a dash direction, in degrees; sideways is 90 when `r` is above
// 0.5, else 270. InvalidOperationException for a value outside the enum.
float DashBaseAngle(DashDirection direction, float r);

// Tries position + (the flattened backward eye direction, not renormalised, turned about world up by
// baseAngle + angleRange / 8 * i) * moveRadius for i = -4 .. 4 and keeps the one farthest from any
// wall; a later spot wins only when strictly farther. False, leaving `target` alone, when no spot is
// farther than 0 from a wall.
bool FindDashTarget(Engine::Vector3 position, Engine::Vector3 eyeForward, float baseAngle, float angleRange, float moveRadius,
                    const std::function<float(Engine::Vector3)>& wallDistance, Engine::Vector3& target);

class GolemAttackNC final : public AI::Tasks::ActionContainer {
public:
    Engine::Handle<GolemAttackScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override { return "Golem Attack"; }

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

class GolemDashNC final : public AI::Tasks::ActionContainer {
public:
    DashDirection _DashDirection = DashDirection::Back;
    float _DashAngleRange = 180.0f;
    float _MoveRadius = 5.0f;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override;

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    std::shared_ptr<::WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
};

} // namespace Verrin::WildWeave::Agents::Golem

namespace Verrin::AI::Actions::Navigation {

class FleeFromTransformNC final : public Tasks::ActionContainer {
public:
    static constexpr float FleeDistanceToFinish = 1.0f;

    Engine::Handle<FleeFromTransformScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override { return "Agent Flee"; }

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
};

} // namespace Verrin::AI::Actions::Navigation
