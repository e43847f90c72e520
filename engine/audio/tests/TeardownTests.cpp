// Leaving the program with sound playing: static destruction must tear the audio system down after the
// sources that unregister from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void PlayAndExit() {
    Log::SetEchoToStderr(false);
    Microphone::SetDevices({"Headset"});
    Microphone::WriteInput("Headset", std::vector<float>(4000, 0.1f), 16000);
    Microphone::Start("", true, 2, 16000); // still recording at the exit
    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    AudioClip* clip = AudioClip::Create("hum", 4000, 1, 1000);
    AudioMixer* mixer = AudioMixer::Create("Game");
    AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet");
    AudioMixerSnapshot* const targets[] = {quiet};
    const float weights[] = {1.0f};
    mixer->TransitionToSnapshots(targets, weights, 10.0f);
    auto* source = SceneObject::Create("Hum")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(mixer->masterGroup());
    source->Play();
    // A source kept in a template goes with the templates.
    ObjectTemplate* kept = ObjectTemplate::Create("Speaker");
    kept->root().AddComponent<AudioSource>()->SetClip(clip);
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.1f);
    std::exit(source->isPlaying() ? 0 : 3);
}

TEST(AudioTeardownDeathTest, LeavingTheProgramWithASourcePlayingExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
