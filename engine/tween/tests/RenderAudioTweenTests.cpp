// Tweens of render and audio records: material colours by property, blend shapes, lights, mixer
// parameters, source volumes and the listener's volume.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/FloatValues.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

using EngineTesting::kNaN;

// Runs each tween through whole frames of the frame loop and compares the value on the driven
// object with hand-worked numbers. The fixture resets the shared engine state around each test,
// and objects made through Keep are destroyed in TearDown. Tests mostly set a start value, make a
// tween with a linear ease, step half its length, check the midpoint, then step the rest and check
// the end exactly. Several then destroy the target to see the tween end with it, or pass bad
// arguments and check that no tween was registered.
class RenderAudioTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Audio::Reset();
        TweenManager::Reset();
        Log::SetEchoToStderr(false);
        // The expected values count on frames of exactly the given delta, so the clock is one that
        // is set by hand.
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override {
        // Tweens are dropped before the objects they write to are destroyed.
        TweenManager::Reset();
        Application::Reset();
        // Some tests destroy their own material or mixer. The handle then yields null and the
        // asset is skipped, where a raw pointer would be destroyed a second time.
        for (const Handle<Object>& asset : assets)
            if (Object* o = asset.Get()) Object::DestroyImmediate(o);
        Audio::Reset();
    }
    // With the default delta, Frames(5) is the midpoint of a one-second tween and Frames(10) its
    // end.
    static void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(delta);
    }
    // Returns its argument, so that creating an asset and registering it for TearDown fit in one
    // expression.
    template <class T>
    T* Keep(T* asset) {
        assets.emplace_back(asset);
        return asset;
    }
    // The master mixer with the reverb wetness exposed, as the reverb zones drive it.
    AudioMixer* ReverbMixer() {
        AudioMixer* mixer = Keep(AudioMixer::Create("Master"));
        const std::string wet = mixer->AddEffectParameter(*mixer->masterGroup(), "SFX Reverb/Wet", -80.0f);
        // MixerFloat takes the exposed name, not the parameter name that AddEffectParameter
        // returned. The -80 given above is the value read until something sets another.
        mixer->ExposeParameter("ReverbWetness", wet);
        return mixer;
    }

    std::vector<Handle<Object>> assets;
};

