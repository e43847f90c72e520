// The colour, light and text animators, the shader sine clock and the drawn line's fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/effects/looks/AnimateEmission.h"
#include "packages/effects/looks/ColorChanger.h"
#include "packages/effects/looks/FadeInLight.h"
#include "packages/effects/looks/FadeOutLine.h"
#include "packages/effects/looks/LightProceduralAnimationCurve.h"
#include "packages/effects/looks/PulsatingText.h"
#include "packages/effects/looks/PulsatingTexture.h"
#include "packages/effects/looks/TextFadeInOut.h"
#include "packages/effects/looks/WrappedShaderSineTime.h"

namespace AnimatedColoursTests {

using Engine::Color;
using Engine::Material;
using Engine::SceneObject;
using namespace Verrin::Effects;

// Owns the materials its tests create, so a test can share one between renderers without having to
// destroy it.
class AnimatedColours : public EngineTesting::EngineFixture {
protected:
    // The pause is global state, so it is lifted here in case a test ended while paused. The
    // materials go before the base fixture is torn down.
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        for (Material* m : materials) Engine::Object::DestroyImmediate(m);
        EngineFixture::TearDown();
    }
    // The returned material stays owned by the fixture; a test must not destroy it, or TearDown
    // would do so a second time.
    Material* Asset(Color color, Color emission = Color(0, 0, 0, 1)) {
        auto* material = new Material();
        material->SetColor(color);
        material->SetColor("_EmissionColor", emission);
        materials.push_back(material);
        return material;
    }
    std::vector<Material*> materials;
};

