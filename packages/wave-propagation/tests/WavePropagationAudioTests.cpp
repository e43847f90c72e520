// The water's sound over a surface whose propagation texture the test writes as the device would: the
// loop's volume and pitch following the read-back level and fading, the splashes and their re-arming,
// read-backs in flight, a missing source, and the surface's own trigger splashes when the sound is off.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/wave-propagation/WavePropagation.h"
#include "packages/wave-propagation/WavePropagationAudio.h"

namespace WavePropagationAudioTests {

using namespace Engine;
using Verrin::Common::Range;
using Verrin::WavePropagation::WavePropagation;
using Verrin::WavePropagation::WavePropagationAudio;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

namespace {

constexpr float kFrame = 0.02f;

// Every platform, the unknown one of a test without a platform provider included.
PlatformMask Everywhere() { return {PlatformMask::IncludeExclude::Include, static_cast<Platform>(~0)}; }

class WaterSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Log::SetEchoToStderr(false);
        log.emplace();
        Time::SetClock(std::make_shared<ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Application::Boot("Level");
        // The splashes' pooled sources are spawned into the scene's context.
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(), std::make_shared<DI::SceneContext>(nullptr));
        SceneObject* sourceTemplate = &ObjectTemplate::Create("Source")->root();
        sourceTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        spawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        container->Bind<Verrin::Audio::AudioSpawner>().FromInstance(spawner);
        // Long enough that every splash of a test is still playing at its end.
        splashes = {Handle<AudioClip>(AudioClip::Create("Splash A", 60000, 1, 1000)),
                    Handle<AudioClip>(AudioClip::Create("Splash B", 60000, 1, 1000))};
        loopClip = AudioClip::Create("Water Loop", 4000, 1, 1000);
        RenderTextureDescriptor descriptor;
        descriptor.width = descriptor.height = 4;
        descriptor.colorFormat = RenderTextureFormat::ARGBHalf;
        descriptor.useMipMap = true;
        waves = new RenderTexture(descriptor);
    }
    void TearDown() override {
        // A read-back callback that throws is only logged.
        EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Exception), 0u);
        log.reset();
        AsyncGPUReadback::SetSupported(true);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    // The sound on an inactive object at (2, 1, 0), injected and set up, then activated as a scene's is.
    WavePropagationAudio* MakeSound(Range volumeRange = Range(0.0f, 4.0f), PlatformMask mask = Everywhere(), int capacity = 4) {
        SceneObject* object = SceneObject::Create("Water Sound");
        object->transform().SetPosition({2.0f, 1.0f, 0.0f});
        object->SetActive(false);
        loop = object->AddComponent<AudioSource>();
        loop->SetClip(loopClip);
        loop->SetLoop(true);
        auto* sound = object->AddComponent<WavePropagationAudio>();
        container->Inject(*sound);
        sound->SetReferences(loop, waves, splashes);
        sound->SetPlatformMask(mask);
        sound->SetVolumeValueRange(volumeRange);
        sound->SetVolumeMovingAverageCapacity(capacity);
        object->SetActive(true);
        loop->Play();
        return sound;
    }
    // What the device's propagation pass leaves: half the texels at twice the energy, half empty, so
    // that only the average reads the energy.
    void Energy(float energy) {
        std::vector<Color> texels(16);
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = Color(0.0f, i % 2 == 0 ? 2.0f * energy / 10000.0f : 0.0f, 0.0f, 1.0f);
        waves->SetPixels(texels);
    }
    // Each energy in one frame, then the frame in which the last one arrives (its request of that frame
    // reads the last energy again and is still in flight).
    void Feed(std::initializer_list<float> energies) {
        for (float e : energies) {
            Energy(e);
            FrameLoop::Step(kFrame);
        }
        FrameLoop::Step(kFrame);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(kFrame);
    }
    // The splash sources playing now.
    std::vector<AudioSource*> Splashing() const {
        std::vector<AudioSource*> found;
        for (AudioSource* source : SceneManager::FindObjectsOfType<AudioSource>())
            if (source->isPlaying() && (source->clip() == splashes[0].Get() || source->clip() == splashes[1].Get()))
                found.push_back(source);
        return found;
    }

    std::optional<LogCapture> log;
    std::shared_ptr<DI::DiContainer> container = DI::DiContainer::Create();
    std::shared_ptr<Verrin::Audio::AudioSpawner> spawner;
    std::vector<Handle<AudioClip>> splashes;
    AudioClip* loopClip = nullptr;
    AudioSource* loop = nullptr;
    RenderTexture* waves = nullptr;
};

} // namespace