TEST_F(RenderAudioTweenTest, MaterialColourByPropertyLeavesTheOtherProperties) {
    auto* material = Keep(new Material());
    material->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    material->SetColor("_HighlightColor", Color(0, 1, 1, 0.8f));

    Tween fade = Tweens::MaterialFade(*material, 0.0f, "_HighlightColor", 1.0f).SetEase(Ease::Linear);
    Frames(5);
    // Half of the way from alpha 0.8 to 0 is 0.4.
    EXPECT_NEAR(material->GetColor("_HighlightColor").a, 0.4f, 1e-5f);
    EXPECT_EQ(material->GetColor("_HighlightColor").g, 1.0f) << "only the alpha moves";
    EXPECT_EQ(material->color(), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "the main colour is another property";
    Frames(5);
    EXPECT_EQ(material->GetColor("_HighlightColor"), Color(0, 1, 1, 0));
    EXPECT_FALSE(fade.IsActive());

    // No ease is set here, so only the end value is checked, which does not depend on the curve.
    // Two frames of 0.1 s cover the 0.2 s.
    Tweens::MaterialColor(*material, Color(1, 0, 0, 1), Shader::PropertyToID("_HighlightColor"), 0.2f);
    Frames(2);
    EXPECT_EQ(material->GetColor("_HighlightColor"), Color(1, 0, 0, 1));

    // The material is destroyed before this tween has played a frame, so a target lost before the
    // start is covered too.
    Tween gone = Tweens::MaterialFade(*material, 1.0f, "_HighlightColor", 1.0f);
    Object::DestroyImmediate(material);
    Frames(2);
    EXPECT_FALSE(gone.IsActive()) << "the material is the target";
}

TEST_F(RenderAudioTweenTest, BlendShapeWeightMovesFromItsCurrentWeight) {
    Mesh* mesh = Keep(new Mesh("Eyes"));
    mesh->AddBlendShape("Blink");
    mesh->AddBlendShape("Look");
    auto* eyes = SceneObject::Create("Tree")->AddComponent<SkinnedMeshRenderer>();
    eyes->SetSharedMesh(mesh);
    eyes->SetBlendShapeWeight(0, 20.0f);

    Tween close = Tweens::BlendShapeWeight(*eyes, 0, 100.0f, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    // The start is the current weight, not 0: 20 + (100 - 20) * 0.5 = 60.
    EXPECT_NEAR(eyes->GetBlendShapeWeight(0), 60.0f, 1e-3f);
    EXPECT_EQ(eyes->GetBlendShapeWeight(1), 0.0f);
    Frames(5);
    EXPECT_EQ(eyes->GetBlendShapeWeight(0), 100.0f);

    // An ease that overshoots is held within 0..100 by the renderer.
    Tweens::BlendShapeWeight(*eyes, 1, 100.0f, 1.0f).SetEase(Ease::OutBack);
    // The overshoot comes before the end of the curve, so the limit is checked after every frame
    // and not just after the last.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LE(eyes->GetBlendShapeWeight(1), 100.0f);
    }

    const int before = TweenManager::ActiveCount();
    // The mesh has two shapes, so 2 is the first index past the end.
    EXPECT_THROW(Tweens::BlendShapeWeight(*eyes, 2, 100.0f, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::BlendShapeWeight(*eyes, -1, 100.0f, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Tweens::BlendShapeWeight(*eyes, 0, kNaN, 1.0f), ArgumentException);
    EXPECT_EQ(TweenManager::ActiveCount(), before) << "a refused tween is not made";
    (void)close;
}

TEST_F(RenderAudioTweenTest, LightIntensityStopsWithTheLight) {
    auto* light = SceneObject::Create("Flash")->AddComponent<Light>();
    light->SetIntensity(9.0f);
    Tweens::LightIntensity(*light, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(light->intensity(), 4.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(light->intensity(), 0.0f);

    Tween again = Tweens::LightIntensity(*light, 3.0f, 1.0f);
    // The first tween finished above and was removed, so the count is 1 and not 2.
    EXPECT_EQ(TweenManager::Kill(light), 1) << "tweens of a light are found by it";
    EXPECT_FALSE(again.IsActive());
    EXPECT_THROW(Tweens::LightIntensity(*light, kNaN, 1.0f), ArgumentException);
}

TEST_F(RenderAudioTweenTest, MixerFloatTweensAnExposedParameterOverTheSnapshots) {
    AudioMixer* mixer = ReverbMixer();
    // Moves the start away from the exposed default of -80, which is also the tween's end;
    // otherwise nothing would change.
    mixer->SetFloat("ReverbWetness", 0.0f);
    AudioMixerSnapshot* dry = mixer->AddSnapshot("Dry");
    dry->SetParameter(mixer->masterGroup()->volumeParameter(), -10.0f);

    Tween wet = Tweens::MixerFloat(*mixer, "ReverbWetness", -80.0f, 1.0f).SetEase(Ease::Linear);
    // The transition and the tween both last one second and run in the same frames. At the
    // midpoint the master volume is halfway from 0 to -10, and the wetness halfway from 0 to -80.
    dry->TransitionTo(1.0f);
    Frames(5);
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("ReverbWetness", value));
    EXPECT_NEAR(value, -40.0f, 1e-3f);
    EXPECT_NEAR(mixer->masterGroup()->volumeDecibels(), -5.0f, 1e-3f) << "other parameters follow the snapshot";
    Frames(5);
    mixer->GetFloat("ReverbWetness", value);
    EXPECT_EQ(value, -80.0f);
    EXPECT_FALSE(wet.IsActive());

    Tween gone = Tweens::MixerFloat(*mixer, "ReverbWetness", 0.0f, 1.0f);
    Object::DestroyImmediate(mixer);
    Frames(2);
    EXPECT_FALSE(gone.IsActive()) << "the mixer is the target";
}

TEST_F(RenderAudioTweenTest, MixerFloatRefusesANameTheMixerDoesNotExpose) {
    AudioMixer* mixer = ReverbMixer();
    const int before = TweenManager::ActiveCount();
    // An unknown name, one that differs only in letter case, an empty one, and one shaped like a
    // parameter path instead of an exposed name.
    for (const char* name : {"ReverbRoom", "reverbwetness", "", "Master/SFX Reverb/Wet"}) {
        // Caught by hand because the message is checked as well: it must hold the mixer's name and
        // the refused name in single quotes, which for the empty name is ''.
        try {
            Tweens::MixerFloat(*mixer, name, -80.0f, 1.0f);
            ADD_FAILURE() << name;
        } catch (const ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("Master"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("'") + name + "'"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Tweens::MixerFloat(*mixer, "ReverbWetness", kNaN, 1.0f), ArgumentException);
    EXPECT_THROW(Tweens::MixerFloat(*mixer, "ReverbWetness", 0.0f, -1.0f), ArgumentOutOfRangeException);
    EXPECT_EQ(TweenManager::ActiveCount(), before);
    float value = 0.0f;
    mixer->GetFloat("ReverbWetness", value);
    // Still the value ReverbMixer gave the parameter.
    EXPECT_EQ(value, -80.0f) << "nothing was touched";
}

TEST_F(RenderAudioTweenTest, ListenerVolumeFadesOnUnscaledTimeThroughAPause) {
    // A scene's fade-in: from silence to full volume over 1.2 s after 0.1 s, while game time stands still.
    AudioListener::SetVolume(0.0f);
    Time::SetTimeScale(0.0f);
    Tween in = Tweens::ListenerVolume(1.0f, 1.2f).SetDelay(0.1f).SetUpdate(TweenTime::Unscaled).SetEase(Ease::Linear);
    // This frame is used up by the 0.1 s delay. The next six make 0.6 s of 1.2 s, so the volume is
    // 0.5, and six more reach the end.
    Frames(1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    Frames(6);
    EXPECT_NEAR(AudioListener::volume(), 0.5f, 1e-4f);
    Frames(6);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(in.IsActive());

    // On scaled time the same fade waits for the game's time.
    Tween out = Tweens::ListenerVolume(0.0f, 1.2f);
    // With a time scale of 0 these frames add nothing to the tween, so after the scale returns to
    // 1 it still needs all twelve frames of 0.1 s.
    Frames(5);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    Time::SetTimeScale(1.0f);
    Frames(12);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(out.IsActive());
    EXPECT_THROW(Tweens::ListenerVolume(kNaN, 1.0f), ArgumentException);
}

TEST_F(RenderAudioTweenTest, AudioFadeLowersASourceAndStopsWithIt) {
    auto* source = SceneObject::Create("Ambience")->AddComponent<AudioSource>();
    source->SetVolume(0.8f);
    Tweens::AudioFade(*source, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);
    Frames(5);
    EXPECT_EQ(source->volume(), 0.0f);

    Tween gone = Tweens::AudioFade(*source, 1.0f, 1.0f);
    // Destroys the owner and not the source itself; the component goes with its scene object, and
    // the tween's target with it.
    Object::DestroyImmediate(&source->sceneObject());
    Frames(2);
    EXPECT_FALSE(gone.IsActive());
}

} // namespace
} // namespace Engine
