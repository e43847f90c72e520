/*
 * Tests how canvases take their size from the screen, a camera or their own rectangle, how group
 * settings combine down a tree, and how graphics rebuild their meshes through modifiers. Each test
 * builds a small object tree, and steps the frame loop where a value is brought up to date by the
 * frame. Two local mesh effects serve as probes: one writes per-vertex data and marks its graphic
 * dirty, the other spoils a vertex and then throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace Engine {
namespace {

class CanvasTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set after the base set-up, so that nothing done there can replace the size from which
        // the expected pixels are worked out.
        Screen::SetResolution(1600, 900);
    }
};

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenAtItsScaleFactor) {
    SceneObject* root = SceneObject::Create("Hud");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(800, 600));
    struct Case {
        float match, factor;
    };
    // The width ratio is 1600 / 800 = 2 and the height ratio 900 / 600 = 1.5. Halfway between them
    // is the geometric mean, sqrt(2 * 1.5) = 1.732, not the average 1.75; the tolerance is tight
    // enough to tell the two apart.
    for (Case c : {Case{0, 2.0f}, Case{1, 1.5f}, Case{0.5f, std::sqrt(3.0f)}}) {
        scaler->SetMatchWidthOrHeight(c.match);
        FrameLoop::Step(0.02f);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.match;
        const RectTransform* rect = root->GetComponent<RectTransform>();
        // The rectangle is in canvas units: at factor 2 it is 800 wide, and its world corner is
        // still at 800 * 2 = 1600.
        EXPECT_NEAR(rect->rect().width(), 1600 / c.factor, 1e-2f);
        EXPECT_NEAR(rect->GetWorldCorners()[2].x, 1600.0f, 1e-2f); // the upper right corner is the screen's
        EXPECT_NEAR(rect->GetWorldCorners()[2].y, 900.0f, 1e-2f);
    }
    EXPECT_EQ(canvas->pixelRect(), Rect(0, 0, 1600, 900));
    EXPECT_THROW(scaler->SetReferenceResolution(Vector2(0, 600)), ArgumentOutOfRangeException);
    EXPECT_THROW(scaler->SetMatchWidthOrHeight(1.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(canvas->SetScaleFactor(0), ArgumentOutOfRangeException);
    // The refused call had a valid height of 600 but a zero width; neither part was taken over.
    EXPECT_EQ(scaler->referenceResolution(), Vector2(800, 600));
}

TEST_F(CanvasTest, CameraAndWorldCanvasesReportTheirPixelsAndNestedCanvasesTheirRoot) {
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
    auto* screen = SceneObject::Create("Screen")->AddComponent<Canvas>();
    screen->SetRenderMode(RenderMode::ScreenSpaceCamera);
    screen->SetWorldCamera(camera);
    // The camera's rectangle is a fraction of the screen: it starts at 0.5 * 1600 = 800 and is 0.5
    // * 1600 = 800 wide, at full height. No frame step is needed before reading it.
    EXPECT_EQ(screen->pixelRect(), Rect(800, 0, 800, 900));

    auto* panel = SceneObject::Create("Panel")->AddComponent<Canvas>();
    panel->SetRenderMode(RenderMode::WorldSpace);
    panel->SetScaleFactor(2);
    panel->GetComponent<RectTransform>()->SetSizeDelta(Vector2(30, 20));
    FrameLoop::Step(0.02f);
    EXPECT_EQ(panel->GetComponent<RectTransform>()->sizeDelta(), Vector2(30, 20)); // not driven
    // A world canvas reports its own size times its scale factor: 30 * 2 by 20 * 2.
    EXPECT_EQ(panel->pixelRect(), Rect(0, 0, 60, 40));

    auto* inner = SceneObject::Create("Inner", &panel->transform())->AddComponent<Canvas>();
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(&inner->rootCanvas(), panel);
    EXPECT_TRUE(inner->isShown());
    // Only the root is disabled. The inner canvas is still enabled itself, yet it stops being
    // shown along with its root.
    panel->SetEnabled(false);
    EXPECT_FALSE(inner->isShown());
    EXPECT_FALSE(panel->isShown());
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    SceneObject* top = SceneObject::Create("Top");
    SceneObject* middle = SceneObject::Create("Middle", &top->transform());
    SceneObject* leaf = SceneObject::Create("Leaf", &middle->transform());
    auto* outer = top->AddComponent<CanvasGroup>();
    auto* inner = middle->AddComponent<CanvasGroup>();
    auto* graphic = leaf->AddComponent<Graphic>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    // 0.5 * 0.4 from the two groups above the leaf.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*graphic), 0.2f);
    outer->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::IsInteractable(*graphic));
    // The outer group's interactable flag reaches the leaf past the inner group, but raycast
    // blocking is a separate flag and stays on.
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*graphic));

    inner->SetIgnoreParentGroups(true);
    // The walk upwards now ends at the inner group, so neither the outer alpha of 0.5 nor its
    // interactable flag counts.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*graphic), 0.4f);
    EXPECT_TRUE(CanvasGroup::IsInteractable(*graphic));
    inner->SetEnabled(false); // a disabled group counts for nothing, its ignore flag included
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*graphic), 0.5f);

    // Finite values outside 0..1 are clamped, while NaN, which has no nearest bound, throws and
    // leaves the last alpha in place.
    outer->SetAlpha(3);
    EXPECT_EQ(outer->alpha(), 1.0f);
    outer->SetAlpha(-1);
    EXPECT_EQ(outer->alpha(), 0.0f);
    EXPECT_THROW(outer->SetAlpha(NAN), ArgumentException);
    EXPECT_EQ(outer->alpha(), 0.0f);
}

// Writes each vertex's position normalised within the mesh's bounds (widened to include 0) into uv0.zw
// and a fill amount into uv1.x.
class FillMeshData final : public BaseMeshEffect {
public:
    float fill() const { return _fill; }
    void SetFill(float fill) {
        _fill = fill;
        // The amount is stored first, so the rebuild this asks for reads the new value. An effect
        // without a graphic just keeps the number.
        if (Graphic* g = graphic()) g->SetVerticesDirty();
    }
    void ModifyMesh(VertexHelper& mesh) override {
        // Starting from 0 is what widens the bounds: a quad over x 10..30 is measured over 0..30,
        // so its left edge gets 10 / 30 and not 0.
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (const UIVertex& v : mesh.vertices()) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        for (int32_t i = 0; i < mesh.currentVertCount(); ++i) {
            UIVertex v;
            // The vertex is read, changed and written back whole, so its position, colour and
            // other coordinates survive.
            mesh.PopulateUIVertex(v, i);
            // Bounds with no extent give 0 here, where the division would be 0 / 0.
            v.uv0.z = maxX > minX ? std::clamp((v.position.x - minX) / (maxX - minX), 0.0f, 1.0f) : 0.0f;
            v.uv0.w = maxY > minY ? std::clamp((v.position.y - minY) / (maxY - minY), 0.0f, 1.0f) : 0.0f;
            v.uv1.x = _fill;
            mesh.SetUIVertex(v, i);
        }
    }

private:
    float _fill = 0.0f;
};

class Breaker final : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& mesh) override {
        UIVertex v;
        mesh.PopulateUIVertex(v, 0);
        // The vertex is spoiled before the throw, so the test can tell whether a half-finished
        // edit reaches the final mesh.
        v.position.x = 999;
        mesh.SetUIVertex(v, 0);
        throw std::runtime_error("bad mesh");
    }
};

TEST_F(CanvasTest, AMeshModifierWritesPerVertexDataAndDirtyMarksRebuildOnce) {
    SceneObject* button = SceneObject::Create("Button");
    auto* graphic = button->AddComponent<Graphic>();
    graphic->rectTransform().SetSizeDelta(Vector2(40, 20)); // centred: x -20..20, y -10..10
    auto* data = button->AddComponent<FillMeshData>();
    data->SetFill(0.25f);
    // Asking for the mesh builds it on the spot; no frame has been stepped yet.
    const VertexHelper& mesh = graphic->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.currentIndexCount(), 6);
    EXPECT_EQ(mesh.vertices()[0].uv0, Vector4(0, 0, 0, 0)); // lower left
    // At the upper right corner x gives (20 + 20) / 40 = 1 and y gives (10 + 10) / 20 = 1, the
    // same as the quad's own coordinates in uv0.xy.
    EXPECT_EQ(mesh.vertices()[2].uv0, Vector4(1, 1, 1, 1)); // upper right
    EXPECT_EQ(mesh.vertices()[3].uv1.x, 0.25f);
    const int64_t built = graphic->rebuildCount();

    FrameLoop::Step(0.02f);
    EXPECT_EQ(graphic->rebuildCount(), built); // nothing dirty
    data->SetFill(0.75f);
    data->SetFill(0.8f);
    FrameLoop::Step(0.02f);
    // Two changes before the step cost one rebuild, which uses the later amount, 0.8.
    EXPECT_EQ(graphic->rebuildCount(), built + 1);
    EXPECT_EQ(graphic->mesh().vertices()[1].uv1.x, 0.8f);

    graphic->rectTransform().SetPivot(Vector2(0, 0)); // x 0..40, y 0..20: bounds include 0 already
    EXPECT_TRUE(graphic->verticesDirty());
    // Vertex 1 is the upper left: x is 0 / 40 = 0 and y is 20 / 20 = 1. Reading the mesh rebuilds
    // it without a frame step.
    EXPECT_EQ(graphic->mesh().vertices()[1].uv0, Vector4(0, 1, 0, 1));
    data->SetEnabled(false);
    EXPECT_EQ(graphic->mesh().vertices()[1].uv1.x, 0.0f); // the plain quad again
}

TEST_F(CanvasTest, AThrowingModifierIsLoggedAndLeavesTheMeshAsBefore) {
    LogCapture log;
    auto* graphic = SceneObject::Create("Box")->AddComponent<Graphic>();
    graphic->sceneObject().AddComponent<Breaker>();
    graphic->SetColor(Color(1, 0, 0, 1));
    const VertexHelper& mesh = graphic->mesh();
    // The left edge of the default box, not the 999 written by the modifier. The new colour below
    // shows that the rebuild itself went through.
    EXPECT_EQ(mesh.vertices()[0].position.x, -50.0f);
    EXPECT_EQ(mesh.vertices()[0].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(log.Contains(LogType::Exception, "bad mesh"));
    VertexHelper helper;
    UIVertex v;
    EXPECT_THROW(helper.PopulateUIVertex(v, 0), ArgumentOutOfRangeException);
    helper.AddVert(v);
    // With one vertex, index 0 is valid and 1 is not. The triangle is refused as a whole, so the
    // two valid indices aren't kept either.
    EXPECT_THROW(helper.AddTriangle(0, 0, 1), ArgumentOutOfRangeException);
    EXPECT_EQ(helper.currentIndexCount(), 0);
}

} // namespace
} // namespace Engine
