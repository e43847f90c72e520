// Leaving the program with engine state alive: static destruction must tear it down in order.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// A program's whole life in a child process: build a scene with bodies, step it, leave through exit()
// (which runs the static destructors, as returning from main does).
[[noreturn]] void RunAndExit(bool withTemplate) {
    Log::SetEchoToStderr(false);
    SceneObject* base = SceneObject::Create("Base");
    base->AddComponent<BoxCollider>();
    base->AddComponent<ArticulationBody>()->SetImmovable(true);
    SceneObject* bar = SceneObject::Create("Bar", &base->transform());
    bar->transform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
    bar->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
    bar->AddComponent<ArticulationBody>()->SetJointType(ArticulationJointType::Revolute);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    ball->AddComponent<BoxCollider>();
    ball->AddComponent<RigidBody>();
    if (withTemplate) {
        ObjectTemplate* t = ObjectTemplate::Create("Kept");
        t->root().AddComponent<BoxCollider>();
        t->root().AddComponent<RigidBody>();
    }
    for (int i = 0; i < 5; ++i) FrameLoop::Step(Time::fixedDeltaTime());
    std::exit(0);
}

TEST(TeardownDeathTest, LeavingTheProgramWithLiveArticulatedBodiesExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RunAndExit(true), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
