/*
 * Checks the three courtyard animation components by stepping the engine in fixed frames and
 * reading back what the renderers hold. Scrolling and pulsing are read from property blocks, the
 * picked material from the renderer itself. Objects are built inactive, filled in and then
 * activated, so the components start with their test values. The pulse tests also attach the
 * shared update to the coroutine host themselves and detach it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "game/courtyard/animation/AnimatedTextureOffset.h"
#include "game/courtyard/animation/MaterialColorSineAnimation.h"
#include "game/courtyard/animation/RandomMaterialPicker.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace CourtyardAnimationTests {

namespace {

using Engine::Color;
using Engine::MeshRenderer;
using Engine::SceneObject;
using WildWeave::AnimatedTextureOffset;
using WildWeave::MaterialColorSineAnimation;
using WildWeave::RandomMaterialPicker;

class CourtyardAnimationTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The random helper keeps a cache between calls, so it is emptied to keep one test's picks
        // from influencing the next.
        Verrin::Common::RandomUtil::ClearCache();
    }
    // Reads the renderer's property block, not its material, because the offset is expected there.
    // In the returned vector x and y are the tiling, z and w the offset.
    static Engine::Vector4 ST(const Engine::Renderer& renderer, const char* name) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.GetVector(name);
    }
    static Color Emission(const Engine::Renderer& renderer) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.GetColor("_EmissionColor");
    }
};

TEST_F(CourtyardAnimationTest, TheTextureOffsetScrollsWithFrameTimeAndWrapsOnBothAxes) {
    struct Case {
        bool unscaled;
        float timeScale;
        float expectedX;
        float expectedY;
    };
    // Speed (0.3, -0.25) for 2 s: x 0.6, y -0.5 wrapped to 0.5; scaled time at half speed gives half.
    for (const Case c : {Case{false, 1.0f, 0.6f, 0.5f}, Case{false, 0.5f, 0.3f, 0.75f}, Case{true, 0.5f, 0.6f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << ", scale " << c.timeScale);
        SceneObject* object = SceneObject::Create("Banner");
        object->SetActive(false);
        auto* renderer = object->AddComponent<MeshRenderer>();
        auto* material = new Engine::Material("Banner");
        material->SetName("Banner");
        renderer->SetSharedMaterial(material);
        auto* scroll = object->AddComponent<AnimatedTextureOffset>();
        scroll->_textureName = "_DetailTex";
        scroll->_tiling = {2.0f, 3.0f};
        scroll->_speed = {0.3f, -0.25f};
        scroll->_useUnscaledTime = c.unscaled;
        object->SetActive(true);
        Engine::Time::SetTimeScale(c.timeScale);
        // 100 frames of 0.02 s make 2 s of unscaled time, or 1 s of scaled time at scale 0.5. The
        // third case ignores the scale and so expects the same offset as the first.
        Frames(100, 0.02f);
        const Engine::Vector4 st = ST(*renderer, "_DetailTex_ST");
        EXPECT_FLOAT_EQ(st.x, 2.0f);
        EXPECT_FLOAT_EQ(st.y, 3.0f);
        EXPECT_NEAR(st.z, c.expectedX, 1e-3f);
        EXPECT_NEAR(st.w, c.expectedY, 1e-3f);
        EXPECT_EQ(renderer->sharedMaterial()->name(), "Banner") << "no material copy";
        // The time scale is global and would leak into the next case. The checks above are
        // EXPECTs, which do not return on failure, so this reset is still reached.
        Engine::Time::SetTimeScale(1.0f);
        SceneObject::DestroyImmediate(object);
    }
}

class ColorPulseTest : public CourtyardAnimationTest {
protected:
    void SetUp() override {
        CourtyardAnimationTest::SetUp();
        // As the load-time hook does once the first scene has loaded.
        Verrin::Common::CoroutineStarter::Initialize();
        Verrin::Common::CoroutineStarter::OnUpdate().Add(Update());
    }
    void TearDown() override {
        // The action is built anew here, so removal relies on two actions made from the same
        // static function matching. It goes before the base teardown, so the update no longer runs
        // for the next test.
        Verrin::Common::CoroutineStarter::OnUpdate().Remove(Update());
        CourtyardAnimationTest::TearDown();
    }
    static Engine::Action Update() { return Engine::Action::From(&MaterialColorSineAnimation::UpdateAll); }
    MaterialColorSineAnimation* MakePulse(bool visible) {
        SceneObject* object = SceneObject::Create("Lantern");
        object->SetActive(false);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(new Engine::Material("Glow"));
        auto* pulse = object->AddComponent<MaterialColorSineAnimation>();
        pulse->SetFrequency(0.25f);
        pulse->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
        object->SetActive(true);
        // Visibility is set after activation but before any frame runs, so a hidden pulse has had
        // no chance to write its property block.
        renderer->SetVisible(visible);
        return pulse;
    }
    // Recomputes the expected factor from the current scene time. At frequency 0.25 a cycle lasts
    // 4 s: t = 1 gives sin(pi/2) = 1 and a factor of 1, t = 3 gives a factor of 0.
    static float Pulse(float frequency) {
        return std::sin(Engine::Time::timeSinceLevelLoad() * frequency * 2.0f * std::numbers::pi_v<float>) * 0.5f + 0.5f;
    }
};

TEST_F(ColorPulseTest, OnlyVisibleInstancesPulseAndAnOffScreenOneResumesWhenSeen) {
    MaterialColorSineAnimation* seen = MakePulse(true);
    MaterialColorSineAnimation* hidden = MakePulse(false);
    Frames(15, 0.1f);
    EXPECT_TRUE(seen->IsAnimated());
    EXPECT_FALSE(hidden->IsAnimated());
    const float c = Pulse(0.25f);
    const Color color = Emission(*seen->renderer());
    EXPECT_NEAR(color.r, c, 0.02f);
    EXPECT_NEAR(color.g, 0.5f * c, 0.02f);
    EXPECT_NEAR(color.a, c, 0.02f) << "alpha pulses too";
    EXPECT_FALSE(hidden->renderer()->HasPropertyBlock()) << "an off-screen renderer is not written";

    hidden->renderer()->SetVisible(true);
    Frames(3, 0.1f);
    EXPECT_TRUE(hidden->IsAnimated());
    EXPECT_NEAR(Emission(*hidden->renderer()).r, Pulse(0.25f), 0.05f);

    // Off screen or switched off, it stops where it was.
    seen->renderer()->SetVisible(false);
    // Taken after hiding, as the value that must hold. The next five frames cover 0.5 s, an eighth
    // of the 4 s cycle, so an instance still being driven would normally show a different red.
    const Color frozen = Emission(*seen->renderer());
    Frames(5, 0.1f);
    EXPECT_FALSE(seen->IsAnimated());
    EXPECT_FLOAT_EQ(Emission(*seen->renderer()).r, frozen.r);
    hidden->SetEnabled(false);
    EXPECT_FALSE(hidden->IsAnimated());
}

TEST_F(CourtyardAnimationTest, APickedMaterialGoesToEveryRendererOfTheObjectAndItsChildren) {
    std::vector<Engine::Handle<Engine::Material>> materials{new Engine::Material("Red"), new Engine::Material("Blue")};
    for (int i = 0; i < 2; ++i) {
        SceneObject* crate = SceneObject::Create("Crate");
        crate->SetActive(false);
        auto* own = crate->AddComponent<MeshRenderer>();
        SceneObject* lid = SceneObject::Create("Lid", &crate->transform());
        // The lid is inactive in its own right and stays so when the crate is activated, which
        // makes it the case for inactive children.
        lid->SetActive(false);
        auto* child = lid->AddComponent<MeshRenderer>();
        auto* picker = crate->AddComponent<RandomMaterialPicker>();
        picker->_materials = materials;
        crate->SetActive(true);
        ASSERT_NE(own->sharedMaterial(), nullptr);
        EXPECT_EQ(child->sharedMaterial(), own->sharedMaterial()) << "an inactive child too";
        // The pick is random, so either material passes; the two rounds are not required to
        // differ.
        EXPECT_TRUE(own->sharedMaterial() == materials[0].Get() || own->sharedMaterial() == materials[1].Get());
    }

    SceneObject* bare = SceneObject::Create("Bare");
    bare->SetActive(false);
    auto* renderer = bare->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(materials[0].Get());
    bare->AddComponent<RandomMaterialPicker>();
    bare->SetActive(true);
    EXPECT_EQ(renderer->sharedMaterial(), materials[0].Get()) << "an empty list changes nothing";
}

} // namespace

} // namespace CourtyardAnimationTests
