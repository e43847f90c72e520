// The golem's shipped template in the game as the runner composes it: made in the running main scene
// on a floor of its own, its parts are wired, it stands at rest and rolls toward a point on real
// physics, upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameBoot.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemGaze.h"
#include "game/agents/golem/GolemMover.h"

namespace GolemBootTests {

using namespace GameTest;
using Verrin::WildWeave::Agents::Golem::GolemBehavior;
using Verrin::WildWeave::Agents::Golem::GolemGaze;
using Verrin::WildWeave::Agents::Golem::GolemMover;

namespace {

class GolemBootTest : public GameBoot {};

} // namespace

TEST_F(GolemBootTest, TheShippedGolemStandsAndRollsTowardAPoint) {
    Boot(false);
    Engine::ObjectTemplate* golemTemplate = Engine::TemplateLibrary::Find("golem");
    ASSERT_NE(golemTemplate, nullptr);
    // High above the tower, where nothing else is in its way.
    const Vector3 floorTop(0, 200, 0);
    Engine::SceneObject* floor = Engine::SceneObject::Create("Golem Floor");
    floor->transform().SetPosition(floorTop - Vector3(0, 0.5f, 0));
    floor->AddComponent<Engine::BoxCollider>()->SetSize({60, 1, 60});
    // Made as the dungeon's spawners make it: through the scene's container, into a context of its own.
    Engine::SceneObject* golem = Engine::GameRuntime::ActiveSceneContainer()->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
        *golemTemplate, Engine::TemplatePlacement::At(floorTop, Quaternion::identity(), nullptr));
    ASSERT_NE(golem, nullptr);
    ASSERT_NE(golem->GetComponent<Engine::ObjectContext>()->Container(), nullptr);
    auto* mover = golem->GetComponentInChildren<GolemMover>();
    auto* gaze = golem->GetComponent<GolemGaze>();
    auto* behaviour = golem->GetComponent<GolemBehavior>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(gaze, nullptr);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->BodiesToAttract().size(), 2u);
    EXPECT_EQ(behaviour->FingerTips().size(), 2u);
    ASSERT_EQ(behaviour->_severableHands.size(), 2u);
    Engine::Transform* upper = golem->transform().Find("Wheel/Upper Body");
    ASSERT_NE(upper, nullptr);
    Frames(60);
    EXPECT_FALSE(behaviour->IsFleeing()) << "both hands are on";
    EXPECT_GT(Vector3::Dot(upper->up(), Vector3::up()), 0.99f) << "at rest the lift on the head holds the upper body up";

    // Rolled by the wheel's torque along the steering, toward the point and not sideways; its brain is
    // switched off so that only this point drives it.
    golem->GetComponent<Engine::BT::BehaviourTreeOwner>()->SetEnabled(false);
    const Vector3 destination = floorTop + Vector3(5, 0, 0);
    mover->MoveToDestination(destination);
    gaze->SetGazeTarget(destination + Vector3(0, 1, 0));
    float closest = Vector3::Distance(mover->CurrentPosition(), destination);
    float lowestUp = 1.0f;
    for (int i = 0; i < 100; ++i) {
        Frame();
        closest = std::min(closest, Vector3::Distance(mover->CurrentPosition(), destination));
        lowestUp = std::min(lowestUp, Vector3::Dot(upper->up(), Vector3::up()));
    }
    EXPECT_GT(mover->CurrentPosition().x, 2.0f);
    EXPECT_LT(closest, 3.0f);
    EXPECT_GT(mover->CurrentTrajectory().x, 0.5f);
    EXPECT_GT(lowestUp, 0.95f) << "the upper body rides upright on the rolling wheel";
    EXPECT_LT(std::fabs(mover->CurrentPosition().z), 0.3f) << "straight at the point";
}

} // namespace GolemBootTests
