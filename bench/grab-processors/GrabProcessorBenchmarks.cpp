// The grab processors while an object is held: the processor's work of one physics step (the hand's
// fixed-update event, the processor driving the body toward the hand's target), with the hand moving on
// a circle so that there is always an error to close; the physics-tracked processor (velocities) and the
// kinematic one (a move of a kinematic body). Reports time and allocations per step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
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

} // namespace
