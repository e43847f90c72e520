/*
 * Each task gets its parts in InjectMembers; OnExecute then builds a new action, fills it from
 * those parts and passes it to Run with the agent's behaviour. Requirements are checked before
 * Run, so an unmet one ends the task by an exception or EndAction(false) with nothing started. The
 * dash puts a search in between: DashBaseAngle gives the middle of a fan, FindDashTarget scores
 * its spots by wall distance, and the winner becomes the target of the move. Injection must come
 * before execution, because OnExecute reads the injected references.
 */
#include "game/agents/golem/attack/GolemAttackTasks.h"

#include <cstdio>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "game/agents/actions/FleeFromTransform.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/attack/GolemAttack.h"
#include "packages/ai/actions/navigation/NavigationActions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

float DashBaseAngle(DashDirection direction, float r) {
    switch (direction) {
    case DashDirection::Back: return 0.0f;
    case DashDirection::Forward: return 180.0f;
    // Only this case looks at r, so for the other two directions the caller's random draw has no
    // effect.
    case DashDirection::Sideways: return r > 0.5f ? 90.0f : 270.0f;
    }
    throw Engine::InvalidOperationException("Unknown dash direction " + std::to_string(static_cast<int>(direction)) + ".");
}

bool FindDashTarget(Engine::Vector3 position, Engine::Vector3 eyeForward, float baseAngle, float angleRange, float moveRadius,
                    const std::function<float(Engine::Vector3)>& wallDistance, Engine::Vector3& target) {
    const Engine::Vector3 back(-eyeForward.x, 0.0f, -eyeForward.z);
    float bestScore = 0.0f;
    bool found = false;
    for (int i = -4; i <= 4; ++i) {
        // A range of 180 gives steps of 22.5 degrees, from baseAngle - 90 at i = -4 to baseAngle +
        // 90 at i = 4.
        const float angle = baseAngle + angleRange * 0.125f * static_cast<float>(i);
        // The flattened vector keeps every spot at the height of position. A tilted gaze shortens
        // the reach: eyeForward (0, 0.6, 0.8) with a radius of 5 gives spots 4 away.
        const Engine::Vector3 candidate = position + (Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up()) * back) * moveRadius;
        const float score = wallDistance(candidate);
        if (score > bestScore) {
            bestScore = score;
            target = candidate;
            found = true;
        }
    }
    return found;
}

void GolemAttackNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_perception);
}

void GolemAttackNC::OnExecute() {
    // The cast also gives null for a null behaviour, so an absent one ends in the same exception
    // as one of the wrong type.
    auto* golem = dynamic_cast<GolemBehavior*>(_behavior.Get());
    if (golem == nullptr) throw Engine::InvalidCastException("Golem Attack needs a GolemBehavior as its main behaviour.");
    auto attack = std::make_shared<GolemAttack>();
    attack->settings = _actionSettings;
    attack->BodiesToAttract = golem->BodiesToAttract();
    attack->Fingertips = golem->FingerTips();
    // Perception is not required here: without it the attack still starts, and SetTarget is not
    // called.
    if (AI::Interfaces::IPerception* perception = _perception.Get()) attack->SetTarget(perception->CurrentThreat());
    Run(std::move(attack), golem, false);
}

void GolemDashNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_motion);
    in(_perception);
    in(_gaze);
    in(_behavior, "Actions");
    // Optional, so injection succeeds without a volume system and the pointer stays null, which
    // wallDistance in OnExecute has to handle.
    in.Optional(_sceneVolumeSystem);
}

std::string GolemDashNC::info() const {
    static const char* const names[] = {"Back", "Forward", "Sideways"};
    const int d = static_cast<int>(_DashDirection);
    char text[96];
    // The range check protects the array lookup: a value outside the enum shows as "?" here, while
    // DashBaseAngle throws for it.
    std::snprintf(text, sizeof text, "Golem Dash: %s", d >= 0 && d < 3 ? names[d] : "?");
    return text;
}

void GolemDashNC::OnExecute() {
    AI::Interfaces::IMotion* motion = _motion.Get();
    AI::Interfaces::IPerception* perception = _perception.Get();
    if (motion == nullptr || perception == nullptr) {
        EndAction(false);
        return;
    }
    const float baseAngle = DashBaseAngle(_DashDirection, Engine::Random::value());
    const auto wallDistance = [this](Engine::Vector3 point) {
        // Without the dungeon's volumes every spot counts as against a wall.
        return _sceneVolumeSystem != nullptr ? _sceneVolumeSystem->GetWallDistance(point) : 0.0f;
    };
    Engine::Vector3 target;
    if (!FindDashTarget(motion->CurrentPosition(), perception->GetEyeForward(), baseAngle, _DashAngleRange, _MoveRadius, wallDistance,
                        target)) {
        EndAction(false);
        return;
    }
    // The gaze moves only once a spot is found, so a failed dash leaves it alone. A missing gaze
    // or threat transform does not stop the dash.
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) {
        Engine::Transform* threat = nullptr;
        if (Verrin::Entities::Components::TryGetTransform(perception->CurrentThreat(), threat)) gaze->SetGazeTarget(threat);
    }
    auto move = std::make_shared<AI::Actions::Navigation::PhysicalMoveToPos>();
    move->SetTarget(target);
    Run(std::move(move), _behavior.Get(), false);
}

} // namespace Verrin::WildWeave::Agents::Golem

namespace Verrin::AI::Actions::Navigation {

void FleeFromTransformNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_perception);
    in(_motion);
}

void FleeFromTransformNC::OnExecute() {
    auto* mover = dynamic_cast<WildWeave::Agents::Golem::GolemMover*>(_motion.Get());
    if (mover == nullptr) throw Engine::InvalidCastException("Agent Flee needs a GolemMover as the agent's motion.");
    mover->SetSlowDownDistance(0.0f);
    mover->SetMaxVelLerpSpeed(std::numeric_limits<float>::infinity());
    mover->SetDistanceToFinish(FleeDistanceToFinish);
    auto flee = std::make_shared<FleeFromTransform>();
    flee->settings = _actionSettings;
    // Without perception, or when the threat has no transform, the flight is still run but gets no
    // target from here.
    if (AI::Interfaces::IPerception* perception = _perception.Get()) {
        Engine::Transform* threat = nullptr;
        if (Entities::Components::TryGetTransform(perception->CurrentThreat(), threat)) flee->SetTarget(threat);
    }
    Run(std::move(flee), _behavior.Get(), false);
}

} // namespace Verrin::AI::Actions::Navigation