TEST_F(WaterSoundTest, TheLoopFollowsTheReadBackLevelAndFadesBackToSilence) {
    WavePropagationAudio* sound = MakeSound();
    Energy(0.0f);
    Frames(3);
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 1) << "one read-back asked for each frame";
    EXPECT_EQ(loop->volume(), 0.0f);
    EXPECT_NEAR(loop->pitch(), 0.85f, 1e-5f) << "the bottom of the pitch range at silence";

    // Four frames at energy 4 fill the average (capacity 4) to 4, below the splashes' 5; the loop is set
    // from the level of its frame, before the fade moves on.
    Feed({4.0f, 4.0f, 4.0f, 4.0f});
    EXPECT_TRUE(Splashing().empty());
    EXPECT_GT(sound->currentVolume(), 3.0f);
    EXPECT_LT(sound->currentVolume(), 4.0f) << "fading";
    EXPECT_NEAR(loop->volume(), 1.0f, 1e-5f) << "level 4 at the top of 0 .. 4";
    EXPECT_NEAR(loop->pitch(), 0.85f + 0.3f * 4.0f / 5.0f, 1e-5f);

    // Still water: the level fades to nothing over 0.75 s.
    Energy(0.0f);
    Frames(10);
    EXPECT_GT(loop->volume(), 0.0f);
    Frames(40);
    EXPECT_EQ(sound->currentVolume(), 0.0f);
    EXPECT_EQ(loop->volume(), 0.0f);

    // Every tween killed at once: the next rise still fades.
    TweenManager::KillAll();
    Feed({4.0f, 4.0f, 4.0f, 4.0f});
    EXPECT_GT(sound->currentVolume(), 3.0f);
    Energy(0.0f);
    Frames(50);
    EXPECT_EQ(sound->currentVolume(), 0.0f);
}

TEST_F(WaterSoundTest, AnEmptyVolumeRangeKeepsTheLoopSilent) {
    WavePropagationAudio* sound = MakeSound(Range(2.0f, 2.0f));
    Feed({3.0f, 3.0f, 3.0f, 3.0f});
    Frames(1);
    EXPECT_GT(sound->currentVolume(), 2.0f);
    EXPECT_EQ(loop->volume(), 0.0f);
}

TEST_F(WaterSoundTest, AnAverageReachingFivePlaysASplashScaledByTheLatestEnergy) {
    WavePropagationAudio* sound = MakeSound();
    // Averages 1.25, 2.5, 3.75, then 5.5 with the 7: a splash at 5 would have been at 0.3 and disarmed.
    Feed({5.0f, 5.0f, 5.0f, 7.0f});
    const std::vector<AudioSource*> playing = Splashing();
    ASSERT_EQ(playing.size(), 1u);
    const AudioSource* splash = playing.front();
    EXPECT_NEAR(splash->volume(), 0.5f, 1e-4f) << "0.3 + (7 - 5) / (10 - 5) x (0.8 - 0.3)";
    EXPECT_GE(splash->pitch(), 0.95f);
    EXPECT_LE(splash->pitch(), 1.05f);
    EXPECT_EQ(splash->spatialBlend(), 1.0f);
    EXPECT_EQ(splash->minDistance(), 0.0f);
    EXPECT_EQ(splash->maxDistance(), 30.0f);
    EXPECT_FALSE(splash->loop());
    EXPECT_EQ(splash->transform().position(), Vector3(2.0f, 1.0f, 0.0f)) << "at the sound's place";
    EXPECT_FALSE(sound->canSplash());
    EXPECT_LT(sound->currentVolume(), 5.0f) << "the splash's level is damped";
}

