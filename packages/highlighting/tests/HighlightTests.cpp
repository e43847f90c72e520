// Highlights drawn by command buffers: which cameras take them, what they draw, the colour in the
// renderers' property blocks, replacing, stopping, fading and rebuilding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/highlighting/Highlight.h"
#include "packages/highlighting/HighlightCamera.h"
#include "packages/highlighting/HighlightManager.h"
#include "packages/highlighting/NoHighlighting.h"

namespace HighlightTests {

using Engine::Camera;
using Engine::CameraEvent;
using Engine::Color;
using Engine::Handle;
using Engine::SceneObject;
using Mask = HighlightManager::VisionMask;
using DrawList = std::vector<std::pair<std::string, int>>;

// Gives each test a manager that has already woken with a known material, plus helpers that build
// props and cameras and read back what a highlight left on them. The checks look at recorded
// commands and property blocks, not at rendered pixels.
class HighlightTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        material = new Engine::Material("Highlight");
        SceneObject* managerObject = SceneObject::Create("Highlight Manager");
        // The manager hands over its material when it wakes. Keeping the object inactive until the
        // field is set delays that moment; added to an active object, the component would wake
        // with a null material.
        managerObject->SetActive(false);
        managerObject->AddComponent<HighlightManager>()->SetHighlightMaterialField(material);
        managerObject->SetActive(true);
    }

    // Only the sub-mesh count matters to these tests, as it decides how many draws a renderer
    // gets, so the mesh is given no geometry.
    static Engine::Mesh* MeshWith(int subMeshes) {
        auto* mesh = new Engine::Mesh("Mesh");
        mesh->SetSubMeshCount(subMeshes);
        return mesh;
    }
    // An object with a mesh renderer and a filter of `subMeshes` sub-meshes.
    static SceneObject* Prop(const std::string& name, int subMeshes = 1, SceneObject* parent = nullptr) {
        // The parent is tested first because its transform is passed by address, which cannot be
        // taken through a null pointer.
        SceneObject* object = SceneObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(MeshWith(subMeshes));
        object->AddComponent<Engine::MeshRenderer>();
        return object;
    }
    // The camera is registered directly, without a HighlightCamera component, so it stays
    // registered whatever happens to its object's active state.
    static Camera* CameraShowing(const std::string& name, Mask mask) {
        auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
        HighlightManager::RegisterCamera(camera, mask);
        return camera;
    }
    static std::vector<Engine::CommandBuffer*> AfterOpaque(const Camera& camera) {
        return camera.GetCommandBuffers(CameraEvent::AfterForwardOpaque);
    }
    // Compares buffers by identity, since highlight buffers share one name and the name could not
    // tell a replaced highlight from its successor.
    static bool Shows(const Camera& camera, const Highlight& highlight) {
        for (Engine::CommandBuffer* buffer : AfterOpaque(camera))
            if (buffer == highlight.commandBuffer()) return true;
        return false;
    }
    // The (renderer object, sub-mesh) pairs the highlight's buffer draws, each with the highlight material.
    std::vector<std::pair<std::string, int>> Draws(const Highlight& highlight) const {
        // The expectations in the loop do not end the helper: a wrong command is reported and the
        // full list is still returned for comparison. A renderer that is gone is listed under an
        // empty name instead of being dereferenced.
        std::vector<std::pair<std::string, int>> draws;
        for (const Engine::RenderCommand& c : highlight.commandBuffer()->commands()) {
            EXPECT_EQ(c.kind, Engine::RenderCommandKind::DrawRenderer);
            EXPECT_EQ(c.material.Get(), material);
            draws.emplace_back(c.renderer.Get() != nullptr ? c.renderer->sceneObject().name() : "", c.subMeshIndex);
        }
        return draws;
    }
    // Reads the colour from the renderer's own property block, where highlights put their tint.
    // The material is shared by all highlights, so it cannot hold a colour per object.
    static Color HighlightColorOf(const Engine::Renderer& renderer) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.GetColor(Highlight::HighlightColorName);
    }

    // Kept so that Draws can check that each command uses this very material.
    Engine::Material* material = nullptr;
};


