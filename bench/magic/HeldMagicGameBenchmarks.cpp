// One frame of the held magic at rest in the game's composition on the scripted headset (the fixture
// the held magic's game tests use): the player's rig, both hands open and still, nothing held, the
// gather graph judged, the headset rig's camera rendered. Time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/testing/HeldMagicGame.h"

namespace {

// The test fixture driven by hand: set up and booted on construction, torn down on destruction.
class HeldMagicAtRest final : public HeldMagicTest::HeldMagicGame {
public:
    HeldMagicAtRest() {
        SetUp();
        Boot();
        Frames(30); // warm: the body history's ring, the scratch lists, the render step's lists sized
    }
    ~HeldMagicAtRest() override { TearDown(); }
    void TestBody() override {}

    using HeldMagicGame::Frame;
    WildWeave::WildWeaveBehavior* Behavior() const { return behavior; }
};

void BM_HeldMagicGameFrameAtRest(benchmark::State& state) {
    HeldMagicAtRest game;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            HeldMagicAtRest::Frame();
            benchmark::DoNotOptimize(game.Behavior()->ParticleCountBoth());
        }
    }
    state.counters["cameras"] = static_cast<double>(Engine::RenderStep::frameRenders().size());
}
BENCHMARK(BM_HeldMagicGameFrameAtRest);

} // namespace
