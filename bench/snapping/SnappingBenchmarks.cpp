// Snapping: 50 shelf locations of one type on a 10 x 5 grid 0.3 m apart and a ball with the snap
// attribute of that type. A grab and a release beside a location (the release finds the closest free
// location in reach and takes it; the next grab leaves it); and a whole frame of the loop with 25 balls
// held on their locations (each kept on its location's pose after the updates). Reports time and
// allocations per grab and release, and per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/interaction/attributes/SnapToLocationAttribute.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/interaction/snapping/SnapLocation.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

namespace {

using Engine::Vector3;
using InteractionTests::TestGrabHandler;
using Verrin::Interaction::Attributes::SnapToLocationAttribute;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Snapping::SnapLocation;
using Verrin::Interaction::Snapping::SnapLocationTypeSO;

constexpr int Locations = 50;
constexpr float FrameTime = 0.02f;

Vector3 Slot(int i) { return {0.3f * static_cast<float>(i % 10), 1.0f, 0.3f * static_cast<float>(i / 10)}; }

class SnapScene {
public:
    SnapScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        hand = Engine::SceneObject::Create("Hand")->AddComponent<TestGrabHandler>();
        hand->raiseEvents = false;
        for (int i = 0; i < Locations; ++i) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Shelf");
            o->SetActive(false);
            o->transform().SetPosition(Slot(i));
            o->AddComponent<SnapLocation>()->SetSnapLocationType(_type.get());
            o->SetActive(true);
        }
    }
    ~SnapScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    Grabbable* Ball(Vector3 position) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Ball");
        o->SetActive(false);
        o->transform().SetPosition(position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        auto* grabbable = o->AddComponent<Grabbable>();
        o->AddComponent<SnapToLocationAttribute>()->SetSnapLocationType(_type.get());
        o->SetActive(true);
        return grabbable;
    }
    // Grabs the ball and lets it go at `position`.
    bool ReleaseAt(Grabbable& ball, Vector3 position) {
        if (!hand->Grab(ball)) return false;
        ball.transform().SetPosition(position);
        hand->Release();
        return true;
    }

    TestGrabHandler* hand = nullptr;

private:
    std::unique_ptr<SnapLocationTypeSO> _type = std::make_unique<SnapLocationTypeSO>("Shelf");
};

void BM_SnapOnRelease(benchmark::State& state) {
    SnapScene scene;
    Grabbable* ball = scene.Ball({0, 0, 0});
    Engine::FrameLoop::Step(FrameTime);
    int i = 0;
    scene.ReleaseAt(*ball, Slot(0) + Vector3(0.03f, 0, 0));
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            i = (i + 7) % Locations;
            if (!scene.ReleaseAt(*ball, Slot(i) + Vector3(0.03f, 0, 0))) {
                state.SkipWithError("the ball refused the grab");
                break;
            }
        }
    }
    auto* attribute = ball->GetComponent<SnapToLocationAttribute>();
    state.counters["snapped"] = attribute != nullptr && attribute->OccupyingLocation() != nullptr ? 1 : 0;
}
BENCHMARK(BM_SnapOnRelease);

void BM_SnappedBallsFrame(benchmark::State& state) {
    SnapScene scene;
    std::vector<Grabbable*> balls;
    for (int i = 0; i < 25; ++i) balls.push_back(scene.Ball({0, 0, 0}));
    Engine::FrameLoop::Step(FrameTime);
    int snapped = 0;
    for (int i = 0; i < 25; ++i) {
        scene.ReleaseAt(*balls[static_cast<std::size_t>(i)], Slot(2 * i));
        snapped += balls[static_cast<std::size_t>(i)]->GetComponent<SnapToLocationAttribute>()->OccupyingLocation() != nullptr;
    }
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(FrameTime);
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(FrameTime);
    }
    state.counters["snapped"] = snapped;
}
BENCHMARK(BM_SnappedBallsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
