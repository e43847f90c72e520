/*
 * Drives mesh, skinned and line renderers through real scene objects and checks bounds, materials,
 * property blocks, visibility callbacks and cloning. The bounds tests set poses and a local box,
 * then compare the world box with one worked out by hand. Ownership runs through the rest: meshes
 * and materials from the fixture's helpers are shared assets, destroyed after the scene, while
 * instances made by material() belong to their renderer. The cloning tests check that state
 * arrives in the copy and that source and copy stay apart.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using RenderTest::Near;
using RenderTest::RenderFixture;
using RenderTest::SameBox;

class RendererTest : public RenderFixture {
protected:
    // Makes a mesh with a box and no vertices, which is enough because the tests read only its
    // bounds. size is the full size, while SameBox expects half: (1, 2, 1) becomes extents (0.5,
    // 1, 0.5). Keep releases the mesh at the end.
    Mesh* BoxMesh(Vector3 center, Vector3 size) {
        Mesh* mesh = Keep(new Mesh("Box"));
        mesh->SetBounds(Bounds(center, size));
        return mesh;
    }
    Material* NewMaterial(const std::string& name, Color color) {
        Material* m = Keep(new Material("Standard"));
        m->SetName(name);
        m->SetColor(color);
        return m;
    }
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// local is the mesh box in the child's space; center and extents describe the expected world box.
// parent is ignored when parented is false.
struct WorldBoundsCase {
    const char* name;
    bool parented;
    Pose parent;
    Pose child;
    Bounds local;
    Vector3 center;
    Vector3 extents;
};

// Expected boxes worked out by hand from the poses:
//  rotated-parent: world = (10 + 3z, 2 + x, 2y) for a local point (x, y, z);
//  yawed-scaled: extents (cos45 * 2 * 0.5 + sin45 * 0.5, 0.5, the same);
//  offset-child: the child's offset (2, 0, 0) turned 45 degrees about y, and the box's corners with it.
const float kH = 0.70710678f;
// The first row traced: the local box has centre (1, 0, 0) and extents (0.5, 1, 2). The formula
// gives the centre (10 + 0, 2 + 1, 0) = (10, 3, 0) and the extents (3 * 2, 0.5, 2 * 1) = (6, 0.5,
// 2). Non-uniform scales make a wrong order of scale and rotation visible.
const WorldBoundsCase kWorldBoundsCases[] = {
    {"rotated-parent", true,
     {{10, 0, 0}, Quaternion::AngleAxis(90, Vector3::up()), {2, 1, 1}},
     {{0, 2, 0}, Quaternion::AngleAxis(90, Vector3::forward()), {1, 1, 3}},
     Bounds({1, 0, 0}, {1, 2, 4}), {10, 3, 0}, {6, 0.5f, 2}},
    {"yawed-scaled", false,
     {},
     {{1, 2, 3}, Quaternion::AngleAxis(45, Vector3::up()), {2, 1, 1}},
     Bounds({0, 0, 0}, {1, 1, 1}), {1, 2, 3}, {1.5f * kH, 0.5f, 1.5f * kH}},
    {"offset-child", true,
     {{0, 0, 0}, Quaternion::AngleAxis(45, Vector3::up()), {1, 1, 1}},
     {{2, 0, 0}, Quaternion::identity(), {1, 1, 1}},
     Bounds({0, 0, 0}, {2, 2, 2}), {2 * kH, 0, -2 * kH}, {2 * kH, 1, 2 * kH}},
};

TEST_F(RendererTest, MeshRendererWorldBoundsEncloseTheTransformedBox) {
    for (const WorldBoundsCase& c : kWorldBoundsCases) {
        SCOPED_TRACE(c.name);
        // Stays null for a row without a parent, which makes the shape a root object.
        Transform* parent = nullptr;
        if (c.parented) {
            SceneObject* p = SceneObject::Create("Parent");
            p->transform().SetLocalPosition(c.parent.position);
            p->transform().SetLocalRotation(c.parent.rotation);
            p->transform().SetLocalScale(c.parent.scale);
            parent = &p->transform();
        }
        // The parent is given at creation and the local pose is set afterwards, so the pose is
        // relative to that parent.
        SceneObject* o = SceneObject::Create("Shape", parent);
        o->transform().SetLocalPosition(c.child.position);
        o->transform().SetLocalRotation(c.child.rotation);
        o->transform().SetLocalScale(c.child.scale);
        o->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh(c.local.center(), c.local.size()));
        auto* renderer = o->AddComponent<MeshRenderer>();

        // Local bounds are the mesh's own box, whatever the poses are; only the world bounds
        // depend on them.
        EXPECT_TRUE(SameBox(renderer->localBounds(), c.local.center(), c.local.extents()));
        EXPECT_TRUE(SameBox(renderer->bounds(), c.center, c.extents));
    }
}

TEST_F(RendererTest, MeshRendererWithoutMeshIsAPointAtTheObject) {
    SceneObject* o = SceneObject::Create("Empty");
    o->transform().SetPosition({4, 5, 6});
    auto* renderer = o->AddComponent<MeshRenderer>();
    EXPECT_TRUE(SameBox(renderer->bounds(), {4, 5, 6}, Vector3::zero()));

    // The filter is added after the renderer and the mesh is set later still. The renderer is not
    // told about either, yet its next bounds() must include them.
    auto* filter = o->AddComponent<MeshFilter>();
    Mesh* mesh = BoxMesh({0, 0, 0}, {2, 2, 2});
    filter->SetSharedMesh(mesh);
    EXPECT_TRUE(SameBox(renderer->bounds(), {4, 5, 6}, {1, 1, 1}));
    // Destroying a mesh in use makes the filter read null and shrinks the box back to a point. The
    // fixture's handle to it is null as well, so TearDown does not destroy it twice.
    Object::DestroyImmediate(mesh);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_TRUE(SameBox(renderer->bounds(), {4, 5, 6}, Vector3::zero()));
}

TEST_F(RendererTest, InstancedMaterialIsACopyAndTheSharedOneIsUntouched) {
    Material* stone = NewMaterial("Stone", Color::gray());
    Material* moss = NewMaterial("Moss", Color::green());
    auto* a = SceneObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
    // The null keeps its place, so moss sits at index 2.
    a->SetSharedMaterials({stone, nullptr, moss});
    b->SetSharedMaterial(stone);

    // The first call clones the material in slot 0 and puts the clone there, so from now on
    // sharedMaterial() returns the clone too and later calls reuse it.
    Material* instance = a->material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, stone);
    EXPECT_EQ(instance->name(), "Stone (Instance)");
    EXPECT_EQ(instance->color(), Color::gray());
    EXPECT_EQ(a->sharedMaterial(), instance);
    EXPECT_EQ(a->material(), instance); // made once

    instance->SetColor(Color::red());
    EXPECT_EQ(stone->color(), Color::gray());
    // The other renderer still points at the shared asset; making an instance affects only the
    // renderer that was asked.
    EXPECT_EQ(b->sharedMaterial(), stone);

    // Every slot at once; empty slots stay empty, the first keeps its copy.
    std::vector<Material*> all = a->materials();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], instance);
    EXPECT_EQ(all[1], nullptr);
    EXPECT_NE(all[2], moss);
    EXPECT_EQ(all[2]->name(), "Moss (Instance)");
    EXPECT_EQ(a->sharedMaterials()[2], all[2]);

    // The copies go with their renderer; the shared assets stay.
    Handle<Material> first(instance), third(all[2]);
    // The handles above are taken before this, since the renderer destroys its instances along
    // with itself and raw pointers to them must not be used after that.
    Object::DestroyImmediate(&a->sceneObject());
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(third.IsNull());
    EXPECT_TRUE(stone != nullptr && !stone->IsDestroyed());
    EXPECT_TRUE(moss != nullptr && !moss->IsDestroyed());

    // With no material slots there is nothing to clone: the results are null and an empty list,
    // and no default material is made up.
    auto* empty = SceneObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(empty->material(), nullptr);
    EXPECT_TRUE(empty->materials().empty());
}

TEST_F(RendererTest, PropertyBlocksOverrideForThisRendererOnly) {
    Material* body = NewMaterial("Body", Color::gray());
    body->SetFloat("_Glow", 1.0f);
    Material* eyes = NewMaterial("Eyes", Color::white());
    auto* r = SceneObject::Create("Creature")->AddComponent<MeshRenderer>();
    auto* other = SceneObject::Create("Other")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({body, eyes});
    other->SetSharedMaterial(body);
    EXPECT_FALSE(r->HasPropertyBlock());

    MaterialPropertyBlock all;
    all.SetColor("_Color", Color::red());
    // Without an index the block covers the whole renderer; with an index, as below, it covers
    // that material slot only.
    r->SetPropertyBlock(all);
    MaterialPropertyBlock second;
    second.SetColor("_Color", Color::blue());
    second.SetFloat("_Glow", 5.0f);
    r->SetPropertyBlock(second, 1);
    EXPECT_TRUE(r->HasPropertyBlock());

    Color color;
    float glow = 0.0f;
    // Slot 0 has no block of its own, so _Color comes from the renderer's block and _Glow, missing
    // there, from the material.
    const ShaderPropertySheet first = r->EffectiveProperties(0);
    ASSERT_TRUE(first.TryGetColor(Shader::PropertyToID("_Color"), color));
    EXPECT_EQ(color, Color::red());
    ASSERT_TRUE(first.TryGetFloat(Shader::PropertyToID("_Glow"), glow));
    EXPECT_FLOAT_EQ(glow, 1.0f); // from the material
    // Slot 1's block sets both properties, so this does not show where a property missing from it
    // would come from.
    const ShaderPropertySheet last = r->EffectiveProperties(1);
    ASSERT_TRUE(last.TryGetColor(Shader::PropertyToID("_Color"), color));
    EXPECT_EQ(color, Color::blue()); // the index's block wins over the renderer's
    ASSERT_TRUE(last.TryGetFloat(Shader::PropertyToID("_Glow"), glow));
    EXPECT_FLOAT_EQ(glow, 5.0f);

    // Overrides live in the renderer, not in the material, so body keeps its colour and the other
    // renderer using it sees gray.
    EXPECT_EQ(body->color(), Color::gray());
    ASSERT_TRUE(other->EffectiveProperties(0).TryGetColor(Shader::PropertyToID("_Color"), color));
    EXPECT_EQ(color, Color::gray());

    // Blocks are copied in and out.
    all.SetColor("_Color", Color::black());
    // The stale entry shows that GetPropertyBlock replaces the contents instead of merging into
    // them. The red read next was stored before the caller's block turned black.
    MaterialPropertyBlock out;
    out.SetFloat("_Stale", 1.0f);
    r->GetPropertyBlock(out);
    EXPECT_EQ(out.GetColor("_Color"), Color::red());
    EXPECT_FALSE(out.HasProperty("_Stale"));
    r->GetPropertyBlock(out, 1);
    EXPECT_EQ(out, second);
    // Asking for slot 0 gives an empty block: the call reports what was set for that index and
    // does not fall back to the renderer's block.
    r->GetPropertyBlock(out, 0);
    EXPECT_TRUE(out.isEmpty());

    // Two materials make 0 and 1 the valid indices, for setting and for reading alike.
    EXPECT_THROW(r->SetPropertyBlock(second, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(r->SetPropertyBlock(second, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(r->EffectiveProperties(2), ArgumentOutOfRangeException);

    // Empty blocks clear; fewer materials drop the blocks of the missing indices.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    // Still true because the empty block cleared just the renderer's own one; slot 1 keeps its
    // block until that slot goes away below.
    EXPECT_TRUE(r->HasPropertyBlock());
    r->SetSharedMaterials({body});
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(RendererTest, SkinnedBoundsFollowTheRootBone) {
    SceneObject* body = SceneObject::Create("Body");
    body->transform().SetPosition({5, 0, 0});
    SceneObject* hips = SceneObject::Create("Hips", &body->transform());
    hips->transform().SetLocalPosition({0, 1, 0});
    hips->transform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::forward()));

    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(BoxMesh({0, 1, 0}, {1, 2, 1}));
    EXPECT_TRUE(SameBox(skin->localBounds(), {0, 1, 0}, {0.5f, 1, 0.5f}));
    // With no root bone the box is placed by the renderer's own object: (0, 1, 0) + (5, 0, 0).
    EXPECT_TRUE(SameBox(skin->bounds(), {5, 1, 0}, {0.5f, 1, 0.5f})); // own transform

    // From here the mesh box is read in the root bone's space. The hips stand at (5, 1, 0), turned
    // a quarter about z, so the centre (0, 1, 0) lands at (5 - 1, 1 + 0, 0) and the x and y
    // extents trade places.
    skin->SetRootBone(&hips->transform());
    skin->SetBones({&hips->transform()});
    // In the hips' space: (x, y, z) -> (5 - y, 1 + x, z).
    EXPECT_TRUE(SameBox(skin->bounds(), {4, 1, 0}, {1, 0.5f, 0.5f}));
    // Raising the bone by 2 moves the box from y = 1 to y = 3 without a call on the renderer.
    hips->transform().SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(SameBox(skin->bounds(), {4, 3, 0}, {1, 0.5f, 0.5f}));
    // A box set by hand replaces the one from the mesh. It is centred on the bone, so the world
    // box sits at (5, 3, 0).
    skin->SetLocalBounds(Bounds({0, 0, 0}, {2, 2, 2}));
    EXPECT_TRUE(SameBox(skin->bounds(), {5, 3, 0}, {1, 1, 1}));

    // The bone list keeps its slot with a null handle, so the other indices would not shift.
    // Without a root bone the bounds fall back to the object at (5, 0, 0), still with the box set
    // by hand.
    Object::DestroyImmediate(hips);
    EXPECT_EQ(skin->rootBone(), nullptr);
    ASSERT_EQ(skin->bones().size(), 1u);
    EXPECT_TRUE(skin->bones()[0].IsNull());
    EXPECT_TRUE(SameBox(skin->bounds(), {5, 0, 0}, {1, 1, 1}));
}

TEST_F(RendererTest, ClonedSkinPointsAtTheClonedBones) {
    ObjectTemplate* rig = ObjectTemplate::Create("Rig");
    SceneObject& root = rig->root();
    SceneObject* hips = SceneObject::Create("Hips", &root.transform());
    auto* skin = root.AddComponent<SkinnedMeshRenderer>();
    Transform* outside = &SceneObject::Create("Outside")->transform();
    skin->SetRootBone(&hips->transform());
    // One bone lies inside the template's tree and one outside, so the test covers both a
    // reference that must move to the clone and one that must not.
    skin->SetBones({&hips->transform(), outside});

    SceneObject* clone = Instantiate(*rig);
    auto* skinCopy = clone->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinCopy, nullptr);
    // Hips is the root's only child, so index 0 of the clone is its copy.
    Transform* hipsCopy = &clone->GetChild(0).transform();
    EXPECT_EQ(skinCopy->rootBone(), hipsCopy);
    ASSERT_EQ(skinCopy->bones().size(), 2u);
    EXPECT_EQ(skinCopy->bones()[0].Get(), hipsCopy);
    EXPECT_EQ(skinCopy->bones()[1].Get(), outside) << "a bone outside the cloned tree stays as it was";
    EXPECT_EQ(skin->rootBone(), &hips->transform()) << "the original is untouched";
}

TEST_F(RendererTest, LinePositionsAndBoundsInWorldAndLocalSpace) {
    SceneObject* rig = SceneObject::Create("Rig");
    rig->transform().SetPosition({0, 10, 0});
    rig->transform().SetLocalScale({2, 2, 2});
    SceneObject* o = SceneObject::Create("Line", &rig->transform());
    o->transform().SetLocalPosition({1, 0, 0}); // world (2, 10, 0), scale 2
    auto* line = o->AddComponent<LineRenderer>();

    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(line->positionCount(), 3);
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.1f);
    const float half = 0.1f; // half the widest width

    // The points span 0 to 1 in x and y, and half the width is added on all three axes, even on z
    // where the line is flat. In the local box the points are halved by the scale but the 0.1 is
    // not: x runs from -1 to -0.5, giving centre -0.75 and extent 0.25 + 0.1.
    ASSERT_TRUE(line->useWorldSpace());
    EXPECT_TRUE(SameBox(line->bounds(), {0.5f, 0.5f, 0}, {0.5f + half, 0.5f + half, half}));
    // The same points seen from the line's transform: (p - (2, 10, 0)) / 2.
    EXPECT_TRUE(SameBox(line->localBounds(), {-0.75f, -4.75f, 0}, {0.25f + half, 0.25f + half, half}));

    // The stored points are not converted; they are now read as local. In the world x runs from 2
    // to 4 and y from 10 to 12, so the centre is (3, 11, 0), and the width padding is again not
    // scaled.
    line->SetUseWorldSpace(false);
    EXPECT_TRUE(SameBox(line->bounds(), {3, 11, 0}, {1 + half, 1 + half, half}));
    EXPECT_TRUE(SameBox(line->localBounds(), {0.5f, 0.5f, 0}, {0.5f + half, 0.5f + half, half}));
    // The multiplier scales the width, so the padding becomes 0.2 and the extents 0.5 + 0.2 = 0.7,
    // with 0.2 on the flat axis.
    line->SetWidthMultiplier(2.0f);
    EXPECT_TRUE(SameBox(line->localBounds(), {0.5f, 0.5f, 0}, {0.7f, 0.7f, 0.2f}));

    // Growing keeps the existing points and fills the new ones with zero; shrinking, further down,
    // cuts from the end.
    line->SetPositionCount(5);
    EXPECT_TRUE(Near(line->GetPosition(2), {1, 1, 0}));
    EXPECT_TRUE(Near(line->GetPosition(4), Vector3::zero()));
    line->SetPositionCount(2);
    line->SetPosition(1, {7, 0, 0});
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {7, 0, 0}}));
    // The count is 2, so index 2 is already past the end. The refused calls must leave the count
    // alone.
    EXPECT_THROW(line->SetPosition(2, {}), ArgumentOutOfRangeException);
    EXPECT_THROW(line->GetPosition(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(line->SetPositionCount(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(line->positionCount(), 2);

    // A line without points has a box of zero size at its object, (2, 10, 0), with no width
    // padding.
    line->SetPositions(std::vector<Vector3>{});
    EXPECT_TRUE(SameBox(line->bounds(), {2, 10, 0}, Vector3::zero()));
}

// Counts visibility callbacks and can be made to throw from one of them.
class VisibilityWatcher : public SceneComponent {
public:
    int becameVisible = 0;
    int becameInvisible = 0;
    bool fail = false;
    void OnBecameVisible() override {
        // Counted before the throw, so a failing call is still recorded.
        ++becameVisible;
        if (fail) throw std::runtime_error("watcher failed");
    }
    void OnBecameInvisible() override { ++becameInvisible; }
};

TEST_F(RendererTest, VisibilityChangesReachTheObjectsEnabledComponents) {
    SceneObject* o = SceneObject::Create("Gnome");
    // Added before the other watcher, so an exception that escaped the callback loop would keep
    // the second one from being reached.
    auto* failing = o->AddComponent<VisibilityWatcher>();
    failing->fail = true;
    auto* renderer = o->AddComponent<MeshRenderer>();
    auto* watcher = o->AddComponent<VisibilityWatcher>();
    EXPECT_FALSE(renderer->isVisible());

    LogCapture log;
    renderer->SetVisible(true);
    // The repeated call changes nothing, so it must not notify again: one callback and one logged
    // exception are expected after both. The exception is logged and does not reach the caller.
    renderer->SetVisible(true);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(watcher->becameVisible, 1); // reached despite the failing one before it
    EXPECT_EQ(log.Count(LogType::Exception), 1u);

    // Disabling a visible renderer hides it and notifies at once, without a SetVisible(false).
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(watcher->becameInvisible, 1);
    renderer->SetVisible(true); // a disabled renderer is never visible
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(watcher->becameVisible, 1);

    // The renderer is enabled again so that the next change is a real one; the watcher's count can
    // then stay at 1 only because the watcher is disabled.
    renderer->SetEnabled(true);
    watcher->SetEnabled(false);
    renderer->SetVisible(true);
    EXPECT_EQ(watcher->becameVisible, 1); // disabled components hear nothing
    // Deactivating the object hides its renderer as well, although the renderer itself stays
    // enabled.
    o->SetActive(false);
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(RendererTest, TemplatesCopyRendererState) {
    Mesh* lampMesh = BoxMesh({0, 1, 0}, {1, 2, 1});
    Mesh* clothMesh = BoxMesh({0, 0, 0}, {3, 3, 3});
    Material* glass = NewMaterial("Glass", Color::white());
    Material* brass = NewMaterial("Brass", Color::yellow());

    ObjectTemplate* lamp = ObjectTemplate::Create("Lamp");
    SceneObject& root = lamp->root();
    root.AddComponent<MeshFilter>()->SetSharedMesh(lampMesh);
    auto* renderer = root.AddComponent<MeshRenderer>();
    // Slots, blocks, shadow mode, order, priority and the enabled switch all get values chosen to
    // be recognised in the clone.
    renderer->SetSharedMaterials({glass, brass});
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::cyan());
    renderer->SetPropertyBlock(block);
    MaterialPropertyBlock brassBlock;
    brassBlock.SetFloat("_Shine", 0.5f);
    renderer->SetPropertyBlock(brassBlock, 1);
    renderer->SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    renderer->SetSortingOrder(4);
    renderer->SetRendererPriority(-2);
    renderer->SetEnabled(false);

    auto* line = SceneObject::Create("Beam", &root.transform())->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 5, 0}});
    line->SetUseWorldSpace(false);
    line->SetLoop(true);
    line->SetStartWidth(0.3f);
    line->SetEndWidth(0.05f);
    line->SetWidthMultiplier(1.5f);
    line->SetStartColor(Color::red());
    line->SetEndColor(Color::clear());
    line->SetSharedMaterial(brass);

    auto* cloth = SceneObject::Create("Cloth", &root.transform())->AddComponent<SkinnedMeshRenderer>();
    cloth->SetSharedMesh(clothMesh);
    // Differs from the cloth mesh's own box of size 3, so the check on the clone shows that the
    // box set by hand was copied, not worked out again from the mesh.
    cloth->SetLocalBounds(Bounds({0, 2, 0}, {1, 1, 1}));
    cloth->SetUpdateWhenOffscreen(true);

    // Must exist before Instantiate so that it catches warnings logged while cloning.
    LogCapture log;
    SceneObject* clone = Instantiate(*lamp);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 0u); // every render component has its copy

    auto* filterCopy = clone->GetComponent<MeshFilter>();
    auto* rendererCopy = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(filterCopy, nullptr);
    ASSERT_NE(rendererCopy, nullptr);
    EXPECT_NE(rendererCopy, renderer);
    // Assets are shared, not cloned: the copied filter points at the same mesh, and the copied
    // renderer at the same materials.
    EXPECT_EQ(filterCopy->sharedMesh(), lampMesh);
    EXPECT_TRUE(SameBox(rendererCopy->localBounds(), {0, 1, 0}, {0.5f, 1, 0.5f}));
    EXPECT_FALSE(rendererCopy->enabled());
    EXPECT_EQ(rendererCopy->sharedMaterials(), (std::vector<Handle<Material>>{glass, brass}));
    // The same block is reused for both reads, which works because GetPropertyBlock replaces its
    // contents.
    MaterialPropertyBlock copied;
    rendererCopy->GetPropertyBlock(copied);
    EXPECT_EQ(copied, block);
    rendererCopy->GetPropertyBlock(copied, 1);
    EXPECT_EQ(copied, brassBlock);
    EXPECT_EQ(rendererCopy->shadowCastingMode(), ShadowCastingMode::ShadowsOnly);
    EXPECT_EQ(rendererCopy->sortingOrder(), 4);
    EXPECT_EQ(rendererCopy->rendererPriority(), -2);

    // Children keep their order: Beam is 0 and Cloth is 1. This is an ASSERT because both are
    // indexed below.
    ASSERT_EQ(clone->childCount(), 2u);
    auto* lineCopy = clone->GetChild(0).GetComponent<LineRenderer>();
    ASSERT_NE(lineCopy, nullptr);
    EXPECT_EQ(lineCopy->GetPositions(), line->GetPositions());
    EXPECT_FALSE(lineCopy->useWorldSpace());
    EXPECT_TRUE(lineCopy->loop());
    EXPECT_FLOAT_EQ(lineCopy->startWidth(), 0.3f);
    EXPECT_FLOAT_EQ(lineCopy->endWidth(), 0.05f);
    EXPECT_FLOAT_EQ(lineCopy->widthMultiplier(), 1.5f);
    EXPECT_EQ(lineCopy->startColor(), Color::red());
    EXPECT_EQ(lineCopy->endColor(), Color::clear());
    EXPECT_EQ(lineCopy->sharedMaterial(), brass);

    auto* clothCopy = clone->GetChild(1).GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(clothCopy, nullptr);
    EXPECT_EQ(clothCopy->sharedMesh(), clothMesh);
    EXPECT_TRUE(SameBox(clothCopy->localBounds(), {0, 2, 0}, {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(clothCopy->updateWhenOffscreen());

    // The copies are independent of the template.
    lineCopy->SetPosition(1, {9, 9, 9});
    EXPECT_TRUE(Near(line->GetPosition(1), {0, 5, 0}));
    // The clone shares glass until it asks for its own material; the instance then goes into the
    // clone's slot, and the template's renderer still holds glass.
    Material* own = rendererCopy->material();
    EXPECT_NE(own, glass);
    EXPECT_EQ(renderer->sharedMaterial(), glass);
    // mesh() does the same for the filter. The name suffix is " Instance" without the parentheses
    // that material instances get.
    Mesh* ownMesh = filterCopy->mesh();
    EXPECT_NE(ownMesh, lampMesh);
    EXPECT_EQ(ownMesh->name(), "Box Instance");
    EXPECT_EQ(root.GetComponent<MeshFilter>()->sharedMesh(), lampMesh);
}

} // namespace
} // namespace Engine
