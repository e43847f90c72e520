// The cauldron's water heard in the game as the runner composes it. In the tower a ball dropped into the
// brew stirs it; the device's propagation pass is content, so the test writes the energy it would leave
// into the brew's wave texture, and the read-back average raises the loop and plays a splash; once the
// water is still the loop fades out. In the courtyard, on a device that cannot read textures back, the
// sound switches itself off and the pot's surface trigger plays the splash of a ball dropped in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/wave-propagation/WavePropagationAudio.h"

namespace WaterSoundPlayTests {

using namespace GameTest;
using Engine::Vector3;
using Verrin::WavePropagation::WavePropagationAudio;

namespace {

class WaterSoundPlayTest : public GameBoot {
protected:
    static Engine::SceneObject* Brew(const char* pot) {
        Engine::SceneObject* cauldron = Engine::SceneObject::Find(pot);
        Engine::Transform* brew = cauldron == nullptr ? nullptr : cauldron->transform().Find("Brew");
        return brew == nullptr ? nullptr : &brew->sceneObject();
    }
    // The splashes playing now.
    static int Splashing() {
        int playing = 0;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name().rfind("Brew Splash", 0) == 0) ++playing;
        return playing;
    }
    // A ball let go 0.8 m above the water, thrown down at 3 m/s.
    static void Drop(const char* ballName, const Engine::SceneObject& brew) {
        Engine::SceneObject* ball = Engine::SceneObject::Find(ballName);
        ASSERT_NE(ball, nullptr);
        auto* body = ball->GetComponent<Engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        const Vector3 above = brew.transform().position() + Vector3(0.0f, 0.8f, 0.0f);
        ball->transform().SetPosition(above);
        body->SetPosition(above);
        body->SetVelocity({0.0f, -3.0f, 0.0f});
    }
    // What the propagation pass leaves on the brew: its texels' green channel holding energy / 10000.
    static void Ripple(Engine::CustomRenderTexture& waves, float energy) {
        std::vector<Engine::Color> texels(static_cast<std::size_t>(waves.width()) * waves.height(),
                                          Engine::Color(0.0f, energy / 10000.0f, 0.0f, 1.0f));
        waves.SetPixels(texels);
    }
};

} // namespace

TEST_F(WaterSoundPlayTest, ABallDroppedInTheBrewRaisesTheLoopAndSplashesThenTheLoopFades) {
    Boot(false);
    Engine::SceneObject* brew = Brew("Cauldron");
    ASSERT_NE(brew, nullptr);
    auto* sound = brew->GetComponent<WavePropagationAudio>();
    auto* loop = brew->GetComponent<Engine::AudioSource>();
    auto* waves = dynamic_cast<Engine::CustomRenderTexture*>(Verrin::Common::AssetRegistry::Find("Cauldron Brew Waves"));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(waves, nullptr);
    For(1.0f);
    EXPECT_TRUE(sound->enabled());
    EXPECT_TRUE(loop->isPlaying()) << "the water loop plays from the start";
    EXPECT_EQ(loop->volume(), 0.0f) << "still water is silent";
    EXPECT_EQ(Splashing(), 0);

    Drop("Red Ball", *brew);
    if (HasFatalFailure()) return;
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    const float surface = brew->transform().position().y;
    Until([&] { return ball->transform().position().y < surface; }, 1.0f);
    ASSERT_LT(ball->transform().position().y, surface) << "the ball went into the water";
    Ripple(*waves, 8.0f);
    Until([] { return Splashing() > 0; }, 0.5f);
    EXPECT_EQ(Splashing(), 1) << "the jump in energy splashes once";
    For(0.2f);
    EXPECT_GT(loop->volume(), 0.0f) << "the stirred water is heard";

    Ripple(*waves, 0.0f);
    Until([&] { return loop->volume() == 0.0f; }, 2.0f);
    EXPECT_EQ(loop->volume(), 0.0f) << "the loop fades out on still water";
}

TEST_F(WaterSoundPlayTest, WithoutReadBackTheCourtyardPotsTriggerSplashesABallDroppedIn) {
    Engine::AsyncGPUReadback::SetSupported(false);
    Boot(true);
    ASSERT_FALSE(EnterCourtyardWithSkull().IsNull());
    Engine::SceneObject* brew = Brew("Courtyard Pot");
    ASSERT_NE(brew, nullptr);
    auto* sound = brew->GetComponent<WavePropagationAudio>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->enabled()) << "the sound switched itself off";
    For(0.5f);
    EXPECT_EQ(Splashing(), 0);

    Drop("Hoop Ball", *brew);
    if (HasFatalFailure()) return;
    Until([] { return Splashing() > 0; }, 1.0f);
    ASSERT_EQ(Splashing(), 1) << "the surface's trigger heard the ball";
    for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>()) {
        if (!source->isPlaying() || source->clip() == nullptr || source->clip()->name().rfind("Brew Splash", 0) != 0) continue;
        EXPECT_GT(source->volume(), 0.5f) << "over 3 m/s is loud";
        EXPECT_LT((source->transform().position() - brew->transform().position()).magnitude(), 0.01f) << "at the surface";
    }
}

} // namespace WaterSoundPlayTests
