// The floating effect over 50 floating bodies (rigid and articulated in turn) above a floor: the
// handler's work of one physics step on its own, and a whole frame of one physics step with Bullet.
// Reports time, operator new and malloc calls per step.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/floating/MakeFloatableEffectHandler.h"
#include "packages/entities/Entities.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

constexpr int BodyCount = 50;

// Opens the handler's physics-step callback to the benchmark.
struct SteppedHandler : WildWeave::MakeFloatableEffectHandler {
    using WildWeave::MakeFloatableEffectHandler::FixedUpdate;
};

SteppedHandler* Populate() {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Verrin::Entities::Components::ZeroGravityHandler::OnInitialize();
    Engine::SceneObject* floor = Engine::SceneObject::Create("Floor");
    floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 0.2f, 40.0f});
    auto* handler = Engine::SceneObject::Create("Floating")->AddComponent<SteppedHandler>();
    for (int i = 0; i < BodyCount; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Floater" + std::to_string(i));
        o->SetActive(false);
        o->transform().SetPosition({static_cast<float>(i % 10) - 5.0f, 2.0f, static_cast<float>(i / 10) - 2.5f});
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        if (i % 2 == 0)
            o->AddComponent<Engine::RigidBody>();
        else
            o->AddComponent<Engine::ArticulationBody>();
        auto* proxy = o->AddComponent<Verrin::Entities::EntityBehavior>();
        o->SetActive(true);
        proxy->Entity().Add(Verrin::Entities::Components::MakeFloatableComponent{});
    }
    Engine::Physics::SyncTransforms();
    // Into the steady bob, and every pool warm.
    for (int frame = 0; frame < 100; ++frame) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    return handler;
}

// The handler's step alone: every body turned, leashed and bobbed.
void BM_FloatingEffectStep(benchmark::State& state) {
    SteppedHandler* handler = Populate();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) handler->FixedUpdate();
    }
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_FloatingEffectStep)->Unit(benchmark::kMicrosecond);

// A whole frame of one physics step: the handler, the simulation of the 50 bodies and the frame loop.
void BM_FloatingPhysicsStep(benchmark::State& state) {
    Populate();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }
    Engine::Application::Reset();
    Engine::Physics::Reset();
}
BENCHMARK(BM_FloatingPhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
