// The courtyard's market stall through the game's own composition: the sign's atlas cell and offset
// in its renderer's block, the gem's random glow and the colour word it adds to the gem's names, the
// lantern's flashes lighting its glass and throwing sparks from a material in its own queue, the
// pulsing and fading text, the candle warming up, the awning's pulse, and the shaders' wrapped sine
// clock that the runner registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/ColorNames.h"
#include "packages/voice/LabelsComponent.h"

namespace MaterialAnimationBootTests {

namespace {

using Engine::Color;
using Engine::Vector4;

// Each test boots through BootInCourtyard first and then reaches parts of the stall by path. Part
// and Block look the object up again on every call, so they work only once the courtyard is
// loaded.
class MaterialAnimationBootTest : public GameTest::GameBoot {
protected:
    // A fatal assertion leaves only this helper, not the test that called it, so each test checks
    // HasFatalFailure straight afterwards. Without that check a failed load would run on into
    // Part, which throws.
    void BootInCourtyard() {
        Boot(false);
        ASSERT_TRUE(LoadCourtyard()) << "the courtyard loads";
    }
    // The path is relative to the stall, with a slash between levels, as in "Stall Lantern/Lantern
    // Glass". It throws because a fatal gtest assertion needs a function returning void, and this
    // one returns a reference; the exception then fails the test with the missing path in its
    // text.
    static Engine::SceneObject& Part(const char* path) {
        Engine::SceneObject* stall = Engine::SceneObject::Find("Market Stall");
        if (stall == nullptr) throw std::logic_error("no market stall in the courtyard");
        Engine::Transform* part = stall->transform().Find(path);
        if (part == nullptr) throw std::logic_error(std::string("no ") + path + " on the stall");
        return part->sceneObject();
    }
    // Reads the overrides set on this one renderer, not the values of its material, so a test can
    // tell the two apart.
    static Engine::MaterialPropertyBlock Block(const char* path) {
        Engine::MaterialPropertyBlock block;
        Part(path).GetComponent<Engine::Renderer>()->GetPropertyBlock(block);
        return block;
    }
};

} // namespace

TEST_F(MaterialAnimationBootTest, TheSignShowsItsAtlasCellAndTheGemIsNamedByItsRandomGlow) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const Engine::MaterialPropertyBlock sign = Block("Stall Sign");
    // The first two numbers are the cell's size, 1/4 = 0.25 by 1/2 = 0.5. The last two are its
    // offset, with cells counted from one: (3 - 1) / 4 = 0.5 and (2 - 1) / 2 = 0.5.
    EXPECT_EQ(sign.GetVector("_MainTex_ST"), Vector4(0.25f, 0.5f, 0.5f, 0.5f)) << "cell (3, 2) of a 4 x 2 atlas";
    EXPECT_EQ(sign.GetVector("_SecondaryOffset"), Vector4(0.25f, 0.5f, 0, 0));
    EXPECT_EQ(sign.GetColor("_Color"), Color(1, 0.95f, 0.85f, 1));
    EXPECT_FALSE(Part("Stall Sign").GetComponent<Engine::MeshRenderer>()->sharedMaterial()->HasProperty("_MainTex_ST"))
        << "the shared atlas material is left alone";

    const Color glow = Block("Stall Gem").GetColor("_EmissionColor");
    EXPECT_GE(glow.a, 1.5f) << "the intensity scales alpha as well";
    EXPECT_LE(glow.a, 2.5f);
    // The glow is random, so only a floor can be checked: a strongest channel of at least 0.7 at
    // the lowest intensity, 1.5, gives 1.05, less a little for rounding.
    EXPECT_GT(std::max({glow.r, glow.g, glow.b}), 0.7f * 1.5f - 1e-3f);
    Verrin::Entities::Entity gem;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(Part("Stall Gem"), gem));
    std::vector<std::string> specifiers;
    for (const auto& word : gem.Get<Verrin::Voice::LabelsComponent>().Specifiers) specifiers.push_back(word.Item());
    EXPECT_NE(std::find(specifiers.begin(), specifiers.end(), "shiny"), specifiers.end()) << "its own words stay";
    // The expected words come from the same glow that was read from the block, since no fixed
    // colour word would hold for a random colour.
    Verrin::Voice::ColorNames::MatchingHuesIterator hues = Verrin::Voice::ColorNames::GetMatchingHues(glow);
    int colourWords = 0;
    while (hues.MoveNext()) {
        ++colourWords;
        EXPECT_NE(std::find(specifiers.begin(), specifiers.end(), std::string(hues.Current().first)), specifiers.end())
            << hues.Current().first;
    }
    // Without this, a glow that matched no hue would skip the loop and pass with nothing checked.
    EXPECT_GT(colourWords, 0);
}