TEST_F(WaterSoundTest, NoSecondSplashUntilTheEnergyFallsBelowHalfAndRisesAgain) {
    WavePropagationAudio* sound = MakeSound();
    Feed({6.0f, 6.0f, 6.0f, 6.0f});
    ASSERT_EQ(Splashing().size(), 1u);

    // Rough water for 2 s, well past the splash interval: still one.
    Energy(8.0f);
    Frames(100);
    EXPECT_EQ(Splashing().size(), 1u);
    EXPECT_FALSE(sound->canSplash());

    // Calm at 0.6 is not calm enough; below 0.5 re-arms, and the next rise splashes.
    Feed({0.6f});
    EXPECT_FALSE(sound->canSplash());
    Feed({0.4f});
    EXPECT_TRUE(sound->canSplash());
    Feed({9.0f, 9.0f, 9.0f});
    EXPECT_EQ(Splashing().size(), 2u) << "once the average is back above 5";
}

TEST_F(WaterSoundTest, ARearmedRiseWithinTheSplashIntervalDisarmsWithoutASound) {
    WavePropagationAudio* sound = MakeSound();
    Feed({6.0f, 6.0f, 6.0f, 6.0f});
    ASSERT_EQ(Splashing().size(), 1u);
    // Re-armed by the 0 and risen again (average 5.25) within 0.5 s of the splash.
    Feed({0.0f, 9.0f, 9.0f});
    EXPECT_EQ(Splashing().size(), 1u);
    EXPECT_FALSE(sound->canSplash());
}

TEST_F(WaterSoundTest, ReadBacksInFlightTogetherAreEachHandledOnArrival) {
    WavePropagationAudio* sound = MakeSound();
    Frames(1);
    FrameLoop::Step(kFrame); // the last frame's read-back is in flight
    Energy(2.0f);
    sound->Update();
    Energy(6.0f);
    sound->Update();
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 3);
    FrameLoop::Step(kFrame);
    // 0, then 2 (average 0.5), then 6 (average 2), less one step of the fade; with the 2 lost the level
    // would have risen to 1.5 only, with the 6 lost to 0.5.
    EXPECT_NEAR(sound->currentVolume(), 1.9f, 0.1f);
}

TEST_F(WaterSoundTest, WithoutASourceTheSoundIsOffButTheReadBacksGoOn) {
    WavePropagationAudio* sound = MakeSound();
    sound->SetReferences(nullptr, waves, splashes);
    Feed({8.0f, 8.0f, 8.0f, 8.0f});
    EXPECT_EQ(AsyncGPUReadback::pendingCount(), 1);
    EXPECT_TRUE(Splashing().empty());
    EXPECT_EQ(sound->currentVolume(), 0.0f);

    // A source given later is driven from the next arrival.
    sound->SetReferences(loop, waves, splashes);
    Feed({8.0f, 8.0f});
    EXPECT_EQ(Splashing().size(), 1u) << "the third arrival since brings the average to 6";
    EXPECT_GT(sound->currentVolume(), 0.0f);
}

