/*
 * Checks that the haptics intensity held in the accessibility record reaches the executor as its
 * amplitude multiplier. The fixture binds one record and one executor in a container, so a test
 * changes the record and reads the effect on the very executor the component was given. Passes run
 * only when a test asks for one, which makes the driven amplitudes exact.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/haptics/ApplyHapticsIntensitySetting.h"
#include "game/save/AccessibilitySaveData.h"
#include "packages/input/haptics/NonThreadedHapticsExecutor.h"

using WildWeave::ApplyHapticsIntensitySetting;
using Verrin::Input::InputSource;
using Verrin::WildWeave::Save::AccessibilitySaveData;

namespace {

// An executor whose passes the test runs, recording what each pass drives.
class DrivenExecutor final : public Verrin::Input::NonThreadedHapticsExecutor {
public:
    int UpdateFrequency() const override { return 320; }
    void Pass() {
        // Cleared first, so `driven` holds only what the latest pass drove and not leftovers from
        // an earlier one.
        driven.clear();
        RunPass(1.0f / 320.0f);
    }
    std::map<InputSource, float> driven;

protected:
    void ExecuteInternal(InputSource source, float amplitude) override { driven[source] = amplitude; }
};

class ApplyHapticsIntensitySettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        container->Bind<AccessibilitySaveData>().FromInstance(record);
        container->Bind<Verrin::Input::IHapticsExecutor>().FromInstance(executor);
    }
    void TearDown() override { Engine::Application::Reset(); }

    // The component on an inactive object, injected, then activated: as a scene's content is.
    ApplyHapticsIntensitySetting* Make() {
        // Inactive while the component is added, so its first enable comes after injection and
        // finds the record and executor in place.
        Engine::SceneObject* o = Engine::SceneObject::Create("Haptics Setting");
        o->SetActive(false);
        auto* setting = o->AddComponent<ApplyHapticsIntensitySetting>();
        container->Inject(*setting);
        o->SetActive(true);
        return setting;
    }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<AccessibilitySaveData> record = std::make_shared<AccessibilitySaveData>();
    std::shared_ptr<DrivenExecutor> executor = std::make_shared<DrivenExecutor>();
};

} // namespace

TEST_F(ApplyHapticsIntensitySettingTest, TheRecordsIntensityScalesEveryVibrationWhileEnabled) {
    record->SetHapticsIntensity(0.5f);
    ApplyHapticsIntensitySetting* setting = Make();
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 0.5f);
    executor->QueueExecute(InputSource::LeftHand, 0.8f);
    executor->Pass();
    // The queued 0.8 times the intensity 0.5.
    EXPECT_FLOAT_EQ(executor->driven[InputSource::LeftHand], 0.4f);

    // Intensity 0: nothing vibrates.
    record->SetHapticsIntensity(0.0f);
    executor->QueueExecute(InputSource::LeftHand, 0.8f);
    executor->QueueExecute(InputSource::RightHand, 1.0f);
    executor->Pass();
    // Indexing a missing source yields 0, so this holds whether the pass drives the hand at 0 or
    // leaves it out.
    EXPECT_FLOAT_EQ(executor->driven[InputSource::LeftHand], 0.0f);
    EXPECT_FLOAT_EQ(executor->driven[InputSource::RightHand], 0.0f);

    // Disabled, it leaves the executor alone; enabled again, it applies the record at once.
    setting->SetEnabled(false);
    record->SetHapticsIntensity(0.75f);
    // Still the 0 applied before disabling; the 0.75 set meanwhile arrives only with the next
    // enable.
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 0.0f);
    setting->SetEnabled(true);
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 0.75f);
    record->SetHapticsIntensity(1.0f);
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 1.0f);
}

TEST_F(ApplyHapticsIntensitySettingTest, AComponentInjectedWhileEnabledAppliesAtOnce_AndAGoneOneNoLongerListens) {
    record->SetHapticsIntensity(0.25f);
    // This object is active from the start, unlike the one from Make(), so the component is
    // enabled before it has a record to listen to.
    auto* setting = Engine::SceneObject::Create("Late")->AddComponent<ApplyHapticsIntensitySetting>();
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 1.0f); // nothing injected yet
    container->Inject(*setting);
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 0.25f);
    EXPECT_EQ(record->HapticsIntensityChangedEvent.Count(), 1u); // once, though enabled and injected

    // Destroys the whole object at once, so the listener count can be checked on the next line.
    Engine::Object::DestroyImmediate(&setting->sceneObject());
    EXPECT_EQ(record->HapticsIntensityChangedEvent.Count(), 0u);
    record->SetHapticsIntensity(0.5f);
    // The multiplier keeps the last applied value: destroying the component does not restore 1.
    EXPECT_FLOAT_EQ(executor->AmplitudeMultiplier(), 0.25f);
}