// Strength is tried at 0 and then at 1: getting the first colour back shows that the scale applies
// to a remembered colour, since scaling the current black would stay black.
TEST_F(AnimatedColours, TheColorChangerScalesTheFirstEmissionAndFadesAlpha) {
    SceneObject* platform = SceneObject::Create("Platform");
    auto* renderer = platform->AddComponent<Engine::MeshRenderer>();
    Material* shared = Asset(Color(1, 1, 1, 1), Color(1, 0.5f, 0.25f, 1));
    renderer->SetSharedMaterial(shared);
    auto* changer = platform->AddComponent<ColorChanger>();

    changer->SetEmissionStrengthTo(0.0f);
    EXPECT_EQ(renderer->material()->GetColor("_EmissionColor"), Color(0, 0, 0, 0)) << "black, alpha 0 as well";
    EXPECT_EQ(changer->GetEmissionStrength(), 0.0f);
    changer->SetEmissionStrengthTo(1.0f);
    EXPECT_EQ(renderer->material()->GetColor("_EmissionColor"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color(1, 0.5f, 0.25f, 1)) << "the asset is not touched";

    changer->ChangeAlphaTo(0.0f, 1.0f, Engine::Ease::Linear);
    // 25 frames of 0.02 s are half of the one-second linear fade, so alpha is near 0.5; the
    // tolerance of 0.03 leaves room for one frame's step of 0.02.
    Frames(25, 0.02f);
    const float halfway = renderer->material()->color().a;
    EXPECT_NEAR(halfway, 0.5f, 0.03f);
    changer->KillTween();
    // Another 0.2 s would bring a running fade to about 0.3, and a completed one would be at 0, so
    // an unchanged value rules out both.
    Frames(10, 0.02f);
    EXPECT_EQ(renderer->material()->color().a, halfway) << "stopped where it was, not completed";
}

TEST_F(AnimatedColours, TheWrappedSineTimeAdvancesAtItsFourRatesAndStaysWithinOneTurnForHours) {
    static const int id = Engine::Shader::PropertyToID("_WrappedSineTime");
    // Reads the vector from the shader globals, where a shader would find it, and not through
    // Phases().
    auto published = [] {
        Engine::Vector4 v;
        EXPECT_TRUE(Engine::Shader::globals().TryGetVector(id, v));
        return v;
    };
    // These 1.5 s pass before registration and must not count: the second phase is expected to be
    // 0.25 after the next frame, not 1.75.
    Frames(3, 0.5f);
    WrappedShaderSineTime::Register();
    WrappedShaderSineTime::Register(); // again: still one update a frame
    Frames(1, 0.25f);
    Engine::Vector4 v = published();
    EXPECT_FLOAT_EQ(v.x, 0.25f / 20.0f);
    EXPECT_FLOAT_EQ(v.y, 0.25f);
    EXPECT_FLOAT_EQ(v.z, 0.5f);
    EXPECT_FLOAT_EQ(v.w, 0.75f);

    // Three hours in ten-second frames.
    Engine::Time::SetMaximumDeltaTime(10.0f);
    constexpr double twoPi = 2.0 * std::numbers::pi;
    // 1080 frames of ten seconds are 10800 s. In one such frame the fastest phase advances 30
    // radians, several whole turns, so the wrap must remove more than one turn at a time.
    for (int i = 0; i < 1080; ++i) {
        Frames(1, 10.0f);
        v = published();
        for (float phase : {v.x, v.y, v.z, v.w}) {
            ASSERT_GE(phase, 0.0f) << "frame " << i;
            // The float nearest to 2*pi lies slightly above the double, so a phase just under a
            // full turn could round to exactly this bound. The strict comparison would catch it.
            ASSERT_LT(phase, static_cast<float>(twoPi)) << "frame " << i;
        }
    }
    // The first 0.25 s count too, giving 10800.25 s. The expected phases are about 5.738, 4.647
    // and 5.942, none close to the wrap, where 0 and 2*pi would compare as far apart although they
    // mean the same angle.
    const double elapsed = 0.25 + 1080 * 10.0;
    EXPECT_NEAR(v.y, std::fmod(elapsed, twoPi), 1e-4);
    EXPECT_NEAR(v.w, std::fmod(elapsed * 3.0, twoPi), 1e-4);
    EXPECT_NEAR(v.x, std::fmod(elapsed / 20.0, twoPi), 1e-4);
}

TEST_F(AnimatedColours, AFlashLastsJustOverASecondAndTheNextBeginsOneToTenSecondsAfter) {
    // A fixed seed makes the drawn waiting times, and so the number of flashes seen, the same on
    // each run.
    Engine::Random::InitState(3);
    SceneObject* lamp = SceneObject::Create("Lamp");
    auto* light = lamp->AddComponent<Engine::Light>();
    SceneObject* sparkObject = SceneObject::Create("Sparks");
    auto* sparks = sparkObject->AddComponent<Engine::ParticleSystem>();
    sparks->emission().enabled = false; // only the flashes' sparks
    auto* flicker = lamp->AddComponent<LightProceduralAnimationCurve>();
    flicker->_LightCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 9.0f); // two sparks a frame
    flicker->_REF_Light = light;
    flicker->_REF_SparkParticles = sparks;

    constexpr float frame = 0.125f; // exact in binary
    std::vector<float> rises, falls, begins;
    bool was = false;
    float next = flicker->NextFlashTime();
    int firstSparks = -1;
    // 480 frames of 0.125 s watch the lamp for one minute.
    for (int i = 0; i < 480; ++i) {
        Frames(1, frame);
        const bool now = flicker->IsFlashing();
        if (now && !was) rises.push_back(Engine::Time::time());
        // A fall needs an earlier rise because was starts out false, so falls[i] belongs to
        // rises[i]. There may be one rise more if the minute ends during a flash. Light is seen
        // after eight frames and gone after the ninth, which makes the difference 8 x 0.125 = 1 s.
        if (!now && was) falls.push_back(Engine::Time::time());
        // A changed next flash time means the previous one was reached and a new one drawn, so
        // this frame is taken as the start of a flash.
        if (flicker->NextFlashTime() != next) begins.push_back(Engine::Time::time());
        next = flicker->NextFlashTime();
        if (now) EXPECT_FLOAT_EQ(light->intensity(), 9.0f);
        else EXPECT_EQ(light->intensity(), 0.0f);
        // Sampled at the first lit frame alone, before sparks of later frames add to the count.
        if (now && firstSparks < 0) firstSparks = sparks->particleCount();
        was = now;
    }
    ASSERT_GE(begins.size(), 6u);
    EXPECT_EQ(firstSparks, 2) << "whole intensity 9 / 4 is two sparks a frame";
    // Nine frames of an eighth of a second: the flash has played 1.125 s when its last frame ends it.
    for (std::size_t i = 0; i < falls.size(); ++i) EXPECT_FLOAT_EQ(falls[i] - rises[i], 1.0f) << "flash " << i;
    for (std::size_t i = 1; i < begins.size(); ++i) {
        // A flash may only begin on a frame, so up to one frame late.
        EXPECT_GE(begins[i] - begins[i - 1], 1.0f) << "flash " << i;
        EXPECT_LE(begins[i] - begins[i - 1], 10.0f + frame) << "flash " << i;
    }
}