TEST_F(WaterSoundTest, ADeviceWithoutReadBackALeftOutPlatformOrAnEmptyAverageSwitchesTheSoundOff) {
    struct Case {
        const char* name;
        bool readBack;
        PlatformMask mask;
        int capacity;
        std::size_t errors;
    };
    const PlatformMask nowhere{PlatformMask::IncludeExclude::Exclude, static_cast<Platform>(~0)};
    for (const Case& c : {Case{"no read-back", false, Everywhere(), 4, 0}, Case{"platform left out", true, nowhere, 4, 0},
                          Case{"an average of nothing", true, Everywhere(), 0, 1}}) {
        SCOPED_TRACE(c.name);
        AsyncGPUReadback::SetSupported(c.readBack);
        WavePropagationAudio* sound = MakeSound(Range(0.0f, 4.0f), c.mask, c.capacity);
        EXPECT_FALSE(sound->enabled());
        EXPECT_EQ(log->Count(LogType::Error), c.errors);
        log->Clear();
        Feed({8.0f, 8.0f, 8.0f, 8.0f});
        EXPECT_EQ(AsyncGPUReadback::pendingCount(), 0);
        EXPECT_TRUE(Splashing().empty());
        Object::DestroyImmediate(&sound->sceneObject());
        AsyncGPUReadback::SetSupported(true);
    }
}

TEST_F(WaterSoundTest, WithTheSoundOffTheSurfacesTriggerPlaysTheSplashes) {
    AsyncGPUReadback::SetSupported(false);
    WavePropagationAudio* sound = MakeSound();
    ASSERT_FALSE(sound->enabled());
    SceneObject* surfaceObject = SceneObject::Create("Surface");
    auto* surface = surfaceObject->AddComponent<WavePropagation>();
    surface->SetAudio(sound);
    surface->SetSplashVelocityRange(Range(1.0f, 3.0f));
    // Apart, so that no contact changes their speeds.
    SceneObject* stone = SceneObject::Create("Stone");
    stone->transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* stoneCollider = stone->AddComponent<SphereCollider>();
    auto* body = stone->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    SceneObject* mist = SceneObject::Create("Mist");
    mist->transform().SetPosition({20.0f, 0.0f, 0.0f});
    mist->AddComponent<RigidBody>()->SetUseGravity(false);
    auto* mistCollider = mist->AddComponent<SphereCollider>();
    mistCollider->SetIsTrigger(true);
    SceneObject* stillObject = SceneObject::Create("Still");
    stillObject->transform().SetPosition({30.0f, 0.0f, 0.0f});
    auto* still = stillObject->AddComponent<SphereCollider>();

    Frames(20);
    struct Entry {
        const char* what;
        Collider* collider;
        Vector3 velocity;
        std::size_t splashesAfter;
    };
    const Entry entries[] = {
        {"too slow", stoneCollider, {0.0f, -0.9f, 0.0f}, 0},
        {"a trigger", mistCollider, {0.0f, -2.0f, 0.0f}, 0},
        {"no body", still, {}, 0},
        {"at 2 m/s", stoneCollider, {0.0f, -2.0f, 0.0f}, 1},
        {"again within 0.25 s", stoneCollider, {0.0f, -3.0f, 0.0f}, 1},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.what);
        if (Collider* c = e.collider; c->attachedRigidbody() != nullptr) c->attachedRigidbody()->SetVelocity(e.velocity);
        surface->OnTriggerEnter(*e.collider);
        Frames(1);
        EXPECT_EQ(Splashing().size(), e.splashesAfter);
    }
    ASSERT_EQ(Splashing().size(), 1u);
    EXPECT_NEAR(Splashing().front()->volume(), 0.5f, 1e-4f) << "2 m/s halfway up 1 .. 3";

    Frames(15);
    body->SetVelocity({0.0f, -5.0f, 0.0f});
    surface->OnTriggerEnter(*stoneCollider);
    Frames(1);
    ASSERT_EQ(Splashing().size(), 2u) << "past 0.25 s";
    for (const AudioSource* splash : Splashing()) {
        if (splash->volume() != 0.5f) EXPECT_EQ(splash->volume(), 1.0f) << "at full volume beyond the range";
    }

    // With the sound on, its read-backs hear the water and the trigger stays quiet.
    sound->SetEnabled(true);
    Frames(15);
    surface->OnTriggerEnter(*stoneCollider);
    Frames(1);
    EXPECT_EQ(Splashing().size(), 2u);
}

} // namespace WavePropagationAudioTests
