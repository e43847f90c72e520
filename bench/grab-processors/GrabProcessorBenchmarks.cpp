// The grab processors while an object is held: the processor's work of one physics step (the hand's
// fixed-update event, the processor driving the body toward the hand's target), with the hand moving on
// a circle so that there is always an error to close; the physics-tracked processor (velocities) and the
// kinematic one (a move of a kinematic body); the articulated arm's processor (the hand body's move) and
// its whole physics step with Bullet. A knob (twist processor with steps) turned by the hand twisting
// back and forth, one frame's update event each. Reports time and allocations per step or frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "engine/math/Quaternion.h"
#include "packages/interaction/articulation/ArticulationBodyGrabProcessor.h"
#include "packages/interaction/articulation/Knob.h"
#include "packages/interaction/articulation/TwistGrabProcessor.h"
#include "packages/interaction/processors/KinematicTrackedGrabProcessor.h"

namespace {

using Engine::Vector3;
using InteractionTests::TestGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;

constexpr float StepTime = 0.02f;

// A held 0.1 m ball: `kinematic` gives it the kinematic processor, otherwise it gets the default one.
void RunSteps(benchmark::State& state, bool kinematic) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* handObject = Engine::SceneObject::Create("Hand");
    auto* hand = handObject->AddComponent<TestGrabHandler>();
    hand->raiseEvents = false;
    Engine::SceneObject* ball = Engine::SceneObject::Create("Ball");
    ball->SetActive(false);
    ball->transform().SetPosition({0, 0, 0.2f});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    if (kinematic) ball->AddComponent<Verrin::Interaction::Processors::KinematicTrackedGrabProcessor>();
    auto* grabbable = ball->AddComponent<Grabbable>();
    ball->SetActive(true);
    Engine::FrameLoop::Step(StepTime);
    if (!hand->Grab(*grabbable)) {
        state.SkipWithError("the ball refused the grab");
        return;
    }
    int step = 0;
    const auto moveHand = [&] {
        const float a = static_cast<float>(step++) * 0.05f;
        handObject->transform().SetPosition({0.3f * std::cos(a), 1.0f, 0.3f * std::sin(a)});
    };
    for (int i = 0; i < 10; ++i) {
        moveHand();
        hand->RaiseFixedUpdate();
    }
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            moveHand();
            hand->RaiseFixedUpdate();
            benchmark::ClobberMemory();
        }
    }
    state.counters["listeners"] = static_cast<double>(hand->FixedUpdateListeners());
    hand->Release();
    Engine::Application::Reset();
    Engine::Physics::Reset();
}

void BM_PhysicsTrackedGrabStep(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_PhysicsTrackedGrabStep);

void BM_KinematicTrackedGrabStep(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_KinematicTrackedGrabStep);

// A knob of five steps over -45..45 degrees, held and twisted 30 degrees each way by the hand.
void BM_KnobTwistFrame(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* handObject = Engine::SceneObject::Create("Hand");
    handObject->transform().SetPosition({0, 0, -0.1f});
    auto* hand = handObject->AddComponent<TestGrabHandler>();
    hand->raiseEvents = false;
    Engine::SceneObject* object = Engine::SceneObject::Create("Knob");
    object->SetActive(false);
    object->AddComponent<Verrin::Interaction::Processors::TwistGrabProcessor>();
    auto* knob = object->AddComponent<Verrin::Interaction::Processors::Knob>();
    knob->SetSteps(5);
    auto* grabbable = object->AddComponent<Grabbable>();
    object->SetActive(true);
    if (!hand->Grab(*grabbable)) {
        state.SkipWithError("the knob refused the grab");
        return;
    }
    int frame = 0;
    const auto twist = [&] {
        const float yaw = 30.0f * std::sin(static_cast<float>(frame++) * 0.1f);
        handObject->transform().SetRotation(Engine::Quaternion::AngleAxis(yaw, Vector3::up()));
        hand->RaiseUpdate();
    };
    for (int i = 0; i < 10; ++i) twist();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            twist();
            benchmark::DoNotOptimize(knob->Value());
        }
    }
    hand->Release();
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_KnobTwistFrame);

// An immovable root box with a 1 m arm on a hinge; the arm is held at its centre and the hand circles
// 2 cm around it. `wholeStep` runs the frame's physics step (the processor and Bullet), otherwise only
// the hand's fixed-update event.
void RunArticulatedGrab(benchmark::State& state, bool wholeStep) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* handObject = Engine::SceneObject::Create("Hand");
    auto* hand = handObject->AddComponent<TestGrabHandler>();
    hand->raiseEvents = wholeStep;
    Engine::SceneObject* base = Engine::SceneObject::Create("Base");
    base->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* root = base->AddComponent<Engine::ArticulationBody>();
    root->SetImmovable(true);
    root->SetUseGravity(false);
    Engine::SceneObject* armObject = Engine::SceneObject::Create("Arm", &base->transform());
    armObject->SetActive(false);
    armObject->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    armObject->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.1f, 0.1f});
    auto* arm = armObject->AddComponent<Engine::ArticulationBody>();
    arm->SetUseGravity(false);
    arm->SetJointType(Engine::ArticulationJointType::Revolute);
    arm->SetAnchorPosition({-0.5f, 0.0f, 0.0f});
    arm->SetAnchorRotation(Engine::Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
    armObject->AddComponent<Verrin::Interaction::Processors::ArticulationBodyGrabProcessor>();
    auto* grabbable = armObject->AddComponent<Grabbable>();
    armObject->SetActive(true);
    Engine::FrameLoop::Step(StepTime);
    const Vector3 centre = arm->transform().position();
    handObject->transform().SetPosition(centre);
    handObject->transform().SetRotation(arm->transform().rotation());
    if (!hand->Grab(*grabbable)) {
        state.SkipWithError("the arm refused the grab");
        return;
    }
    int step = 0;
    const auto advance = [&] {
        const float a = static_cast<float>(step++) * 0.05f;
        handObject->transform().SetPosition(centre + Vector3(0.0f, 0.02f * std::cos(a), 0.02f * std::sin(a)));
        if (wholeStep)
            Engine::FrameLoop::Step(StepTime);
        else
            hand->RaiseFixedUpdate();
    };
    for (int i = 0; i < 10; ++i) advance();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            advance();
            benchmark::ClobberMemory();
        }
    }
    state.counters["held"] = hand->IsGrabbing() ? 1 : 0;
    hand->Release();
    Engine::Application::Reset();
    Engine::Physics::Reset();
}

void BM_ArticulatedGrabStep(benchmark::State& state) { RunArticulatedGrab(state, false); }
BENCHMARK(BM_ArticulatedGrabStep);

void BM_ArticulatedGrabWholeStep(benchmark::State& state) { RunArticulatedGrab(state, true); }
BENCHMARK(BM_ArticulatedGrabWholeStep)->Unit(benchmark::kMicrosecond);

} // namespace
