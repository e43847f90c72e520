// The voice settings a platform gets when the scene starts: the microphone's volume multiplier and
// flat-screen push-to-talk switched off, each on the platforms of its mask only.
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "game/save/MicSaveData.h"
#include "game/speech/DisableScreenModePushToTalkOnStart.h"
#include "game/speech/MicInput.h"
#include "game/speech/PlatformMicVolumeMultiplier.h"
#include "game/speech/tests/SpeechRoadFixture.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace PlatformSettingsTests {

using namespace SpeechRoadTest;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using Include = Verrin::WildWeave::PlatformMask::IncludeExclude;

namespace {

// Gives a fixed answer, so the outcome of each mask case doesn't depend on the machine running the
// tests.
class SteamScreenProvider final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return Platform::SteamScreenMode; }
    bool IsSteamDeck() const override { return false; }
};

// Played on the flat screen of a PC.
class PlatformSettingsTest : public SpeechRoadFixture {
public:
    // The container and its binding must exist before the platform is asked for. The assertion is
    // fatal because the expected results below hold for this platform only; googletest skips the
    // test body when it fails here.
    void SetUp() override {
        SpeechRoadFixture::SetUp();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<SteamScreenProvider>());
        ASSERT_EQ(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform(), Platform::SteamScreenMode);
    }
    // The project goes last, so its container still exists while the components made here and the
    // road's object are destroyed.
    void TearDown() override {
        for (Engine::SceneObject* made : objects) Engine::Object::DestroyImmediate(made);
        objects.clear();
        SpeechRoadFixture::TearDown();
        project.reset();
    }
    // Despite the name, the component has not started when it is returned. Its object is switched
    // off before the component is added, so the caller can set the mask and values first, then
    // activate the object and run a frame.
    template <class T>
    T* Started() {
        Engine::SceneObject* made = Engine::SceneObject::Create("Platform settings");
        objects.push_back(made);
        made->SetActive(false);
        return made->AddComponent<T>();
    }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    // Objects from earlier cases stay active until TearDown.
    std::vector<Engine::SceneObject*> objects;
};

// Expected results for SteamScreenMode, which counts both as a flat screen and as Steam. Including
// ScreenMode therefore matches and excluding Steam rules it out, while excluding Mobile doesn't
// touch it. A default mask lets every platform in.
const struct {
    const char* name;
    PlatformMask mask;
    bool applies;
} MaskCases[] = {
    {"a new mask", PlatformMask{}, true},
    {"the flat screens listed", PlatformMask{Include::Include, Platform::ScreenMode}, true},
    {"only headsets listed", PlatformMask{Include::Include, Platform::VR}, false},
    {"Steam left out", PlatformMask{Include::Exclude, Platform::Steam}, false},
    {"phones left out", PlatformMask{Include::Exclude, Platform::Mobile}, true},
};

} // namespace

TEST_F(PlatformSettingsTest, TheVolumeMultiplierIsSetWhenItStartsOnItsPlatformsOnly) {
    for (const auto& c : MaskCases) {
        SCOPED_TRACE(c.name);
        // The multiplier is static and keeps the previous case's 0.25, so it is put back to 1 for
        // a case that doesn't apply to be noticed.
        MicInput::SetMicVolumeMultiplier(1.0f);
        auto* multiplier = Started<PlatformMicVolumeMultiplier>();
        EXPECT_FLOAT_EQ(multiplier->VolumeMultiplier(), 0.5f) << "the default";
        multiplier->SetPlatformMask(c.mask);
        // Differs from both the default 0.5 and the reset value 1, so the final check can tell
        // which of them was applied.
        multiplier->SetVolumeMultiplier(0.25f);
        EXPECT_FLOAT_EQ(MicInput::MicVolumeMultiplier(), 1.0f) << "nothing before it starts";
        multiplier->sceneObject().SetActive(true);
        Frames(1, Frame);
        EXPECT_FLOAT_EQ(MicInput::MicVolumeMultiplier(), c.applies ? 0.25f : 1.0f);
    }
}

// The multiplier scales what the gate hands on: the capture's playback and the recorded samples.
TEST_F(PlatformSettingsTest, TheMultiplierScalesTheRecordedSamplesAndThePlayback) {
    Allow(true, true);
    MakeRoad<PlatformMicVolumeMultiplier>();
    object->GetComponent<PlatformMicVolumeMultiplier>()->SetVolumeMultiplier(0.5f);
    Wake();
    SpeechMicInput::SetIsActive(true);
    Frames(1, Frame);
    EXPECT_FLOAT_EQ(object->GetComponent<Engine::AudioSource>()->volume(), 0.5f);
    // The 1.5 s of voice is followed by 2 s of quiet, longer than the 1.5 s that closes a
    // recording. Four seconds of frames then cover all of it.
    Hear(0.4f, 1.5f);
    Hear(0.0f, 2.0f);
    Seconds(4.0f);
    ASSERT_EQ(closed.size(), 1u);
    const std::vector<int16_t> recorded = Recorded(0);
    ASSERT_FALSE(recorded.empty());
    int16_t loudest = 0;
    // The recording also holds quiet samples, so the peak is compared: 0.4 * 0.5 * 32767 = 6553.4,
    // cut to 6553.
    for (int16_t s : recorded) loudest = std::max<int16_t>(loudest, s);
    EXPECT_EQ(loudest, static_cast<int16_t>(0.4f * 0.5f * 32767));
}

TEST_F(PlatformSettingsTest, FlatScreenPushToTalkIsTurnedOffWhenItStartsOnItsPlatformsOnly) {
    for (const auto& c : MaskCases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own record, because a case that applies leaves the setting off. The
        // assertion below confirms that it starts switched on.
        auto record = std::make_shared<MicSaveData>();
        ASSERT_TRUE(record->UsePushToTalkInScreen());
        auto* disable = Started<DisableScreenModePushToTalkOnStart>();
        disable->SetPlatformMask(c.mask);
        disable->SetMicSaveData(record);
        disable->sceneObject().SetActive(true);
        Frames(1, Frame);
        EXPECT_EQ(record->UsePushToTalkInScreen(), !c.applies);
        EXPECT_FALSE(record->UsePushToTalkInVR()) << "the headset's setting is left alone";
    }
}

} // namespace PlatformSettingsTests
