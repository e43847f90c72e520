// The list of ambience sources and their fade-out on a scene change.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/ambience/AmbianceAudioSources.h"

namespace {

using WildWeave::AmbianceAudioSources;

// The list under test is static and outlives each test, so it is emptied both before and after;
// entries left over would upset the size checks.
class AmbienceSources : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        AmbianceAudioSources::SetListOfAudioSources({});
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    }
    void TearDown() override {
        AmbianceAudioSources::SetListOfAudioSources({});
        Engine::Application::Reset();
    }
    static Engine::AudioSource* Source(const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        auto* source = o->AddComponent<Engine::AudioSource>();
        source->SetVolume(0.8f);
        o->AddComponent<AmbianceAudioSources>();
        return source;
    }
};

TEST_F(AmbienceSources, EnabledSourcesAreListedAndAllFadeToSilenceInOneSecondStayingListed) {
    Engine::AudioSource* wind = Source("Wind");
    Engine::AudioSource* birds = Source("Birds");
    auto* birdsEntry = birds->sceneObject().GetComponent<AmbianceAudioSources>();
    ASSERT_EQ(AmbianceAudioSources::ListOfAudioSources().size(), 2u);
    // Disabling takes the entry off the list and enabling puts it back, so both sources take part
    // in the fade below.
    birdsEntry->SetEnabled(false);
    ASSERT_EQ(AmbianceAudioSources::ListOfAudioSources().size(), 1u);
    birdsEntry->SetEnabled(true);

    Engine::SceneObject::Create("Fader")->AddComponent<WildWeave::FadeOutAmbianceOnChangeScene>()->FadeOutAmbiance();
    // 25 steps of 0.02 s are half of the one-second fade. The bounds only require the volume to be
    // clearly on its way from 0.8 to 0.
    for (int i = 0; i < 25; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_GT(wind->volume(), 0.1f);
    EXPECT_LT(wind->volume(), 0.7f);
    // With these 30 steps the total is 55 × 0.02 = 1.1 s, just past the end of the fade.
    for (int i = 0; i < 30; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(wind->volume(), 0.0f);
    EXPECT_FLOAT_EQ(birds->volume(), 0.0f);
    // Fading changes volumes only; a silent source stays listed for as long as its entry is
    // enabled.
    EXPECT_EQ(AmbianceAudioSources::ListOfAudioSources().size(), 2u);
}

} // namespace