// A camera takes a highlight when its own mask has no bit outside the highlight's.
struct MaskCase {
    Mask highlight;
    Mask camera;
    bool shown;
};

// Joins the manager fixture with the parameter interface, so each mask pair runs as its own test
// with a fresh setup.
class HighlightMaskTest : public HighlightTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(HighlightMaskTest, ACameraShowsAHighlightWhoseMaskCoversItsOwn) {
    const MaskCase& c = GetParam();
    Camera* camera = CameraShowing("Eye", c.camera);
    const Handle<Highlight> highlight = HighlightManager::StartHighlight(*Prop("Crate"), Color::red(), c.highlight);
    ASSERT_TRUE(highlight);
    EXPECT_EQ(Shows(*camera, *highlight), c.shown);
    // For a pair that is not shown the list is empty and this loop checks nothing; the line above
    // already covers that case.
    for (Engine::CommandBuffer* buffer : AfterOpaque(*camera)) EXPECT_EQ(buffer->name(), "Highlight");
    HighlightManager::StopHighlight(highlight);
    EXPECT_TRUE(AfterOpaque(*camera).empty()) << "stopping takes it off again";
}

// The rule is that camera & ~highlight must be 0. Highlight 1 with camera 1 | 2 = 3 leaves bit 2
// over, so it is not shown. All is -1, with every bit set, so as a highlight it covers any camera,
// while as a camera it is covered only by All. A camera with None has no bits to leave over and
// shows every highlight, even one with None.
INSTANTIATE_TEST_SUITE_P(Masks, HighlightMaskTest,
                         ::testing::Values(MaskCase{Mask::VRUser, Mask::VRUser, true},
                                           MaskCase{Mask::VRUser, Mask::None, true},
                                           MaskCase{Mask::VRUser, Mask::CoopUser, false},
                                           MaskCase{Mask::VRUser, Mask::VRUser | Mask::CoopUser, false},
                                           MaskCase{Mask::VRUser, Mask::All, false},
                                           MaskCase{Mask::CoopUser, Mask::CoopUser, true},
                                           MaskCase{Mask::CoopUser, Mask::VRUser, false},
                                           MaskCase{Mask::VRUser | Mask::CoopUser, Mask::CoopUser, true},
                                           MaskCase{Mask::All, Mask::None, true},
                                           MaskCase{Mask::All, Mask::VRUser, true},
                                           MaskCase{Mask::All, Mask::VRUser | Mask::CoopUser, true},
                                           MaskCase{Mask::All, Mask::All, true},
                                           MaskCase{Mask::None, Mask::None, true},
                                           MaskCase{Mask::None, Mask::VRUser, false}));