TEST_F(AnimatedColours, PulsingColoursRangeFromTheBrightnessToOneMoreTimesTheFirstColour) {
    SceneObject* sign = SceneObject::Create("Sign");
    auto* text = sign->AddComponent<Engine::TextMesh>();
    text->SetColor(Color(0.5f, 0.25f, 0.2f, 0.4f));
    auto* pulse = sign->AddComponent<PulsatingText>();
    pulse->_REF_TextMesh = text;
    pulse->_Brightness = 0.5f;
    pulse->_Speed = 3.0f;
    // The text mesh was assigned after the component woke, so it is enabled again to pick up the
    // text's first colour.
    pulse->SetEnabled(false);
    pulse->SetEnabled(true);
    Material* banner = Asset(Color(0.8f, 0.4f, 0.2f, 1.0f));
    auto* texturePulse = sign->AddComponent<PulsatingTexture>();
    texturePulse->_REF_Material = banner;
    // Wired after waking, as a scene file's fields are not: enabled again, they read their colours.
    texturePulse->SetEnabled(false);
    texturePulse->SetEnabled(true);

    // Both start outside the possible range, so the first frame replaces them.
    float low = 10, high = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1, 0.05f);
        // Dividing by the first red of 0.5 recovers the factor; the alpha must then be 0.4 times
        // the same factor.
        const float factor = text->color().r / 0.5f;
        EXPECT_NEAR(text->color().a, 0.4f * factor, 1e-5f) << "alpha pulses too";
        // The texture pulse keeps its default settings, so its green is the first 0.4 times the
        // factor for 1 and 1 at the current time.
        EXPECT_NEAR(banner->color().g, 0.4f * PulsatingText::PulseFactor(1.0f, 1.0f, Engine::Time::time()), 1e-5f);
        low = std::min(low, factor);
        high = std::max(high, factor);
    }
    // With a brightness of 0.5 the factor runs from 0.5 to 1.5. The first two checks keep it
    // inside that range, the next two make sure that ten seconds of frames came within 0.02 of
    // both ends.
    EXPECT_GE(low, 0.5f - 1e-5f);
    EXPECT_LE(high, 1.5f + 1e-5f);
    EXPECT_LT(low, 0.52f);
    EXPECT_GT(high, 1.48f);
    // The material is a shared asset: switched off, the pulse leaves it as it was.
    texturePulse->SetEnabled(false);
    EXPECT_EQ(banner->color(), Color(0.8f, 0.4f, 0.2f, 1.0f));
}