TEST_F(MaterialAnimationBootTest, TheLanternFlashesWithSparksTheTextPulsesAndTheShaderClockWraps) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    auto* lantern = Part("Stall Lantern").GetComponent<Engine::Light>();
    auto* glass = Part("Stall Lantern/Lantern Glass").GetComponent<Engine::MeshRenderer>();
    auto* sparks = Part("Stall Lantern/Lantern Sparks").GetComponent<Engine::ParticleSystem>();
    auto* sparkRenderer = Part("Stall Lantern/Lantern Sparks").GetComponent<Engine::ParticleSystemRenderer>();
    EXPECT_EQ(sparkRenderer->sharedMaterial()->renderQueue(), 3100) << "the sparks' own copy, in its own queue";
    EXPECT_NE(sparkRenderer->sharedMaterial()->name(), "Lantern Spark");

    auto* text = Part("Stall Sign Text").GetComponent<Engine::TextMesh>();
    EXPECT_EQ(Part("Stall Sign Text").GetComponent<Engine::MeshRenderer>()->sharedMaterial()->name(), "Stall Font");
    auto* candle = Part("Stall Candle").GetComponent<Engine::Light>();
    // This pointer and the awning's are taken once and read throughout the run, so the fade and
    // the pulse show up only if they are written into these same materials.
    Engine::Material* notice = Part("Stall Notice").GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    Engine::Material* awning = Part("Stall Awning").GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    const Color awningStart(0.6f, 0.2f, 0.3f, 1.0f);

    static const int sineId = Engine::Shader::PropertyToID("_WrappedSineTime");
    auto sine = [] {
        // Starts out of range, so a clock that was never registered and leaves the vector
        // untouched fails the range check below.
        Vector4 v(-1, -1, -1, -1);
        Engine::Shader::globals().TryGetVector(sineId, v);
        return v;
    };
    const Vector4 sineAtStart = sine();
    // The lows start above and the highs below what the values can reach, so the first frame
    // replaces them.
    float brightest = 0.0f, textLow = 10.0f, textHigh = 0.0f, noticeLow = 10.0f, noticeHigh = -10.0f;
    bool glassFollowed = true, sineInRange = true;
    float lastGlow = -1.0f; // none yet: the first frame's glass is not checked
    int mostSparks = 0;
    const float candleAtStart = candle->intensity();
    // The condition never becomes true, so the run lasts the full 12 s and every frame is sampled.
    Until([&] {
        brightest = std::max(brightest, lantern->intensity());
        // This frame's light or, updated before the lantern, the last frame's.
        const Color e = glass->material()->GetColor("_EmissionColor");
        const float expected = lantern->color().r * lantern->intensity() * 0.25f;
        // Once false the flag stays false, so a single frame out of step fails the test, reported
        // once after the run.
        glassFollowed = glassFollowed && (lastGlow < 0.0f || std::abs(e.r - expected) < 1e-4f || std::abs(e.r - lastGlow) < 1e-4f);
        lastGlow = expected;
        mostSparks = std::max(mostSparks, sparks->particleCount());
        // Dividing by the text's base red of 0.9 leaves the pulse factor: a red of 0.45 gives 0.5
        // and 1.35 gives 1.5.
        const float factor = text->color().r / 0.9f;
        textLow = std::min(textLow, factor);
        textHigh = std::max(textHigh, factor);
        noticeLow = std::min(noticeLow, notice->color().a);
        noticeHigh = std::max(noticeHigh, notice->color().a);
        // The factor is taken from red alone: with a starting red of 0.6, the bounds allow 0.48 to
        // 1.08.
        const float awningFactor = awning->color().r / awningStart.r;
        EXPECT_GE(awningFactor, 0.8f - 1e-3f);
        EXPECT_LE(awningFactor, 1.8f + 1e-3f);
        const Vector4 s = sine();
        for (float phase : {s.x, s.y, s.z, s.w}) sineInRange = sineInRange && phase >= 0.0f && phase < 2.0f * std::numbers::pi_v<float>;
        return false;
    }, 12.0f);
    EXPECT_GT(brightest, 4.0f) << "the lantern flashed within 12 s";
    EXPECT_TRUE(glassFollowed) << "the glass glows with the lantern";
    EXPECT_GT(mostSparks, 0) << "a bright flash throws sparks";
    EXPECT_GE(textLow, 0.5f - 1e-3f);
    EXPECT_LE(textHigh, 1.5f + 1e-3f);
    // The bounds above would also hold for text that never changed, so the swing is checked
    // separately.
    EXPECT_GT(textHigh - textLow, 0.5f) << "the sign's text pulses";
    EXPECT_GE(noticeLow, 0.0f);
    EXPECT_LE(noticeHigh, 1.0f + 1e-3f);
    EXPECT_GT(noticeHigh - noticeLow, 0.5f) << "the notice fades in and out";
    EXPECT_NEAR(candle->intensity(), 1.5f, 1e-3f) << "warmed up to its own intensity after 3 s";
    EXPECT_TRUE(sineInRange);
    const Vector4 sineAtEnd = sine();
    EXPECT_NE(sineAtEnd.y, sineAtStart.y) << "the shader clock runs";
    EXPECT_GE(sineAtEnd.x, 0.0f);
    EXPECT_LT(candleAtStart, 1.5f) << "the candle starts dim";

    // One frame moves the phases on by the frame's time, twice and three times that, and a twentieth.
    const Vector4 before = sine();
    Frame();
    const Vector4 after = sine();
    constexpr float turn = 2.0f * std::numbers::pi_v<float>;
    // Adding a turn before the remainder keeps the result positive when the phase wrapped: from
    // 6.2 to 0.05 gives 0.133, not -6.15. Without a wrap the extra turn drops out again. It holds
    // only for steps shorter than one turn.
    auto advance = [turn](float from, float to) { return std::fmod(to - from + turn, turn); };
    EXPECT_NEAR(advance(before.y, after.y), FrameDelta, 1e-4f);
    EXPECT_NEAR(advance(before.z, after.z), 2.0f * FrameDelta, 1e-4f);
    EXPECT_NEAR(advance(before.w, after.w), 3.0f * FrameDelta, 1e-4f);
    // This step is a twentieth of the others' base, so it gets a tighter tolerance to stay
    // meaningful.
    EXPECT_NEAR(advance(before.x, after.x), FrameDelta / 20.0f, 1e-5f);
}

} // namespace MaterialAnimationBootTests
