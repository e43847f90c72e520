// A tracked hand's physics: 15 finger colliders (five fingers of three bones) and a palm, the hand's
// anchor moving on a circle, one physics step a frame. The one-body hand (HandPhysics: the body follows
// the anchor by velocity, the colliders posed under it each step, the visible hand placed after the
// updates) and the hand with a body per collider (HandFakePhysics), both with the hand colliders' contact
// bookkeeping. Reports time and allocations per frame, Bullet included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/HandFakePhysics.h"
#include "packages/interaction/hand/HandPhysics.h"
#include "packages/interaction/handlers/TouchHandler.h"

namespace HandBenchmarks {

namespace {

using Engine::Vector3;
using namespace Verrin::Interaction;

void RunHand(benchmark::State& state, bool oneBody) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::SceneObject* anchor = Engine::SceneObject::Create("anchor");
    Engine::SceneObject* handObject = Engine::SceneObject::Create("hand", &anchor->transform());
    auto* touchHandler = Engine::SceneObject::Create("touch")->AddComponent<Handlers::TouchHandler>();
    std::vector<Engine::Collider*> fingers;
    for (int finger = 0; finger < 5; ++finger) {
        Engine::Transform* parent = &handObject->transform();
        for (int bone = 0; bone < 3; ++bone) {
            Engine::SceneObject* b = Engine::SceneObject::Create("bone" + std::to_string(fingers.size()), parent);
            b->transform().SetLocalPosition(bone == 0 ? Vector3(0.02f * static_cast<float>(finger - 2), 0, 0.08f)
                                                      : Vector3(0, 0, 0.03f));
            Engine::SceneObject* c = Engine::SceneObject::Create("finger" + std::to_string(fingers.size()), &b->transform());
            auto* sphere = c->AddComponent<Engine::SphereCollider>();
            sphere->SetRadius(0.01f);
            fingers.push_back(sphere);
            parent = &b->transform();
        }
    }
    Engine::SceneObject* palm = Engine::SceneObject::Create("palm", &handObject->transform());
    auto* palmBox = palm->AddComponent<Engine::BoxCollider>();
    palmBox->SetSize({0.08f, 0.02f, 0.1f});

    handObject->SetActive(false);
    auto* colliders = handObject->AddComponent<Hand::HandColliders>();
    colliders->SetFingerColliders(fingers);
    colliders->SetPalmColliders({palmBox});
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::Input::InputSource>().FromInstance(Verrin::Input::InputSource::RightHand);
    container->Bind<Handlers::TouchHandler>().FromInstance(touchHandler);
    container->Inject(*colliders);
    if (oneBody)
        handObject->AddComponent<Hand::HandPhysics>();
    else
        handObject->AddComponent<Hand::HandFakePhysics>();
    handObject->SetActive(true);

    const float dt = Engine::Time::fixedDeltaTime();
    int frame = 0;
    const auto step = [&] {
        const float a = static_cast<float>(frame++) * 0.05f;
        anchor->transform().SetPosition({0.3f * std::cos(a), 1.2f, 0.3f * std::sin(a)});
        Engine::FrameLoop::Step(dt);
    };
    for (int i = 0; i < 20; ++i) step();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) step();
    }
    state.counters["colliders"] = static_cast<double>(colliders->Colliders().size());
    container.reset();
    Engine::Application::Reset();
    Engine::Physics::Reset();
}

void BM_OneBodyHandFrame(benchmark::State& state) { RunHand(state, true); }
BENCHMARK(BM_OneBodyHandFrame)->Unit(benchmark::kMicrosecond);

void BM_BodyPerColliderHandFrame(benchmark::State& state) { RunHand(state, false); }
BENCHMARK(BM_BodyPerColliderHandFrame)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace HandBenchmarks
