/*
 * Runs the light, material and texture players through simulated frames and compares what they
 * write with values worked out by hand. The fixtures build an object with a renderer or light, add
 * a player and set a rising 0 to 1 curve over one second; Frames(n, kFrame) then moves the clock.
 * For the light and material players the first frame plays time 0, so n frames end at (n - 1) *
 * 0.25 seconds, and an unlooped playback of one second ends on the sixth frame. Expected numbers
 * depend on that count, so changing kFrame or a duration means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/effects/AnimateTexture.h"
#include "packages/effects/AnimatedLightIntensity.h"
#include "packages/effects/AnimatedMaterial.h"

namespace {

using Engine::Color;
using Engine::Handle;
using Engine::SceneObject;
using Verrin::Effects::AnimatedLightIntensity;
using Verrin::Effects::AnimatedMaterial;
using Verrin::Effects::AnimateTexture;
using Verrin::Effects::LoopType;

// Quarter-second frames over a one-second rising line: every time is exact in binary.
constexpr float kFrame = 0.25f;

class AnimatedLooksTest : public EngineTesting::EngineFixture {
protected:
    // The light gets intensity 2 before the player is added, and that is the base the curve
    // multiplies: at 0.25 seconds the line gives 0.25 and the light shows 0.5. The object comes
    // back through the reference parameter because the tests need both it and the player.
    static AnimatedLightIntensity* MakeLight(LoopType loop, AnimatedLightIntensity::EndBehaviour end, SceneObject*& object) {
        object = SceneObject::Create("Flash");
        auto* light = object->AddComponent<Engine::Light>();
        light->SetIntensity(2.0f);
        auto* player = object->AddComponent<AnimatedLightIntensity>();
        player->SetCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        player->SetDuration(1.0f);
        player->SetLoop(loop);
        player->SetEndBehaviour(end);
        return player;
    }
    static float Intensity(SceneObject* object) { return object->GetComponent<Engine::Light>()->intensity(); }
};

TEST_F(AnimatedLooksTest, EachLoopModePlaysItsSequenceOfIntensities) {
    struct Case {
        LoopType loop;
        std::vector<float> intensities; // start intensity 2 times the line, one per frame
    };
    // Repeat shows 2.0 at time 1 and 0.5 at 1.25, so the frame at exactly the duration plays the
    // curve's end and no extra 0.0 appears at the wrap. PingPong turns at time 1 and again at time
    // 2, where it reaches 0.0, and neither turning value is played twice.
    const Case cases[] = {
        // Off: the frame at exactly the duration still plays; the one after ends (the light goes off).
        {LoopType::Off, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.0f, 2.0f}},
        {LoopType::Repeat, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 0.5f, 1.0f, 1.5f, 2.0f, 0.5f}},
        // PingPong: forwards, then backwards, then forwards again.
        {LoopType::PingPong, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SceneObject* object = nullptr;
        AnimatedLightIntensity* player = MakeLight(c.loop, AnimatedLightIntensity::EndBehaviour::DisableLight, object);
        for (std::size_t i = 0; i < c.intensities.size(); ++i) {
            Frames(1, kFrame);
            EXPECT_FLOAT_EQ(Intensity(object), c.intensities[i]) << "loop " << static_cast<int>(c.loop) << " frame " << i;
        }
        // Only the unlooped case can finish; its list runs two frames past the last played one, so
        // the end has been handled by now.
        const bool ended = c.loop == LoopType::Off;
        EXPECT_EQ(player->IsFinished(), ended);
        EXPECT_EQ(object->GetComponent<Engine::Light>()->enabled(), !ended);
        // Destroyed here so that a player still looping does not run on through the next case's
        // frames.
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(AnimatedLooksTest, TheLightsEndBehaviourRunsTheFrameAfterTheLastPlayedFrame) {
    using End = AnimatedLightIntensity::EndBehaviour;
    struct Case {
        End end;
        bool lightOn, objectAlive;
    };
    const Case cases[] = {{End::DisableLight, false, true}, {End::LeaveLightOn, true, true}, {End::DestroyObject, true, false}};
    for (const Case& c : cases) {
        SceneObject* made = nullptr;
        MakeLight(LoopType::Off, c.end, made);
        // DestroyObject removes the object during a frame. The handle then reads as null, while
        // the raw pointer could no longer be tested.
        Handle<SceneObject> object(made);
        Frames(5, kFrame); // times 0 .. 1: all played
        ASSERT_TRUE(object.Get() != nullptr);
        EXPECT_TRUE(object->GetComponent<Engine::Light>()->enabled());
        Frames(1, kFrame); // time 1.25: the end
        // An assertion, since the checks below dereference the object; the DestroyObject case has
        // nothing left to check and moves on.
        ASSERT_EQ(object.Get() != nullptr, c.objectAlive) << "end " << static_cast<int>(c.end);
        if (!c.objectAlive) continue;
        EXPECT_EQ(object->GetComponent<Engine::Light>()->enabled(), c.lightOn);
        EXPECT_FLOAT_EQ(Intensity(object.Get()), 2.0f);
        // Switched back on by hand, an ended player leaves the light alone.
        object->GetComponent<Engine::Light>()->SetEnabled(true);
        Frames(2, kFrame);
        EXPECT_TRUE(object->GetComponent<Engine::Light>()->enabled());
        Engine::Object::DestroyImmediate(object.Get());
    }
}

TEST_F(AnimatedLooksTest, ALightRestartsOnlyWhenTakenFromThePoolAgainAndComesBackOnAtItsFirstIntensity) {
    SceneObject* object = nullptr;
    AnimatedLightIntensity* player = MakeLight(LoopType::Off, AnimatedLightIntensity::EndBehaviour::DisableLight, object);
    // Times 0 to 1 are played in five frames; the sixth, at 1.25, ends the playback and switches
    // the light off.
    Frames(6, kFrame);
    ASSERT_TRUE(player->IsFinished());

    player->OnSpawned(true); // the first hand-out: nothing to re-arm
    EXPECT_TRUE(player->IsFinished());
    EXPECT_FALSE(object->GetComponent<Engine::Light>()->enabled());

    // A later hand-out re-arms the player at once: the light is on again at its base intensity 2,
    // not at the curve's first value, until a frame is played.
    player->OnSpawned(false);
    EXPECT_FALSE(player->IsFinished());
    EXPECT_TRUE(object->GetComponent<Engine::Light>()->enabled());
    EXPECT_FLOAT_EQ(Intensity(object), 2.0f);
    // The clock starts again from zero: the first frame plays time 0 and the second 0.25, giving 2
    // * 0.25 = 0.5.
    Frames(2, kFrame);
    EXPECT_FLOAT_EQ(Intensity(object), 0.5f);
}

TEST_F(AnimatedLooksTest, AZeroDurationLoopKeepsPlayingTheCurvesStartInsteadOfNaN) {
    SceneObject* object = nullptr;
    AnimatedLightIntensity* player = MakeLight(LoopType::Repeat, AnimatedLightIntensity::EndBehaviour::DisableLight, object);
    // The curve starts at 0.5 instead of 0, so the expected 2 * 0.5 = 1.0 can't be mistaken for a
    // light that was merely set to zero.
    player->SetCurve(Engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f));
    // With no duration, the share of the loop that has passed would be a division by zero; the
    // player has to hold the curve's start on each frame.
    player->SetDuration(0.0f);
    for (int i = 0; i < 4; ++i) {
        Frames(1, kFrame);
        EXPECT_FLOAT_EQ(Intensity(object), 1.0f) << "frame " << i;
    }
}

// Adds a renderer whose shared material has four known emission channels, and a player that
// animates that property. No end behaviour is set, so the tests also show the default one, in
// which the player switches itself off.
class AnimatedMaterialTest : public AnimatedLooksTest {
protected:
    void SetUp() override {
        AnimatedLooksTest::SetUp();
        shared = new Engine::Material("Glow");
        shared->SetColor(Engine::Shader::PropertyToID("_EmissionColor"), Color(1.0f, 0.5f, 0.25f, 1.0f));
        object = SceneObject::Create("Blink");
        renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared.Get());
        player = object->AddComponent<AnimatedMaterial>();
        player->SetCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        player->SetDuration(1.0f);
        player->SetAttributeToAnimateName("_EmissionColor");
    }
    // Reads the renderer's own material, which is where the player writes; the shared one must
    // keep its colour.
    Color Emission() const { return renderer->material()->GetColor(Engine::Shader::PropertyToID("_EmissionColor")); }

    Handle<Engine::Material> shared;
    SceneObject* object = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    AnimatedMaterial* player = nullptr;
};

TEST_F(AnimatedMaterialTest, TheColourScalesInAllFourChannelsOnTheRenderersOwnMaterial) {
    Frames(2, kFrame);
    EXPECT_EQ(player->InitialColor(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    // The second frame plays time 0.25, so each channel is a quarter of its start value, alpha
    // included: 1.0 becomes 0.25 and 0.5 becomes 0.125.
    EXPECT_EQ(Emission(), Color(0.25f, 0.125f, 0.0625f, 0.25f));
    EXPECT_NE(renderer->material(), shared.Get());
    EXPECT_EQ(shared->GetColor(Engine::Shader::PropertyToID("_EmissionColor")), Color(1.0f, 0.5f, 0.25f, 1.0f));
}

TEST_F(AnimatedMaterialTest, EndBehavioursSwitchThisOffOrDestroyTheObject) {
    Frames(5, kFrame);
    EXPECT_EQ(Emission(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_TRUE(player->enabled());
    Frames(1, kFrame);
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(player->IsFinished());

    SceneObject* other = SceneObject::Create("Blink 2");
    other->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(shared.Get());
    auto* destroying = other->AddComponent<AnimatedMaterial>();
    // Half a second at quarter-second frames plays three frames; the fourth, at 0.75, is past the
    // end and destroys the object.
    destroying->SetDuration(0.5f);
    destroying->SetAttributeToAnimateName("_EmissionColor");
    destroying->SetEndBehaviour(AnimatedMaterial::EndBehaviour::DestroyObject);
    Handle<SceneObject> watched(other);
    Frames(3, kFrame); // times 0, 0.25, 0.5
    EXPECT_TRUE(watched.Get() != nullptr);
    Frames(1, kFrame);
    EXPECT_TRUE(watched.Get() == nullptr);
}

TEST_F(AnimatedMaterialTest, EveryHandOutFromThePoolRestartsThePlaybackAndSwitchesItBackOn) {
    Frames(6, kFrame);
    ASSERT_TRUE(player->IsFinished());
    ASSERT_FALSE(player->enabled());
    // Unlike the light player, this one restarts even when the argument is true.
    player->OnSpawned(true);
    EXPECT_FALSE(player->IsFinished());
    EXPECT_TRUE(player->enabled()) << "switched off by its own end only";
    Frames(1, kFrame);
    // Time 0 of the line scales the colour by 0, so alpha drops to 0 as well.
    EXPECT_EQ(Emission(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    Frames(1, kFrame);
    EXPECT_EQ(Emission(), Color(0.25f, 0.125f, 0.0625f, 0.25f));

    // Switched off from outside, a hand-out leaves it off.
    player->SetEnabled(false);
    player->OnSpawned(false);
    EXPECT_FALSE(player->enabled());
}

TEST_F(AnimatedLooksTest, ATextureScrollsByItsSpeedsAndItsColourRunsThroughTheHues) {
    struct Case {
        float hueSpeed;
        float hueAfterTwoFrames;
        bool colourWritten;
    };
    // Two frames make half a second, and here the first frame already counts. Speed 3 gives 1.5,
    // which wraps to 0.5; speed -0.5 gives -0.25, which keeps its sign and does not become 0.75.
    // At speed 0 the colour is left unwritten.
    const Case cases[] = {{0.0f, 0.0f, false}, {0.5f, 0.25f, true}, {3.0f, 0.5f, true}, {-0.5f, -0.25f, true}};
    for (const Case& c : cases) {
        auto* shared = new Engine::Material("Water");
        const int colorId = Engine::Shader::PropertyToID("_TintColor");
        shared->SetColor(colorId, Color(0.1f, 0.2f, 0.3f, 1.0f));
        SceneObject* object = SceneObject::Create("Stream");
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        auto* scroll = object->AddComponent<AnimateTexture>();
        scroll->TextureProperty = "_TintColor";
        scroll->XSpeed = 0.5f;
        scroll->YSpeed = -1.0f;
        scroll->HSVColorSpeed = c.hueSpeed;
        Frames(2, kFrame);
        const Engine::Material* mat = renderer->material();
        // Speed times elapsed time: 0.5 * 0.5 = 0.25 across and -1.0 * 0.5 = -0.5 down.
        EXPECT_FLOAT_EQ(mat->mainTextureOffset().x, 0.25f);
        EXPECT_FLOAT_EQ(mat->mainTextureOffset().y, -0.5f);
        EXPECT_FLOAT_EQ(scroll->CurrentHue(), c.hueAfterTwoFrames) << "speed " << c.hueSpeed;
        EXPECT_EQ(scroll->StartColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
        const Color expected = c.colourWritten ? Color::HSVToRGB(c.hueAfterTwoFrames, 0.65f, 0.75f, true)
                                               : Color(0.1f, 0.2f, 0.3f, 1.0f);
        EXPECT_EQ(mat->GetColor(colorId), expected) << "speed " << c.hueSpeed;
        // The scroll goes to the renderer's own material, so other users of the shared one would
        // not move.
        EXPECT_EQ(shared->mainTextureOffset().x, 0.0f);
        Engine::Object::DestroyImmediate(object);
        Engine::Object::DestroyImmediate(shared);
    }
}

} // namespace