// What is collected and drawn: active, enabled mesh and skinned renderers of the object and its
// children, every sub-mesh each; not the DontHighlight layer, inactive children, disabled or other
// renderers, nor objects marked NoHighlighting.
TEST_F(HighlightTest, EveryHighlightableRendererDrawsEachSubMeshAndTheRestAreLeftOut) {
    SceneObject* chair = Prop("Chair", 2);
    Prop("Cushion", 3, chair);
    Prop("Marked", 1, chair)->AddComponent<Verrin::Highlighting::NoHighlighting>();
    Prop("Hidden", 1, chair)->SetActive(false);
    Prop("Switched Off", 1, chair)->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    Prop("Never", 1, chair)->GetComponent<Engine::MeshRenderer>()->SetRenderingLayerMask(1u | HighlightManager::DontHighlightMask);
    // This renderer is collected like the others, but with 0 sub-meshes it adds no draw.
    Prop("Empty Mesh", 0, chair);
    // A mesh renderer without a filter has no mesh to count sub-meshes from, and still gets one
    // draw, for sub-mesh 0.
    SceneObject* bare = SceneObject::Create("No Filter", &chair->transform());
    bare->AddComponent<Engine::MeshRenderer>();
    SceneObject* body = SceneObject::Create("Body", &chair->transform());
    // A skinned renderer holds its mesh itself, so its two sub-meshes are counted without a
    // filter.
    body->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMesh(MeshWith(2));
    SceneObject* rope = SceneObject::Create("Rope", &chair->transform());
    rope->AddComponent<Engine::LineRenderer>();

    const Handle<Highlight> highlight = HighlightManager::StartHighlight(*chair, Color::green(), Mask::All);
    // The draws add up to 2 + 3 + 1 + 2 = 8, in the order the children were added. The comparison
    // is ordered, so a change in the order of collection fails here too.
    EXPECT_EQ(Draws(*highlight), (DrawList{{"Chair", 0}, {"Chair", 1}, {"Cushion", 0}, {"Cushion", 1}, {"Cushion", 2},
                                        {"No Filter", 0}, {"Body", 0}, {"Body", 1}}));
    // Collected but never drawn: the marked object's renderer still gets the colour.
    EXPECT_EQ(highlight->renderers().size(), 6u);
    EXPECT_EQ(HighlightColorOf(*chair->GetComponent<Engine::MeshRenderer>()), Color::green());
}

// Highlighting an object again switches the first highlight off and ends it; a stopped highlight stays
// the object's until then, and can be switched on again.
TEST_F(HighlightTest, ASecondStartReplacesTheFirstAndAStoppedOneStaysUntilThen) {
    Camera* eye = CameraShowing("Eye", Mask::VRUser);
    SceneObject* crate = Prop("Crate");
    const Handle<Highlight> first = HighlightManager::StartHighlight(*crate, Color::red(), Mask::All);
    HighlightManager::StopHighlight(first);
    ASSERT_TRUE(first) << "stopped, not ended";
    EXPECT_FALSE(first->IsEnabled());
    // The stopped highlight is still registered for the crate, which is why its handle stays valid
    // and it can be enabled again.
    EXPECT_EQ(HighlightManager::GetActiveHighlight(*crate), first);
    first->SetIsEnabled(true);
    EXPECT_TRUE(Shows(*eye, *first)) << "the kept buffer goes back on";

    const Handle<Highlight> second = HighlightManager::StartHighlight(*crate, Color::blue(), Mask::VRUser);
    EXPECT_FALSE(first) << "the replaced highlight reads as gone";
    // Exactly one buffer means the first highlight's was taken off before the second's went on.
    // Otherwise the crate would be drawn twice on this camera.
    EXPECT_EQ(AfterOpaque(*eye).size(), 1u);
    EXPECT_TRUE(Shows(*eye, *second));
    EXPECT_EQ(HighlightColorOf(*crate->GetComponent<Engine::MeshRenderer>()), Color::blue());
    HighlightManager::StopHighlight(first); // gone: nothing happens
    EXPECT_TRUE(second->IsEnabled());

    // The object destroyed, its highlight ends with the next start of any object.
    Engine::Object::DestroyImmediate(crate);
    // Gone objects are noticed only when some highlight starts, so a start on an unrelated object
    // is needed before the crate's handle reads null. The single buffer left on the camera is the
    // barrel's.
    HighlightManager::StartHighlight(*Prop("Barrel"), Color::red(), Mask::All);
    EXPECT_FALSE(second);
    EXPECT_TRUE(AfterOpaque(*eye).size() == 1u && AfterOpaque(*eye)[0]->name() == "Highlight");
}

