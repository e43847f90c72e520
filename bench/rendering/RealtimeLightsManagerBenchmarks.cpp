// The realtime-light manager's work for one camera, as the engine's before-render notification runs it:
// 16 registered point and spot lights (12 in view) and 24 capsule casters (16 in view), culled and handed
// on. The four-light path (as the game starts) and the tiled path with shadows on (as a quality preset
// switches it), each reporting time and allocations per camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/scene/Application.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/rendering/forward/RealtimeLight.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace {

using Verrin::ForwardRendering::CapsuleShadowCaster;
using Verrin::Rendering::ICapsuleShadowCaster;
using Verrin::Rendering::RealtimeLightsManager;

// Fills a room with lamps and capsule casters, some in front of the camera and some behind it, and
// calls the manager's OnPreRender directly for that camera. FixedCaster hands back a stored
// capsule, so reading a caster costs next to nothing beside the manager's own work. The manager is
// reached through static calls, so LitRoom resets the application and initializes the manager
// before it adds anything. Both benchmarks make one pass before counting, and the second switches
// the path and shadows first.
struct FixedCaster : ICapsuleShadowCaster {
    CapsuleShadowCaster value;
    bool IsEnabled() const override { return true; }
    bool OverrideConeAngle() const override { return false; }
    CapsuleShadowCaster Value() const override { return value; }
};

struct LitRoom {
    LitRoom() {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::RegisterScene("Room", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Room");
        Engine::Screen::SetResolution(1920, 1080);
        // Comes after the reset and before the first lamp or caster is added, so that they join a
        // freshly initialized manager.
        RealtimeLightsManager::Initialize();
        Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
        camera = eye->AddComponent<Engine::Camera>();
        camera->SetClipPlanes(0.1f, 50.0f);
        eye->AddComponent<Verrin::Rendering::RealtimeLightsCamera>();
        for (int i = 0; i < 16; ++i) {
            // Every fourth behind the camera, out of its reach.
            const float z = i % 4 == 3 ? -10.0f : 2.0f + static_cast<float>(i);
            Engine::SceneObject* lamp = Engine::SceneObject::Create("Lamp");
            lamp->transform().SetPosition({static_cast<float>(i % 5 - 2) * 0.6f, 1.0f, z});
            lamp->transform().SetRotation(Engine::Quaternion::Euler(30.0f, static_cast<float>(i * 40), 0.0f));
            Engine::Light* light = lamp->AddComponent<Engine::Light>();
            light->SetType(i % 3 == 0 ? Engine::LightType::Spot : Engine::LightType::Point);
            light->SetRange(2.0f + static_cast<float>(i % 3));
            light->SetSpotAngle(50.0f);
            // Added last, when the Light on the same object already has its type, range and angle.
            lamp->AddComponent<Verrin::Rendering::RealtimeLight>();
        }
        for (int i = 0; i < 24; ++i) {
            auto caster = std::make_shared<FixedCaster>();
            // Casters 2, 5, 8 and so on, 8 of the 24, go 20 behind the camera; the other 16 stand
            // from z = 1.5 to z = 12.5.
            const float z = i % 3 == 2 ? -20.0f : 1.5f + static_cast<float>(i) * 0.5f;
            caster->value = {{static_cast<float>(i % 4 - 2) * 0.4f, 0.0f, z}, 0.0f, {static_cast<float>(i % 4 - 2) * 0.4f, 1.2f, z}, 0.2f};
            RealtimeLightsManager::RegisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(caster));
            // The room keeps its own share of each caster, so they stay alive for the whole run
            // whatever the manager's reference holds.
            casters.push_back(caster);
        }
    }
    // The reset runs while the casters still exist, since members are destroyed after the
    // destructor's body.
    ~LitRoom() { Engine::Application::Reset(); }

    Engine::Camera* camera = nullptr;
    std::vector<std::shared_ptr<FixedCaster>> casters;
};

void FourLightPathPerCamera(benchmark::State& state) {
    LitRoom room;
    // Run once outside the count, so that buffers sized on the first pass are not charged to the
    // loop.
    RealtimeLightsManager::OnPreRender(*room.camera);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) RealtimeLightsManager::OnPreRender(*room.camera);
}
BENCHMARK(FourLightPathPerCamera)->Unit(benchmark::kMicrosecond);

void TiledPathWithShadowsPerCamera(benchmark::State& state) {
    LitRoom room;
    // Set before the first pass, so that the warm-up takes the same path as the loop.
    RealtimeLightsManager::SetUseForwardPlus(true);
    RealtimeLightsManager::SetIsShadowsEnabled(true);
    // Fewer than the 12 lamps in view, so more lamps are on offer than the limit.
    RealtimeLightsManager::SetMaxLights(8);
    RealtimeLightsManager::OnPreRender(*room.camera);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) RealtimeLightsManager::OnPreRender(*room.camera);
    // Read from the last pass, these show how many lights and casters were handed on, a check that
    // the run did the intended work.
    state.counters["lights"] = RealtimeLightsManager::lightData().additionalLightsCount;
    state.counters["casters"] = RealtimeLightsManager::lightData().capsuleShadowCasters.Length();
}
BENCHMARK(TiledPathWithShadowsPerCamera)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
