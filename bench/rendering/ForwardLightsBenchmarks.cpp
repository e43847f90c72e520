// The tiled lighting's binning of one frame: 64 point and spot lights and 32 capsule casters into the
// tiles and depth bins of a 1920 × 1080 camera (96 items, 3 mask words a tile), PreSetup and
// SetupLights together: on the job workers, and with every job run inline on the calling thread.
// Reports time and allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/NativeList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/scene/Application.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/rendering/forward/ForwardLights.h"
#include "packages/rendering/forward/LightData.h"

namespace {

using Verrin::ForwardRendering::CapsuleShadowCaster;
using Verrin::ForwardRendering::ForwardLights;

// Builds a fixed set of lights and capsules once, then bins that same set again and again through
// one ForwardLights instance. LightScene owns the lists, the command buffer and the binner, and
// its Frame makes the two set-up calls in order. Both benchmarks run one frame before they start
// counting, so first-use allocations stay out of the figures; they differ in where the jobs run.
constexpr int Lights = 64;
constexpr int Casters = 32;

struct LightScene {
    LightScene() {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Level");
        Engine::Screen::SetResolution(1920, 1080);
        camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetClipPlanes(0.1f, 100.0f);

        // The lists live as long as the scene and are disposed of by hand in the destructor.
        lights = Engine::NativeList<Engine::VisibleLight>(Lights, Engine::Allocator::Persistent);
        casters = Engine::NativeList<CapsuleShadowCaster>(Casters, Engine::Allocator::Persistent);
        for (int i = 0; i < Lights; ++i) {
            // A spread across the view from 1 m to 33 m deep, every third a spot turned a different way.
            const float z = 1.0f + static_cast<float>(i) * 0.5f;
            // The sideways and vertical offsets grow with depth, so the lights fan out with the
            // view instead of crowding its middle when far away. Light 0 is at (-0.8, -0.3, 1) and
            // light 63 at (19.5, 4.875, 32.5).
            const Engine::Vector3 position(static_cast<float>(i % 8 - 4) * z * 0.2f, static_cast<float>(i % 5 - 2) * z * 0.15f, z);
            Engine::VisibleLight light;
            light.lightType = i % 3 == 0 ? Engine::LightType::Spot : Engine::LightType::Point;
            light.finalColor = Engine::Color(1, 1, 1, 1);
            // Pitch runs from -90 to 89 degrees and yaw from 0 to 359, both fixed by the index, so
            // each run bins the same directions. Light 3, a spot, gets pitch 21 and yaw 159.
            light.localToWorldMatrix = Engine::Matrix4x4::TRS(
                position, Engine::Quaternion::Euler(static_cast<float>(i * 37 % 180) - 90.0f, static_cast<float>(i * 53 % 360), 0),
                Engine::Vector3::one());
            // Ranges cycle through 1 to 4 and spot angles through 30 to 90 degrees, which varies
            // how much of the screen and depth a light covers.
            light.range = 1.0f + static_cast<float>(i % 4);
            light.spotAngle = 30.0f + static_cast<float>(i % 5) * 15.0f;
            lights.Add(light);
        }
        for (int i = 0; i < Casters; ++i) {
            const float z = 2.0f + static_cast<float>(i);
            const Engine::Vector3 start(static_cast<float>(i % 6 - 3) * 0.5f, -1.0f, z);
            // Nearly upright capsules, from y = -1 to y = 0.5, one for each metre of depth from 2
            // to 33.
            casters.Add(CapsuleShadowCaster{start, 0.7f, start + Engine::Vector3(0.0f, 1.5f, 0.2f), 0.15f});
        }
        // Taken after the last Add, so that the lists do not grow once the frame data refers to
        // them.
        data.visibleLights = lights.AsArray();
        data.capsuleShadowCasters = casters.AsArray();
        data.additionalLightsCount = Lights;
        data.shadowsMaxDistanceMultiplier = 5.0f;
        buffer = new Engine::CommandBuffer("Bench Lights");
    }
    ~LightScene() {
        // Destroyed first by hand, because members are otherwise destroyed after this body, when
        // the buffer, the lists and the application's objects are already gone.
        forward.reset();
        buffer->Release();
        lights.Dispose();
        casters.Dispose();
        Engine::Application::Reset();
    }
    void Frame() {
        forward->PreSetup(*camera, data);
        forward->SetupLights(*buffer, *camera, data);
        // Empties the recorded commands, so that they do not pile up from one iteration to the
        // next.
        buffer->Clear();
    }

    Engine::Camera* camera = nullptr;
    Engine::NativeList<Engine::VisibleLight> lights;
    Engine::NativeList<CapsuleShadowCaster> casters;
    Verrin::ForwardRendering::FrameData::LightData data;
    std::unique_ptr<ForwardLights> forward = std::make_unique<ForwardLights>();
    Engine::CommandBuffer* buffer = nullptr;
};

void BinOnTheJobWorkers(benchmark::State& state) {
    LightScene scene;
    scene.Frame();
    // Declared after the scene and so destroyed before it, which keeps the scene's teardown out of
    // the count.
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.forward->tileMasks()[0]);
    }
    state.counters["tileWidth"] = scene.forward->tileWidth();
    state.counters["bins"] = scene.forward->binCount();
}
// Wall-clock time, because the calling thread's CPU time would leave out the work done on the job
// threads.
BENCHMARK(BinOnTheJobWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BinOnOneThread(benchmark::State& state) {
    LightScene scene;
    // Switched before the warm-up frame, so that this frame already takes the inline path that is
    // measured.
    Engine::JobSystem::SetInlineForTests(true);
    scene.Frame();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.forward->tileMasks()[0]);
    }
    // The switch belongs to the job system and not to this scene, so it has to be put back or
    // later benchmarks would run inline too.
    Engine::JobSystem::SetInlineForTests(false);
}
BENCHMARK(BinOnOneThread)->Unit(benchmark::kMicrosecond);

} // namespace
