// The disintegration effect on a particle system stepped frame by frame: the band the mask opens, the
// front's course with its one finished event per play, the cut-out, repeated Init and Dispose, two
// effects alive at once, and a distance texture of the wrong size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/NativeContainer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/disintegration/DisintegrationParticleEffect.h"

namespace DisintegrationTests {

using namespace Engine;
using Verrin::Disintegration::DisintegrationParticleEffect;
using Verrin::Disintegration::UpdateTextureJob;

namespace {

// One sixteenth of a second is exact in binary; with the one-second duration set in Make, each
// frame moves the front by 0.0625.
constexpr float kFrame = 0.0625f;
// Distances of the four texels: the centre, just off it, half-way, the far edge.
const std::vector<uint8_t> kDistances{0, 1, 128, 255};

// Builds effects on a 2×2 shape whose texels match kDistances one for one, so the mask can be read
// as four alphas. The distance texture and the material are shared by the effects of a test, while
// each effect makes its own mask.
class DisintegrationTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        distances = new Texture2D(2, 2, TextureFormat::Alpha8, false);
        distances->LoadRawTextureData(kDistances);
        material = new Material();
    }
    DisintegrationParticleEffect* Make(const std::string& name, Texture2D* distance) {
        SceneObject* object = SceneObject::Create(name);
        // The object stays inactive while it is wired up, because Awake runs Init, which reads the
        // shape and distance textures once. Activating it earlier would build the mask without
        // them.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->emission().enabled = false;
        // All four alphas start at 1, so a zero in the mask can only come from the effect.
        std::vector<Color> texels{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        system->shape().texture = ParticleSystemShapeTexture(2, 2, texels);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        system->shape().meshRenderer = Handle<MeshRenderer>(renderer);
        auto* effect = object->AddComponent<DisintegrationParticleEffect>();
        effect->SetPixelDistanceTexture(distance);
        effect->SetEffectDuration(1.0f);
        object->SetActive(true);
        return effect;
    }
    // Reads the texture on the particle system's shape rather than the effect's own, so it also
    // shows that Upload has run.
    static std::vector<float> Mask(const DisintegrationParticleEffect& effect) {
        std::vector<float> alphas;
        for (const Color& c : effect.ParticleSystem()->shape().texture.GetPixels()) alphas.push_back(c.a);
        return alphas;
    }

    Texture2D* distances = nullptr;
    Material* material = nullptr;
};

} // namespace

TEST_F(DisintegrationTest, TheMaskOpensOnlyTheBandTheFrontIsPassing) {
    struct Case {
        float start, end;
        std::vector<float> alphas;
    };
    // As distances the four bytes are 0, about 0.004, about 0.502 and 1. The first band ends at
    // exactly 0 and takes the centre but not its neighbour, which pins the inclusive upper end;
    // the last case is the idle front at -1.
    for (const Case& c : {Case{-0.1f, 0.0f, {1, 0, 0, 0}}, Case{0.45f, 0.55f, {0, 0, 1, 0}}, Case{0.95f, 1.05f, {0, 0, 0, 1}},
                          Case{-1.05f, -0.95f, {0, 0, 0, 0}}}) {
        NativeArray<Color> data(4, Allocator::Temp);
        NativeArray<uint8_t> d(4, Allocator::Temp);
        for (int i = 0; i < 4; ++i) {
            // An alpha of 0.5 is neither result, so a texel the job failed to write would show up
            // in both the 0 and the 1 cases.
            data[i] = Color(0.2f, 0.3f, 0.4f, 0.5f);
            d[i] = kDistances[static_cast<std::size_t>(i)];
        }
        // The job's arrays share storage with data and d, so its writes are visible through data
        // below.
        const UpdateTextureJob job{data, d, {c.start, c.end}};
        for (int i = 0; i < 4; ++i) job.Execute(i);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(data[i].a, c.alphas[static_cast<std::size_t>(i)]) << c.start << " texel " << i;
            EXPECT_EQ(data[i].r, 0.2f) << "colour kept";
        }
        data.Dispose();
        d.Dispose();
    }
}

