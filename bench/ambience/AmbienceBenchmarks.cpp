// The reverb manager's per-frame work with 16 reverb zones in the scene, four of them around the user's
// head: the zone scan with its blend on its own, and a whole frame with the manager writing the nine
// mixer parameters; and the ambience manager's nearest-zone scan over 16 box zones. Reports time and
// allocations per operation.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/ambience/AmbianceZone.h"
#include "game/ambience/AmbianceZoneManager.h"
#include "game/ambience/AmbienceComponents.h"
#include "game/ambience/ReverbZone.h"
#include "game/ambience/ReverbZoneManager.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using WildWeave::ReverbZoneManager;

// Used for both kinds of zone, so changing it resizes the reverb scan and the ambience scan
// together.
constexpr int Zones = 16;

// Each benchmark call builds its own scene and tears it down again, so nothing added by one
// benchmark is left for the next.
struct ReverbScene {
    ReverbScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        // The scene's builder is empty: everything in the level comes from the lines below.
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Level");

        mixer = Engine::AudioMixer::Create("Master Mixer");
        for (const char* name : ReverbZoneManager::ParameterNames) Expose(name);
        // The wetness name is not part of ParameterNames, so it is exposed separately;
        // BM_ReverbFrame reads it back under this name.
        Expose(ReverbZoneManager::WetnessName);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);

        for (int i = 0; i < Zones; ++i) {
            // Every fourth zone near the head, the others 40 m and more away.
            const float x = i % 4 == 0 ? static_cast<float>(i) * 0.25f : 40.0f + static_cast<float>(i);
            Engine::SceneObject* o = Engine::SceneObject::Create("Zone");
            // Zones 0, 4, 8 and 12 land at x 0, 1, 2 and 3, the others between 41 and 55. The
            // nearest far zone is 38 from the near group, well past the maximum distance of 8.
            o->transform().SetPosition({x, 1.6f, 0});
            auto* carrier = o->AddComponent<Engine::AudioReverbZone>();
            carrier->SetMinDistance(2.0f);
            carrier->SetMaxDistance(8.0f);
            o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity().Add(WildWeave::ReverbZoneComponent{});
            // Added last, when the carrier with its distances and the entity's component are
            // already in place.
            o->AddComponent<WildWeave::ReverbZone>();
        }
        auto* manager = Engine::SceneObject::Create("Reverb")->AddComponent<ReverbZoneManager>();
        manager->SetMasterAudioMixerGroup(mixer->masterGroup());
        manager->SetUserInfo(user);
        // One frame passes before any measuring, with the manager's mixer group and user already
        // set, so first-frame work stays out of the results.
        Engine::FrameLoop::Step(0.02f);
    }
    // The body runs before the members are destroyed, so the user and the rig still exist while
    // the application is reset. The mixer is a plain pointer and has to be destroyed by hand.
    ~ReverbScene() {
        Engine::Object::DestroyImmediate(mixer);
        Engine::Application::Reset();
    }
    // Adds a parameter to the master group and exposes it under the same name, so callers need
    // only one string for both.
    void Expose(const char* name) {
        mixer->ExposeParameter(name, mixer->AddEffectParameter(*mixer->masterGroup(), name, 0.0f));
    }

    Engine::AudioMixer* mixer = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
};

void BM_ReverbZoneScanAndBlend(benchmark::State& state) {
    ReverbScene scene;
    const Engine::Vector3 head = scene.rig.head->transform().position();
    // A blend without weight would time a scan that finds nothing. An error set before the loop
    // keeps the loop from running at all.
    if (ReverbZoneManager::BlendAt(head).MaxWeight <= 0.0f) state.SkipWithError("no zone around the head");
    Bench::AllocationScope allocations(state);
    // The result is otherwise unused; this keeps the compiler from dropping the call.
    for (auto _ : state) benchmark::DoNotOptimize(ReverbZoneManager::BlendAt(head));
}
BENCHMARK(BM_ReverbZoneScanAndBlend);

// Times everything a frame does in this scene, not the manager alone; compare with
// BM_ReverbZoneScanAndBlend for the share of the scan.
void BM_ReverbFrame(benchmark::State& state) {
    ReverbScene scene;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) Engine::FrameLoop::Step(0.02f);
    float wetness = -1.0f;
    if (!scene.mixer->GetFloat(ReverbZoneManager::WetnessName, wetness) || wetness != 0.0f)
        state.SkipWithError("the blend did not reach the mixer");
}
BENCHMARK(BM_ReverbFrame);

// The ambience zones are added after the scene's only frame and none follows, so the scan depends
// on zones being found without another step.
void BM_AmbienceZoneScan(benchmark::State& state) {
    ReverbScene scene; // the same loaded scene, its reverb zones not counting here
    for (int i = 0; i < Zones; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Ambience Zone");
        // Centres 3 apart with boxes 2 wide leave a gap of 1 between neighbours, so no point lies
        // in two zones.
        o->transform().SetPosition({static_cast<float>(i) * 3.0f, 0, 10});
        o->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
        o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity().Add(WildWeave::AmbianceZoneComponent{});
        o->AddComponent<WildWeave::AmbianceZone>();
    }
    // Zone 7 is centred at 7 * 3 = 21 and spans 20 to 22, so the camera is inside it. The next box
    // starts at 23, 1.8 away, which leaves one clear nearest zone.
    const Engine::Vector3 camera{21.2f, 0, 10};
    // This call also runs the scan once before allocations are counted.
    if (WildWeave::AmbianceZoneManager::ClosestZone(camera, 0.5f).IsNull()) state.SkipWithError("no zone found");
    Bench::AllocationScope allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(WildWeave::AmbianceZoneManager::ClosestZone(camera, 0.5f));
}
BENCHMARK(BM_AmbienceZoneScan);

} // namespace