TEST_F(HighlightTest, TheColourGoesIntoEveryRenderersPropertyBlockBesideItsOtherValues) {
    SceneObject* lamp = Prop("Lamp");
    Prop("Shade", 1, lamp);
    auto* renderer = lamp->GetComponent<Engine::MeshRenderer>();
    Engine::MaterialPropertyBlock own;
    // A value unrelated to highlighting, set beforehand. The highlight has to read the block, add
    // its colour and write it back; writing a fresh block would wipe this value.
    own.SetFloat("_Glow", 2.0f);
    renderer->SetPropertyBlock(own);

    const Handle<Highlight> highlight = HighlightManager::StartHighlight(*lamp, Color(1, 0.5f, 0, 0.8f), Mask::All);
    // Only the alpha is replaced: 0.8 becomes 0.25 while red and green stay at 1 and 0.5. The loop
    // below covers the lamp and its child, so both renderers must receive the new tint.
    highlight->UpdateFadeColor(0.25f);
    EXPECT_EQ(highlight->Color(), Color(1, 0.5f, 0, 0.25f));
    for (const auto& r : highlight->renderers()) EXPECT_EQ(HighlightColorOf(*r), Color(1, 0.5f, 0, 0.25f));
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Glow"), 2.0f) << "the renderer's own values stay";
}

TEST_F(HighlightTest, AFadeStartsInvisibleAndReachesTheColoursAlphaAfterItsDuration) {
    SceneObject* lamp = Prop("Lamp");
    const Handle<Highlight> highlight =
        HighlightManager::StartAndFadeInHighlight(*lamp, Color(1, 0, 0, 0.8f), 1.0f, Mask::VRUser);
    auto* renderer = lamp->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(HighlightColorOf(*renderer), Color(1, 0, 0, 0));
    EXPECT_EQ(highlight->visionMask(), Mask::VRUser);
    // Half of the 50 frames that a 1 second fade takes. The 30 frames further down bring the total
    // to 55, so the fade is over by the last check.
    Frames(25);
    EXPECT_GT(highlight->Color().a, 0.1f);
    EXPECT_LT(highlight->Color().a, 0.7f);
    Frames(30);
    EXPECT_EQ(HighlightColorOf(*renderer), Color(1, 0, 0, 0.8f));

    // Replaced mid-fade, the old fade no longer tints the renderers.
    HighlightManager::StartAndFadeInHighlight(*lamp, Color(0, 0, 1, 1), 1.0f, Mask::All);
    const Handle<Highlight> shown = HighlightManager::StartHighlight(*lamp, Color::green(), Mask::All);
    // 60 frames last longer than the replaced 1 second fade, so a tween that had outlived its
    // highlight would have tinted the lamp by now.
    Frames(60);
    EXPECT_EQ(HighlightColorOf(*renderer), Color::green());
    EXPECT_EQ(shown->Color(), Color::green());

    const Handle<Highlight> atOnce = HighlightManager::StartAndFadeInHighlight(*Prop("Bell"), Color::white(), 0.0f, Mask::All);
    EXPECT_EQ(atOnce->Color(), Color::white()) << "no fade time: shown at once";
}

// Rebuilt renderers draw every sub-mesh, as a fresh highlight does, and still skip the DontHighlight
// layer; the cameras take the rebuilt buffer.
TEST_F(HighlightTest, ClearingTheCacheRebuildsTheDrawsWithEverySubMeshAndStillSkipsDontHighlight) {
    Camera* eye = CameraShowing("Eye", Mask::VRUser);
    SceneObject* cupboard = Prop("Cupboard", 1);
    const Handle<Highlight> highlight = HighlightManager::StartHighlight(*cupboard, Color::red(), Mask::All);
    EXPECT_EQ(Draws(*highlight), (DrawList{{"Cupboard", 0}}));

    // Both children are added after the start, so the existing buffer knows nothing of them until
    // the cache is cleared.
    Prop("Doors", 3, cupboard);
    Prop("Never", 1, cupboard)->GetComponent<Engine::MeshRenderer>()->SetRenderingLayerMask(HighlightManager::DontHighlightMask);
    HighlightManager::ClearRenderersCache(*cupboard);
    // The handle taken before the rebuild is still good: the highlight is kept and only its draws
    // are collected anew, 1 + 3 = 4 of them.
    EXPECT_EQ(Draws(*highlight), (DrawList{{"Cupboard", 0}, {"Doors", 0}, {"Doors", 1}, {"Doors", 2}}));
    EXPECT_EQ(HighlightColorOf(*cupboard->transform().Find("Doors")->sceneObject().GetComponent<Engine::MeshRenderer>()),
              Color::red());
    // One buffer, not two: the rebuilt one must not be added beside the one from before.
    EXPECT_EQ(AfterOpaque(*eye).size(), 1u);
    EXPECT_TRUE(Shows(*eye, *highlight));

    // The cache is what the next highlight draws; registered renderers replace it as given.
    HighlightManager::RegisterRenderers(*cupboard, {cupboard->GetComponent<Engine::MeshRenderer>()});
    const Handle<Highlight> next = HighlightManager::StartHighlight(*cupboard, Color::red(), Mask::All);
    EXPECT_EQ(Draws(*next), (DrawList{{"Cupboard", 0}}));
}

