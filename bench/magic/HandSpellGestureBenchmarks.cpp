// One frame of the hand spells' gesture evaluation while they are armed (a grab held on a free hand):
// the shield's graph (one for the user) and one hand's instance of the sword's graph, both loaded from
// assets/data/graphs, over a full 900-frame history at 90 frames per second whose newest frame holds the
// pose each gesture looks for, so every condition of the graph is evaluated. Each iteration appends a
// new frame first, so the evaluation computes as on each frame of play. Reports time and allocations
// per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/user/RecordedUser.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Engine::Vector3;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Scene::User::Testing::UserRig;

using Bench::RecordedUser;
using Bench::TimeOnNewFrames;

struct Graphs {
    std::vector<Engine::Object*> loaded;
    BehaviorGraph* shield = nullptr;
    BehaviorGraph* sword = nullptr;

    Graphs() {
        Verrin::Gestures::RegisterGestureGraphTypes();
        Verrin::Common::AssetRegistry::Clear();
        Verrin::Common::DataAssetLoader loader;
        Verrin::Gestures::AddGestureAssetTypes(loader);
        const std::filesystem::path dir(WW_GRAPH_ASSETS_DIR);
        loaded = loader.LoadFiles({dir / "magic-shield.json", dir / "magic-sword.json"});
        shield = Verrin::Common::AssetRegistry::Find<BehaviorGraph>("Magic Shield");
        sword = Verrin::Common::AssetRegistry::Find<BehaviorGraph>("Magic Sword");
        if (shield == nullptr || sword == nullptr) throw std::runtime_error("the spell graphs did not load");
    }
    ~Graphs() {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Verrin::Common::AssetRegistry::Clear();
    }
};

void Report(benchmark::State& state, int64_t detected) {
    state.counters["detected/op"] =
        benchmark::Counter(static_cast<double>(detected) / static_cast<double>(state.iterations()));
}

void BM_ShieldGestureFrame(benchmark::State& state) {
    // Both hands together in front of the chest, a little unsteady.
    RecordedUser recorded([](UserRig& rig, int frame) {
        const float wobble = 0.002f * static_cast<float>(frame % 7);
        rig.left->transform().SetLocalPosition({-0.08f, 1.3f + wobble, 0.35f});
        rig.right->transform().SetLocalPosition({0.08f, 1.3f - wobble, 0.35f});
    });
    Graphs graphs;
    BehaviorGraphExtensions::Evaluate(*graphs.shield, recorded.history);
    int64_t detected = 0;
    TimeOnNewFrames(state, recorded, [&] {
        detected += BehaviorGraphExtensions::Evaluate(*graphs.shield, recorded.history) ? 1 : 0;
    });
    Report(state, detected);
}
BENCHMARK(BM_ShieldGestureFrame)->UseManualTime();

void BM_SwordGestureFrame(benchmark::State& state) {
    // The right hand held out at shoulder height, the left at rest.
    RecordedUser recorded([](UserRig& rig, int frame) {
        const float wobble = 0.002f * static_cast<float>(frame % 7);
        rig.left->transform().SetLocalPosition({-0.2f, 1.2f, 0.3f});
        rig.right->transform().SetLocalPosition({0.25f, 1.4f + wobble, 0.55f});
    });
    Graphs graphs;
    Verrin::Gestures::BehaviorGraphInstance instance = graphs.sword->CreateInstance();
    instance.SetProperty("Hand", Verrin::Common::Hand::Right);
    BehaviorGraphExtensions::Evaluate(instance, recorded.history);
    int64_t detected = 0;
    TimeOnNewFrames(state, recorded, [&] {
        detected += BehaviorGraphExtensions::Evaluate(instance, recorded.history) ? 1 : 0;
    });
    Report(state, detected);
    instance.DestroyImmediate();
}
BENCHMARK(BM_SwordGestureFrame)->UseManualTime();

} // namespace