TEST_F(AnimatedColours, CurvesDriveTheLightTheEmissionAndTheTextFadeAndGoOnAfterAPause) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    auto* light = lamp->AddComponent<Engine::Light>();
    // The intensity the light has when the fade is enabled becomes the curve's full value.
    light->SetIntensity(2.0f);
    light->SetColor(Color(1, 0.5f, 0, 1));
    auto* fadeIn = lamp->AddComponent<FadeInLight>();
    fadeIn->_REF_Light = light;
    fadeIn->_Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    fadeIn->SetEnabled(false);
    fadeIn->SetEnabled(true);
    EXPECT_EQ(light->intensity(), 0.0f) << "dark as it is enabled";
    // Half a second along the curve gives 0.5, times the first intensity of 2.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);

    SceneObject* glass = SceneObject::Create("Glass");
    auto* glassRenderer = glass->AddComponent<Engine::MeshRenderer>();
    glassRenderer->SetSharedMaterial(Asset(Color(1, 1, 1, 1)));
    auto* glow = glass->AddComponent<AnimateEmission>();
    glow->_Renderer = glassRenderer;
    glow->_LightToImmitate = light;
    glow->_Multiplier = 0.5f;
    // The light reaches 0.75 x 2 = 1.5 in this same frame. The expected glow is based on that
    // value, so it must be read after the fade-in has run.
    Frames(1, 0.25f);
    // Light colour x intensity 1.5 x 0.5, alpha too.
    EXPECT_EQ(glassRenderer->material()->GetColor("_EmissionColor"), Color(0.75f, 0.375f, 0, 0.75f));

    SceneObject* caption = SceneObject::Create("Caption");
    auto* captionRenderer = caption->AddComponent<Engine::MeshRenderer>();
    captionRenderer->SetSharedMaterial(Asset(Color(1, 1, 1, 1)));
    auto* fade = caption->AddComponent<TextFadeInOut>();
    fade->_AnimationSpeed = 2.0f;
    // With the 0.5 that the component adds, this curve gives half of the curve time: 0.25 at 0.5
    // and 0.5 at 1.
    fade->_TransparencyCurve = Engine::AnimationCurve::Linear(0, -0.5f, 2, 0.5f);
    Frames(1, 0.25f); // curve at 0.5
    EXPECT_FLOAT_EQ(captionRenderer->material()->color().a, 0.25f);
    fade->SetEnabled(false);
    // One second passes while disabled. Had it counted, the timer would stand at 1.5 s after the
    // next frame instead of 0.5 s.
    Frames(4, 0.25f);
    fade->SetEnabled(true);
    Frames(1, 0.25f); // curve at 1: the time went on from where it stopped
    EXPECT_EQ(captionRenderer->material()->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(AnimatedColours, ADrawnLineFadesAfterFourMinutesOfUnpausedTimeUnlessDisabled) {
    // The game's timers run from the timing package's load-time hooks.
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
    // Registered before Boot, so the hooks are in place when the application starts.
    Verrin::Common::RegisterLoadTimeHooks();
    Engine::Application::Boot("Main");
    auto line = [&](const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<Engine::LineRenderer>()->SetSharedMaterial(Asset(Color(0.2f, 0.9f, 0.3f, 1)));
        return o->AddComponent<FadeOutLine>();
    };
    FadeOutLine* drawn = line("Stroke");
    FadeOutLine* switchedOff = line("Switched Off Stroke");
    // The object is kept because the component removes itself during the test, after which drawn
    // must no longer be used.
    SceneObject* drawnObject = &drawn->sceneObject();
    auto* drawnLine = drawnObject->GetComponent<Engine::LineRenderer>();
    constexpr float frame = 1.0f / 30.0f;
    // Rounds to whole frames, so that a quotient slightly below a whole number does not lose a
    // frame; 1.2 s become 36 frames.
    auto seconds = [&](float s) { Frames(static_cast<int>(std::lround(s / frame)), frame); };

    seconds(100.0f);
    switchedOff->SetEnabled(false);
    Verrin::Common::VerrinTime::SetPause(true);
    seconds(60.0f); // paused: not counted
    Verrin::Common::VerrinTime::SetPause(false);
    // 100 + 139 = 239 s without the paused minute, one second short of the four minutes. Counting
    // the pause would have started the fade by now.
    seconds(139.0f);
    EXPECT_FALSE(drawn->IsDestroying()) << "239 unpaused seconds";
    EXPECT_EQ(drawnLine->material()->color().a, 1.0f);
    // Now at 240.2 s: the fade has begun and the component is marked for destruction but can still
    // be asked.
    seconds(1.2f);
    ASSERT_TRUE(drawn->IsDestroying());
    Material* faded = drawnLine->material();
    EXPECT_EQ(faded->GetTag("RenderType"), "Transparent");
    EXPECT_TRUE(faded->IsKeywordEnabled("_ALPHABLEND_ON"));
    seconds(0.5f);
    EXPECT_EQ(faded->color().a, 0.0f);
    EXPECT_EQ(drawnObject->GetComponent<FadeOutLine>(), nullptr) << "it removed itself";
    EXPECT_NE(drawnObject->GetComponent<Engine::LineRenderer>(), nullptr) << "the faded line stays";

    // About 300 unpaused seconds since the lines were made, well past the moment at which the
    // disabled one would have faded.
    seconds(60.0f);
    EXPECT_FALSE(switchedOff->IsDestroying()) << "disabled, its countdown was cancelled";
    EXPECT_EQ(switchedOff->sceneObject().GetComponent<Engine::LineRenderer>()->material()->color().a, 1.0f);
}

} // namespace AnimatedColoursTests
