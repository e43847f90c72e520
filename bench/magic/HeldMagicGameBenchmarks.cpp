// One frame of the held magic at rest in the booted game on the scripted headset (the game as the
// runner boots it, its scene files composing the player and the magic): the player's rig, both hands
// open and still, nothing held, the gesture graphs judged, the headset rig's camera rendered. Time and
// heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/files/Folders.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "engine/testing/TempFolder.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/saving/SaveDataInstaller.h"

namespace {

constexpr float FrameDelta = 0.02f;

// The game booted on the scripted headset as the runner boots it (as the composition's game tests
// boot it), in a data folder of its own; shut down and its engine state reset on destruction.
// Empty (held magic null) when the boot failed.
class BootedGame {
public:
    BootedGame() : _data("ww-bench-held-magic") {
        Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Folders::SetPersistentDataPath(_data.path());
        Engine::Folders::SetStreamingAssetsPath(WW_STREAMING_ASSETS_DIR);
        Engine::Folders::SetTemporaryCachePath(_data.path() / "cache");
        Engine::CommandLine::SetCommandLineArgs(WildWeave::GameCommandLine("wild-weave", {"-vrmode"}));
        // The head and both controllers tracked, at rest (the runtime's space: z flipped).
        Engine::HeadsetState& feed = Engine::HeadsetRuntime::Feed();
        Track(feed.node(Engine::HeadsetNode::EyeCenter), {0.0f, 1.6f, 0.0f});
        feed.leftTouch.connected = feed.rightTouch.connected = true;
        Track(feed.node(Engine::HeadsetNode::HandLeft), {-0.4f, 0.9f, 0.0f});
        Track(feed.node(Engine::HeadsetNode::HandRight), {0.2f, 1.2f, -0.3f});
        WildWeave::RegisterGame(WildWeave::GameDataAssets::DefaultFolder());
        Engine::Application::Boot(WildWeave::MainSceneName);
        if (!Engine::GameRuntime::isRunning()) return;
        Frames(30); // warm: the body history's ring, the scratch lists, the render step's lists sized
        if (auto* scene = Engine::GameRuntime::ActiveSceneContainer())
            _behavior = scene->Resolve<WildWeave::WildWeaveBehavior>().get();
    }
    ~BootedGame() {
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        Reset();
        Engine::Folders::SetPersistentDataPath({});
        Engine::Folders::SetStreamingAssetsPath({});
        Engine::Folders::SetTemporaryCachePath({});
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    static void Frame() { Engine::FrameLoop::Step(FrameDelta); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    WildWeave::WildWeaveBehavior* Behavior() const { return _behavior; }

private:
    static void Track(Engine::HeadsetNodeState& node, Engine::Vector3 runtimePosition) {
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose(runtimePosition, Engine::Quaternion::identity());
    }
    static void Reset() {
        Engine::Application::Reset();
        Engine::InputSystem::Reset();
        Engine::HeadsetRuntime::Reset();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
        Engine::Physics::Reset();
        Engine::NavMesh::Reset();
        Verrin::WildWeave::MainInstaller::ResetState();
        Verrin::Saving::SaveDataInstaller::ResetState();
    }

    EngineTesting::TempFolder _data;
    WildWeave::WildWeaveBehavior* _behavior = nullptr;
};

void BM_HeldMagicGameFrameAtRest(benchmark::State& state) {
    BootedGame game;
    if (game.Behavior() == nullptr) {
        state.SkipWithError("the game did not boot with its held magic");
        return;
    }
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            BootedGame::Frame();
            benchmark::DoNotOptimize(game.Behavior()->ParticleCountBoth());
        }
    }
    state.counters["cameras"] = static_cast<double>(Engine::RenderStep::frameRenders().size());
}
BENCHMARK(BM_HeldMagicGameFrameAtRest);

} // namespace
