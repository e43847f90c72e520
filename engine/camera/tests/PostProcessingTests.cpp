/*
 * Checks the parts that full-screen effects are built from: property sheets handed out per shader
 * by a factory, the shared full-screen triangle, and the layer and volume components with their
 * range checks. A sheet pairs a material with a property block; both are passed to a blit in a
 * command buffer, and the values take effect when that buffer is executed. The factory owns the
 * materials of its sheets, so a sheet must not be used after its factory is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/PostProcessing.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

class PostProcessingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Graphics::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Graphics::Reset();
        Application::Reset();
    }
};

TEST_F(PostProcessingTest, SheetsAreOnePerShaderAndGoWithTheirFactory) {
    Handle<Material> blitMaterial;
    {
        // The inner block ends the factory's life before the last check, which looks at what
        // became of the material.
        PropertySheetFactory factory;
        PropertySheet& blit = factory.Get("Hidden/LitDecalBlit");
        // Addresses are compared because the same sheet must come back, not an equal one. Asking
        // twice for one shader therefore adds nothing, and two names give a count of 2.
        EXPECT_EQ(&factory.Get("Hidden/LitDecalBlit"), &blit);
        EXPECT_NE(&factory.Get("Hidden/Fade"), &blit);
        EXPECT_EQ(factory.sheetCount(), 2);
        ASSERT_NE(blit.material(), nullptr);
        EXPECT_EQ(blit.material()->shaderName(), "Hidden/LitDecalBlit");
        EXPECT_THROW(factory.Get(""), ArgumentException);

        blit.properties().SetFloat("_SmoothnessMultiplier", 0.5f);
        blit.material()->EnableKeyword("WET");
        auto* buffer = new CommandBuffer("Lit Decal Renderer");
        auto* albedo = new RenderTexture(64, 64);
        buffer->BlitFullscreen(nullptr, albedo, blit.material(), 0, &blit.properties());
        Graphics::ExecuteCommandBuffer(*buffer);
        // The execution log is read before the sheet is cleared, while the block still holds 0.5.
        EXPECT_FLOAT_EQ(Graphics::commandBufferExecutions().back().commands[0].properties.GetFloat("_SmoothnessMultiplier"),
                        0.5f);
        blit.ClearKeywordsAndProperties();
        EXPECT_FALSE(blit.properties().HasProperty("_SmoothnessMultiplier"));
        EXPECT_FALSE(blit.material()->IsKeywordEnabled("WET"));
        // A handle turns null when its object is destroyed; a bare pointer could not be asked
        // after the block ends.
        blitMaterial = Handle<Material>(blit.material());
        buffer->Release();
        Object::DestroyImmediate(albedo);
    }
    EXPECT_EQ(blitMaterial.Get(), nullptr) << "the factory's end destroys its materials";
}

TEST_F(PostProcessingTest, TheFullscreenTriangleCoversClipSpaceAndIsMadeOnce) {
    Mesh* triangle = PostProcessing::fullscreenTriangle();
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(PostProcessing::fullscreenTriangle(), triangle);
    EXPECT_EQ(triangle->vertexCount(), 3);
    EXPECT_EQ(triangle->subMeshCount(), 1);
    const Bounds b = triangle->bounds();
    // Clip space runs from -1 to 1, so the triangle has to reach at least that far.
    EXPECT_LE(b.min().x, -1.0f);
    EXPECT_GE(b.max().y, 1.0f);
    // Destroying the shared mesh forces a new one. The check below asks for non-null and not for a
    // different address, as memory may be reused.
    Object::DestroyImmediate(triangle);
    EXPECT_NE(PostProcessing::fullscreenTriangle(), nullptr) << "made again when gone";
}

TEST_F(PostProcessingTest, LayersAndVolumesSwitchAndVolumesKeepTheirWeightInRange) {
    SceneObject* eye = SceneObject::Create("Eye");
    auto* layer = eye->AddComponent<PostProcessLayer>();
    auto* volume = SceneObject::Create("Bloom")->AddComponent<PostProcessVolume>();
    layer->SetEnabled(false);
    volume->SetEnabled(false);
    EXPECT_FALSE(layer->enabled());
    EXPECT_FALSE(volume->enabled());
    // A valid weight is set first, so that the final check can tell a refused value from one
    // clamped or stored.
    volume->SetWeight(0.25f);
    EXPECT_THROW(volume->SetWeight(1.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(volume->SetWeight(NAN), ArgumentOutOfRangeException);
    EXPECT_THROW(volume->SetPriority(INFINITY), ArgumentOutOfRangeException);
    EXPECT_EQ(volume->weight(), 0.25f);
    EXPECT_EQ(volume->priority(), 0.0f);
}

} // namespace
} // namespace Engine