TEST_F(DisintegrationTest, APlayRunsTheFrontOutwardAndFinishesOnceInTheFramePast105) {
    DisintegrationParticleEffect* effect = Make("Skull", distances);
    EXPECT_EQ(effect->radius(), -1.0f);
    EXPECT_EQ(Mask(*effect), (std::vector<float>{0, 0, 0, 0})) << "idle: nothing emits";
    int finished = 0, finishedAt = 0, frame = 0;
    effect->FinishedEvent.Add(Delegate<void()>::FromLambda(this, [&] {
        ++finished;
        finishedAt = frame;
    }));
    // The second round shows that a finished effect can be played again and raises its event once
    // more.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        finished = 0;
        effect->PlayEffect();
        EXPECT_NEAR(effect->radius(), -0.05f, 1e-6f);
        EXPECT_TRUE(effect->ParticleSystem()->emission().enabled);
        EXPECT_TRUE(effect->ParticleSystem()->isPlaying());
        bool centreEmitted = false, edgeEmitted = false;
        // Runs seven frames past the expected end, so a repeated event would push the count above
        // 1.
        for (frame = 1; frame <= 25; ++frame) {
            Frames(1, kFrame);
            // Finishing the job here lets every Update find it completed, so the mask lags by
            // exactly one frame instead of depending on worker timing.
            JobSystem::CompleteAll();
            const std::vector<float> mask = Mask(*effect);
            // The flags collect over the frames because the band is 0.1 wide and moves 0.0625 a
            // frame, so a texel is lit for only a frame or two.
            centreEmitted = centreEmitted || mask[0] == 1.0f;
            edgeEmitted = edgeEmitted || mask[3] == 1.0f;
            // Checked only while active: at the end the front goes back to -1 but the cut-out
            // keeps its last radius, so the two no longer agree.
            if (effect->isActive()) {
                Material* own = effect->sceneObject().GetComponent<MeshRenderer>()->material();
                const float w = own->GetVector(DisintegrationParticleEffect::SphereCutoutNameID()).w;
                EXPECT_NEAR(w, effect->radius() * 0.0325f, 1e-6f);
            }
        }
        // -0.05 + k/16 first exceeds 1.05 at k = 18: (1.05 + 0.05) × 1 s = 1.1 s.
        EXPECT_EQ(finished, 1);
        // Frame 17 reaches only 1.0125; frame 18 reaches 1.075.
        EXPECT_EQ(finishedAt, 18);
        EXPECT_FALSE(effect->isActive());
        EXPECT_EQ(effect->radius(), -1.0f);
        EXPECT_FALSE(effect->ParticleSystem()->emission().enabled);
        EXPECT_TRUE(centreEmitted);
        EXPECT_TRUE(edgeEmitted) << "the far edge emits shortly before the end";
    }
}

TEST_F(DisintegrationTest, InitAndDisposeRunOnceEach) {
    // Counting from a baseline keeps containers that were already alive out of the result.
    const int64_t live = NativeContainers::LiveCount(Allocator::Persistent);
    DisintegrationParticleEffect* effect = Make("Skull", distances);
    // The two are the mask's colours and the distances, both allocated by the Init that runs on
    // waking.
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live + 2);
    effect->Init();
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live + 2);
    effect->PlayEffect();
    Frames(1, kFrame); // a job pending
    // The frame above scheduled a job that nothing has completed, so this Dispose has to wait for
    // it before freeing. The second call must return early.
    effect->Dispose();
    effect->Dispose();
    EXPECT_TRUE(effect->hasDisposed());
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live);
    EXPECT_FALSE(static_cast<bool>(effect->ParticleSystem()->shape().texture));
    // Destroying the object runs Dispose yet again, and the count must not drop below the
    // baseline.
    Object::DestroyImmediate(&effect->sceneObject());
    EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live);
}

// Each effect has its own mask: two play apart, and disposing one leaves the other's whole.
TEST_F(DisintegrationTest, TwoEffectsPlayApartAndDisposingOneLeavesTheOther) {
    DisintegrationParticleEffect* first = Make("First Skull", distances);
    DisintegrationParticleEffect* second = Make("Second Skull", distances);
    ASSERT_TRUE(static_cast<bool>(second->texture()));
    second->PlayEffect();
    // After ten frames the front is at 0.575, but the mask shown was scheduled in frame nine at
    // 0.5125. Its band of 0.4625 to 0.5625 holds only the texel at 0.502.
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1, kFrame);
        JobSystem::CompleteAll();
    }
    EXPECT_EQ(Mask(*first), (std::vector<float>{0, 0, 0, 0})) << "the idle one stays masked out";
    EXPECT_EQ(Mask(*second), (std::vector<float>{0, 0, 1, 0})) << "the mask a frame behind the front, at 0.51: the half-way texel";
    first->Dispose();
    // The second effect is still playing, so this frame uploads and schedules again after the
    // first one's arrays are gone.
    Frames(1, kFrame);
    JobSystem::CompleteAll();
    ASSERT_TRUE(static_cast<bool>(second->ParticleSystem()->shape().texture));
    EXPECT_EQ(Mask(*second).size(), 4u);
    EXPECT_FALSE(second->hasDisposed());
}

TEST_F(DisintegrationTest, ADistanceTextureOfAnotherSizeIsLoggedAndTakenAsTheFarEdge) {
    // Nine bytes against the shape's four texels, so Init takes its error branch.
    auto* wrong = new Texture2D(3, 3, TextureFormat::Alpha8, false);
    // Has to exist before Make, because the error is logged while the object is being activated.
    LogCapture log;
    DisintegrationParticleEffect* effect = Make("Skull", wrong);
    EXPECT_TRUE(log.Contains(LogType::Error, "one byte per texel"));
    effect->PlayEffect();
    // The band reaches the far edge at 0.95 (frame 16); its mask shows in frame 17.
    for (int frame = 0; frame < 17; ++frame) {
        Frames(1, kFrame);
        JobSystem::CompleteAll();
    }
    // One frame earlier the mask would still be all zero: the band scheduled in frame 15 ends at
    // 0.9375, short of 1.
    EXPECT_EQ(Mask(*effect), (std::vector<float>{1, 1, 1, 1}));
}

} // namespace DisintegrationTests
