/*
 * Tests the particle effect by itself against the engine's recorded draws, logs and buffers, so no
 * picture is needed. The fixture prepares the effect on an inactive object, and each test
 * activates it when ready, which lets it change the settings or start a log capture before Awake
 * and OnEnable run. Time moves only through Frame, so ripple ages can be worked out by hand.
 * Together the tests follow the effect from enabling through drawing and hits to release and
 * destruction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Graphics.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/shield/ShieldParticlesEffect.h"
#include "packages/common/assets/DrawableMesh.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Engine::Vector3;
using Engine::Vector4;

class ShieldEffect : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        // With a manual clock, frame times come from the value given to Step and not from how fast
        // the test runs.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Graphics::Reset();
        mesh = Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Cube);
        material = new Engine::Material("Shield Particle");
        object = Engine::SceneObject::Create("Shield");
        // Deactivated before the component is added, so that mesh, radius and scale are in place
        // when the effect is first enabled.
        object->SetActive(false);
        object->transform().SetPosition({1, 2, 3});
        effect = object->AddComponent<ShieldParticlesEffect>();
        effect->SetParticleMesh({mesh, material});
        effect->SetRadius(0.5f);
        effect->SetScale(2.0f);
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Graphics::Reset();
        // The test owns the mesh and the material. Going through a Handle gives null for one that
        // is already destroyed, where the raw pointer would dangle.
        for (Engine::Object* asset : {static_cast<Engine::Object*>(Engine::Handle<Engine::Mesh>(mesh).Get()),
                                      static_cast<Engine::Object*>(Engine::Handle<Engine::Material>(material).Get())})
            if (asset != nullptr) Engine::Object::DestroyImmediate(asset);
    }
    static void Frame(float delta = 0.1f) { Engine::FrameLoop::Step(delta); }

    Engine::Mesh* mesh = nullptr;
    Engine::Material* material = nullptr;
    Engine::SceneObject* object = nullptr;
    ShieldParticlesEffect* effect = nullptr;
};

TEST_F(ShieldEffect, EnablingUploadsTheDirectionsAndTheDrawArgumentsAndLogsTheCapacities) {
    // The capture must exist before the activation, because the two log lines are written inside
    // OnEnable.
    Engine::LogCapture log;
    object->SetActive(true);
    ASSERT_TRUE(effect->IsCreated());
    Engine::ComputeBuffer* directions = effect->ParticleDirectionsBuffer();
    ASSERT_NE(directions, nullptr);
    // The default of 5 levels gives 10 x 256 + 2 vertices.
    EXPECT_EQ(directions->count(), 2562);
    EXPECT_EQ(directions->stride(), 12);
    std::vector<Vector3> expected;
    ShieldParticlesEffect::CreateIcosphere(5, expected);
    // The construction always makes its vertices in the same order, so a second build can be
    // compared value by value.
    EXPECT_EQ(directions->GetData<Vector3>(), expected);

    Engine::ComputeBuffer* args = effect->DrawArgsBuffer();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->type(), Engine::ComputeBufferType::IndirectArguments);
    EXPECT_EQ(args->count(), 1);
    EXPECT_EQ(args->stride(), 20);
    // The five numbers of DrawArgs in memory order: indices per instance, instances, then three
    // offsets that stay 0.
    EXPECT_THAT(args->GetData<uint32_t>(), ::testing::ElementsAre(mesh->GetIndexCount(0), 2562u, 0u, 0u, 0u));
    EXPECT_EQ(effect->PropertyBlock().GetBuffer("_ParticleDirections"), directions);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Vertices: 2562"));
    // 20 x (1 + 4 + 16 + 64 + 256): the triangles of all five levels count, not just the 5120 of
    // the last.
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Triangles: 6820"));
}

TEST_F(ShieldEffect, TheRippleTextureHoldsTheWaveformAndEveryRippleStartsLongFinished) {
    object->SetActive(true);
    Engine::Texture2D* texture = effect->RippleTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2048);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->format(), Engine::TextureFormat::Alpha8);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->wrapMode(), Engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->filterMode(), Engine::FilterMode::Bilinear);
    const Engine::AnimationCurve waveform = ShieldParticlesEffect::DefaultRippleWaveform();
    // Both ends, the middle and two keys of the curve: 0.05 x 2048 is about 102 and 0.15 x 2048
    // about 307. The tolerance is one step of an 8-bit alpha value.
    for (int i : {0, 102, 307, 1024, 2047}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(texture->GetPixel(i, 0).a, waveform.Evaluate(static_cast<float>(i) / 2048.0f), 1.0f / 255.0f);
    }
    EXPECT_NEAR(texture->GetPixel(102, 0).a, 1.0f, 1.0f / 255.0f); // the crest at 0.05
    EXPECT_EQ(effect->PropertyBlock().GetTexture("_RippleTex"), texture);
    // No frame has run since the activation, so the ages are still exactly the starting value.
    for (const Vector4& ripple : effect->Ripples()) EXPECT_EQ(ripple, Vector4(0, 0, 0, 1000));
}

TEST_F(ShieldEffect, EachFrameDrawsEveryParticleInOneIndirectCallAroundTheObject) {
    object->SetActive(true);
    // A single frame, so the one recorded draw must hold all the particles.
    Frame(0.1f);
    const std::vector<Engine::MeshDraw>& draws = Engine::Graphics::draws();
    ASSERT_EQ(draws.size(), 1u);
    const Engine::MeshDraw& draw = draws[0];
    EXPECT_EQ(draw.kind, Engine::MeshDrawKind::InstancedIndirect);
    EXPECT_EQ(draw.mesh.Get(), mesh);
    EXPECT_EQ(draw.subMeshIndex, 0);
    EXPECT_EQ(draw.material.Get(), material);
    EXPECT_EQ(draw.argsBuffer.Get(), effect->DrawArgsBuffer());
    EXPECT_EQ(draw.args.instanceCount, 2562u);
    EXPECT_EQ(draw.args.indexCountPerInstance, mesh->GetIndexCount(0));
    EXPECT_EQ(draw.bounds.center(), Vector3(1, 2, 3));
    // The box is twice the radius on each side, and 2 x 0.5 is 1.
    EXPECT_EQ(draw.bounds.size(), Vector3(1, 1, 1));
    EXPECT_EQ(draw.castShadows, Engine::ShadowCastingMode::On);
    EXPECT_TRUE(draw.receiveShadows);
    EXPECT_EQ(draw.lightProbeUsage, Engine::LightProbeUsage::BlendProbes);
    EXPECT_FLOAT_EQ(draw.properties.GetFloat("_Radius"), 0.5f);
    EXPECT_FLOAT_EQ(draw.properties.GetFloat("_Scale"), 2.0f);
    const std::vector<Vector4> ripples = draw.properties.GetVectorArray("_Ripples");
    ASSERT_EQ(ripples.size(), 3u);
    // Even an unused ripple ages, from 1000 to 1000.1. The tolerance is wider here because floats
    // near 1000 are spaced about 0.00006 apart.
    EXPECT_NEAR(ripples[2].w, 1000.1f, 1e-3f);
    EXPECT_EQ(draw.properties.GetBuffer("_ParticleDirections"), effect->ParticleDirectionsBuffer());
}

TEST_F(ShieldEffect, AHitRestartsTheFirstRippleWhichAgesByTheFrameTime) {
    object->SetActive(true);
    effect->OnShieldHit({0, 0, 1}, 5.0f);
    EXPECT_EQ(effect->Ripples()[0], Vector4(0, 0, 1, 0));
    Frame(0.1f);
    Frame(0.05f);
    // Both frames come after the hit, so the age is 0.1 + 0.05.
    EXPECT_NEAR(effect->Ripples()[0].w, 0.15f, 1e-5f);
    // A second hit at once restarts the same ripple; the other two are never used.
    effect->OnShieldHit({1, 0, 0}, 0.0f);
    EXPECT_EQ(effect->Ripples()[0], Vector4(1, 0, 0, 0));
    // The other slots keep counting from 1000 through both frames, untouched by either hit.
    EXPECT_NEAR(effect->Ripples()[1].w, 1000.15f, 1e-3f);
    EXPECT_NEAR(effect->Ripples()[2].w, 1000.15f, 1e-3f);
}

TEST_F(ShieldEffect, DisablingReleasesTheBuffersEnablingBuildsThemAgainAndDestroyingEndsTheTexture) {
    object->SetActive(true);
    // Handles are kept instead of raw pointers because they can still be asked after the buffers
    // are gone, and then give null.
    const Engine::Handle<Engine::ComputeBuffer> directions(effect->ParticleDirectionsBuffer());
    const Engine::Handle<Engine::ComputeBuffer> args(effect->DrawArgsBuffer());
    effect->SetEnabled(false);
    EXPECT_EQ(directions.Get(), nullptr);
    EXPECT_EQ(args.Get(), nullptr);
    // The flag records that the effect was once built, not that its buffers exist now.
    EXPECT_TRUE(effect->IsCreated());
    Frame();
    EXPECT_TRUE(Engine::Graphics::draws().empty());

    effect->SetEnabled(true);
    ASSERT_NE(effect->ParticleDirectionsBuffer(), nullptr);
    EXPECT_EQ(effect->ParticleDirectionsBuffer()->count(), 2562);
    Frame();
    // The disabled frame recorded nothing, so the list holds just the draw of the frame after
    // enabling again.
    EXPECT_EQ(Engine::Graphics::draws().size(), 1u);

    const Engine::Handle<Engine::Texture2D> texture(effect->RippleTexture());
    Engine::Object::Destroy(object);
    Frame(); // the object goes at the end of the frame; the texture it destroys at the end of the next
    EXPECT_NE(texture.Get(), nullptr);
    Frame();
    EXPECT_EQ(texture.Get(), nullptr);
}

TEST_F(ShieldEffect, LevelsOutsideTheRangeAreLoggedAndClamped) {
    struct Row {
        int32_t asked, directions;
    };
    // Asking for 0 is raised to 1 level with 12 directions, and 99 is lowered to 7 levels with 10
    // x 4096 + 2 = 40962.
    for (const Row& row : {Row{0, 12}, Row{1, 12}, Row{2, 42}, Row{3, 162}, Row{99, 40962}}) {
        SCOPED_TRACE(row.asked);
        effect->SetIcosphereIterations(row.asked);
        Engine::LogCapture log;
        // In the first round the object is still inactive, later it is active already. Disabling
        // first and enabling last makes OnEnable run once per round with the new level count,
        // inside that round's log capture.
        effect->SetEnabled(false);
        object->SetActive(true);
        effect->SetEnabled(true);
        EXPECT_EQ(effect->ParticleDirectionsBuffer()->count(), row.directions);
        const bool outside = row.asked < 1 || row.asked > ShieldParticlesEffect::MaxIcosphereIterations;
        // The fixture's mesh and material are valid, so the range error is the only one that can
        // be counted.
        EXPECT_EQ(log.Count(Engine::LogType::Error), outside ? 1u : 0u);
    }
}

TEST_F(ShieldEffect, WithoutAParticleMeshNothingIsDrawnAndTheLogSaysWhy) {
    effect->SetParticleMesh({});
    Engine::LogCapture log;
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "particle mesh or its material is missing"));
    // The buffers are built all the same, with an index count of 0 in place of the missing mesh's.
    EXPECT_EQ(effect->DrawArgsBuffer()->GetData<uint32_t>()[0], 0u);
    Frame();
    EXPECT_TRUE(Engine::Graphics::draws().empty());
    // Update ages the ripples before it checks the mesh, so 0.1 seconds are added although nothing
    // is drawn.
    EXPECT_NEAR(effect->Ripples()[0].w, 1000.1f, 1e-3f); // the ripples still age
}

} // namespace
} // namespace Verrin::WildWeave::Damage
