// One frame of a charged spell's gesture while it is armed (enough particles held), over a full
// 900-frame history at 90 frames per second, with the graphs of assets/data/graphs as the spells use them:
//  - TornadoGestureFrame: the right hand circling (0.15 m, 40 frames per turn, its velocity from the
//    pose input); the particle gate,
//    the circle graph's instance for the right hand, and while it holds its "Circle Origin" and
//    "Circle Axis" read and the charge stepped;
//  - NeutronOrbGestureFrame: both palms 0.3 m apart, swaying; the particle gate, the forming graph's
//    instance with its "Hands Distance Range", the charge stepped, and the explosion graph's instance
//    (as when both fists are closed above the explosion charge).
// Only the evaluation is timed, on a newly appended frame; allocs/op counts it alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/magic/charge/ChargedSpell.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Verrin::Common::AssetRegistry;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphInstance;
using Verrin::Scene::User::Testing::UserRig;
using WildWeave::ChargedSpell;

struct Graphs {
    Graphs() {
        Verrin::Gestures::RegisterGestureGraphTypes();
        Verrin::Gestures::AddGestureAssetTypes(loader);
        const std::filesystem::path dir(WW_GRAPH_ASSETS_DIR);
        loaded = loader.LoadFiles({dir / "neutron-orb.json", dir / "neutron-orb-explosion.json", dir / "tornado.json"});
    }
    ~Graphs() {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        AssetRegistry::Clear();
    }
    static BehaviorGraph* Find(const char* name) { return AssetRegistry::Find<BehaviorGraph>(name); }
    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
};

// A user whose hands the benchmark moves before each frame is appended, their velocities reported by
// the pose input as the headset does, over a full history at 90 frames per second.
struct MovingUser {
    static constexpr float Dt = 1.0f / 90.0f;
    // Places the hands before frame `frame` is appended; returns the right hand's velocity.
    using Move = std::function<Engine::Vector3(UserRig& rig, int frame)>;

    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    UserRig rig;
    Verrin::Gestures::RuntimeUserHistory history;

    explicit MovingUser(Move move) : _move(std::move(move)) {
        Engine::Application::Reset();
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(pose);
        container->Install<Verrin::Scene::User::UserInfoInstaller>();
        user = container->Resolve<Verrin::Scene::User::UserInfo>();
        rig = UserRig::Make(*user);
        rig.Load(*user);
        history.SetUserInfo(user);
        for (int i = 0; i < Verrin::Gestures::RuntimeUserHistory::DefaultMaxFrameCount; ++i) Append();
    }
    ~MovingUser() { Engine::Application::Reset(); }
    MovingUser(const MovingUser&) = delete;
    MovingUser& operator=(const MovingUser&) = delete;
    void Append() {
        Engine::FrameLoop::Step(Dt);
        pose->Report(Verrin::Input::InputSource::RightHand, _move(rig, _frames++));
        history.Tick();
    }

private:
    Move _move;
    int _frames = 0;
};

// Each iteration appends a frame, then times `evaluate` alone and counts its allocations.
template <class Evaluate>
void TimeOnNewFrames(benchmark::State& state, MovingUser& recorded, Evaluate&& evaluate) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        recorded.Append();
        const std::uint64_t before = Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        evaluate();
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

constexpr float Pi = 3.14159265f;