// Cameras registered later are reached at the next change; an unregistered camera loses the buffers.
TEST_F(HighlightTest, CamerasComeAndGoThroughTheRegistryAndTheHighlightCamera) {
    const Handle<Highlight> highlight = HighlightManager::StartHighlight(*Prop("Crate"), Color::red(), Mask::CoopUser);
    SceneObject* coopObject = SceneObject::Create("Coop Camera");
    // The camera object stays inactive until its mask is set, because HighlightCamera registers
    // the camera on activation and the mask must be known by then.
    coopObject->SetActive(false);
    auto* coop = coopObject->AddComponent<Camera>();
    coopObject->AddComponent<HighlightCamera>()->SetVisionMask(Mask::CoopUser);
    coopObject->SetActive(true);
    EXPECT_TRUE(AfterOpaque(*coop).empty()) << "registered after the change";
    // Registering a camera does not hand it the running highlights. Switching one off and on again
    // goes through the registered cameras and reaches the new one.
    highlight->SetIsEnabled(false);
    highlight->SetIsEnabled(true);
    EXPECT_TRUE(Shows(*coop, *highlight));
    // The HighlightCamera has registered this camera already, so a second registration throws even
    // with a different mask.
    EXPECT_THROW(HighlightManager::RegisterCamera(coop, Mask::VRUser), Engine::ArgumentException);
    EXPECT_THROW(HighlightManager::RegisterCamera(nullptr, Mask::VRUser), Engine::ArgumentNullException);

    coopObject->SetActive(false);
    EXPECT_TRUE(AfterOpaque(*coop).empty()) << "off the camera with its registration";
    // Stopped while the camera is out of the registry, so the stop cannot reach it. The camera
    // comes back clean only because unregistering took the buffer off earlier.
    HighlightManager::StopHighlight(highlight);
    coopObject->SetActive(true);
    EXPECT_TRUE(AfterOpaque(*coop).empty()) << "a stopped highlight does not come back with the camera";
    // Unlike registering, unregistering a null camera is accepted and does nothing.
    HighlightManager::UnregisterCamera(nullptr);
}

TEST_F(HighlightTest, WithoutAMaterialNothingIsDrawnYetTheColourIsSet) {
    // This object is active, so the manager wakes as soon as it is added, before any material is
    // set, and its null replaces the material shared by the class.
    SceneObject::Create("Second Manager")->AddComponent<HighlightManager>();
    EXPECT_EQ(HighlightManager::HighlightMaterial(), nullptr);
    SceneObject* crate = Prop("Crate");
    const Handle<Highlight> highlight = HighlightManager::StartHighlight(*crate, Color::red(), Mask::All);
    // The buffer exists but stays empty, while the tint is still written, so colouring the
    // renderers does not depend on having a material.
    EXPECT_EQ(highlight->commandBuffer()->sizeInCommands(), 0);
    EXPECT_EQ(HighlightColorOf(*crate->GetComponent<Engine::MeshRenderer>()), Color::red());
}

} // namespace HighlightTests
