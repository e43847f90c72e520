#pragma once
// The gesture benchmarks' user: a rig whose frames fill a whole body history at 90 frames per second,
// and the manual timing of one evaluation per newly appended frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace Bench {

struct RecordedUser {
    static constexpr float Dt = 1.0f / 90.0f;
    // Places the rig before frame `frame` (counted from 0) is appended.
    using Move = std::function<void(Verrin::Scene::User::Testing::UserRig& rig, int frame)>;

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    Verrin::Gestures::RuntimeUserHistory history;

    explicit RecordedUser(Move move = {}) : _move(std::move(move)) {
        Engine::Application::Reset();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        history.SetUserInfo(user);
        for (int i = 0; i < Verrin::Gestures::RuntimeUserHistory::DefaultMaxFrameCount; ++i) Append();
    }
    ~RecordedUser() { Engine::Application::Reset(); }
    RecordedUser(const RecordedUser&) = delete;
    RecordedUser& operator=(const RecordedUser&) = delete;

    // One engine frame, the rig moved, one frame appended.
    void Append() {
        Engine::FrameLoop::Step(Dt);
        if (_move) _move(rig, _frames);
        ++_frames;
        history.Tick();
    }

private:
    Move _move;
    int _frames = 0;
};

// For a benchmark with UseManualTime: each iteration appends a frame, then times `evaluate` alone (the
// two clock reads included) and counts its allocations into "allocs/op".
template <class Evaluate>
void TimeOnNewFrames(benchmark::State& state, RecordedUser& recorded, Evaluate&& evaluate) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        recorded.Append();
        const std::uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        evaluate();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

} // namespace Bench