void BM_TornadoGestureFrame(benchmark::State& state) {
    constexpr float framesPerTurn = 40.0f;
    constexpr float radius = 0.15f;
    MovingUser recorded([](UserRig& rig, int frame) {
        const float theta = 2.0f * Pi * static_cast<float>(frame) / framesPerTurn;
        const float omega = 2.0f * Pi / (framesPerTurn * MovingUser::Dt);
        rig.right->transform().SetLocalPosition({0.25f + radius * std::cos(theta), 1.2f, 0.35f + radius * std::sin(theta)});
        return Engine::Vector3(-std::sin(theta), 0.0f, std::cos(theta)) * (radius * omega);
    });
    Graphs graphs;
    BehaviorGraph* graph = Graphs::Find("Tornado");
    if (graph == nullptr) {
        state.SkipWithError("the tornado graph did not load");
        return;
    }
    BehaviorGraphInstance instance = graph->CreateInstance();
    instance.SetProperty(Verrin::Common::Hand::Right);
    const auto origin = instance.GetProperty<Verrin::Common::Position>("Circle Origin");
    const auto axis = instance.GetProperty<Verrin::Common::Direction>("Circle Axis");
    float charge = 0.0f;
    int64_t detected = 0;
    Engine::Vector3 placement;
    instance.Evaluate(recorded.history.GetFrame(0.0f));
    TimeOnNewFrames(state, recorded, [&] {
        const Verrin::Gestures::UserFrame& frame = recorded.history.GetFrame(0.0f);
        const bool holds = ChargedSpell::IsGestureDetected(30, 10, &instance, frame);
        charge = Engine::Mathf::Clamp01(charge + ChargedSpell::ChargeDelta(holds, MovingUser::Dt, 2.0f, 2.0f));
        if (holds) {
            ++detected;
            placement = origin->GetValue(frame).AsVector3() + axis->GetValue(frame).AsVector3();
        }
    });
    benchmark::DoNotOptimize(placement);
    benchmark::DoNotOptimize(charge);
    state.counters["detected/op"] = benchmark::Counter(static_cast<double>(detected) / static_cast<double>(state.iterations()));
    instance.DestroyImmediate();
}
BENCHMARK(BM_TornadoGestureFrame)->UseManualTime();

void BM_NeutronOrbGestureFrame(benchmark::State& state) {
    MovingUser recorded([](UserRig& rig, int frame) {
        const float sway = 0.03f * std::sin(static_cast<float>(frame) * 0.1f);
        rig.left->transform().SetLocalPosition({-0.15f - sway, 1.2f, 0.3f});
        rig.right->transform().SetLocalPosition({0.15f + sway, 1.2f, 0.3f});
        return Engine::Vector3::zero();
    });
    Graphs graphs;
    BehaviorGraph* forming = Graphs::Find("Neutron Orb");
    BehaviorGraph* explosion = Graphs::Find("Neutron Orb Explosion");
    if (forming == nullptr || explosion == nullptr) {
        state.SkipWithError("the orb's graphs did not load");
        return;
    }
    BehaviorGraphInstance formingInstance = forming->CreateInstance();
    formingInstance.SetProperty("Hands Distance Range", Verrin::Common::Range(0.1f, 0.45f));
    BehaviorGraphInstance explosionInstance = explosion->CreateInstance();
    float charge = 0.0f;
    int64_t detected = 0;
    int64_t burst = 0;
    formingInstance.Evaluate(recorded.history.GetFrame(0.0f));
    explosionInstance.Evaluate(recorded.history.GetFrame(0.0f));
    TimeOnNewFrames(state, recorded, [&] {
        const Verrin::Gestures::UserFrame& frame = recorded.history.GetFrame(0.0f);
        const bool holds = ChargedSpell::IsGestureDetected(60, 51, &formingInstance, frame);
        charge = Engine::Mathf::Clamp01(charge + ChargedSpell::ChargeDelta(holds, MovingUser::Dt, 1.0f, 0.5f));
        detected += holds ? 1 : 0;
        burst += explosionInstance.Evaluate(frame) ? 1 : 0;
    });
    benchmark::DoNotOptimize(charge);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["detected/op"] = benchmark::Counter(static_cast<double>(detected) / iterations);
    state.counters["burst/op"] = benchmark::Counter(static_cast<double>(burst) / iterations);
    formingInstance.DestroyImmediate();
    explosionInstance.DestroyImmediate();
}
BENCHMARK(BM_NeutronOrbGestureFrame)->UseManualTime();

} // namespace
