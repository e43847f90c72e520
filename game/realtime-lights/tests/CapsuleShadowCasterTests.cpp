// The capsule shadow casters: the capsules they give for hand-made shapes and for colliders, when they
// are registered, and what the realtime-light manager takes of them; the scene's shadow settings.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/realtime-lights/CapsuleShadowSceneSettings.h"
#include "game/realtime-lights/CapsuleShapeShadowCaster.h"
#include "game/realtime-lights/CollidersShadowCaster.h"
#include "packages/rendering/forward/RealtimeLight.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace CapsuleShadowCasterTests {

using Engine::Vector3;
using Verrin::Common::Axis;
using Verrin::Common::OverrideProperty;
using Verrin::ForwardRendering::CapsuleShadowCaster;
using Verrin::Rendering::CapsuleShadowSceneSettings;
using Verrin::Rendering::CapsuleShapeShadowCaster;
using Verrin::Rendering::CollidersShadowCaster;
using Verrin::Rendering::RealtimeLightsManager;

namespace {

constexpr float Pi = 3.14159265f;

// Compares squared lengths, so the limit of 1e-8 means the points lie less than 0.0001 apart.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; }

// Gives the tests two helpers: one places objects, the other runs the real manager for one render
// step and returns the capsules it let through.
class CapsuleShadowCasterTest : public EngineTesting::EngineFixture {
protected:
    // The position is in world space, also for a child: a node at (0, 0, 5) under a parent at (0,
    // 0, 5) sits exactly on its parent, not at z = 10.
    static Engine::SceneObject* Node(const char* name, Vector3 position = {}, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        // Set after the parent is known, so that the parent's own position does not shift the
        // result.
        o->transform().SetPosition(position);
        return o;
    }
    // What the manager hands on for a camera at the origin looking down +z (tiled path, shadows on).
    static std::vector<CapsuleShadowCaster> Passed() {
        // Shader globals and the render step are cleared first, so nothing left by an earlier call
        // counts as a result of this one. The manager's switches have to be set before the step
        // runs.
        Engine::Shader::ResetGlobals();
        Engine::RenderStep::Reset();
        Engine::RenderStep::EnsureInstalled();
        Engine::Screen::SetResolution(64, 64);
        RealtimeLightsManager::Initialize();
        RealtimeLightsManager::SetUseForwardPlus(true);
        RealtimeLightsManager::SetIsShadowsEnabled(true);
        // A test may call this more than once; the camera of the first call is still registered
        // then and is used again, so there is one view to test against.
        if (RealtimeLightsManager::CameraCount() == 0) {
            Engine::SceneObject* object = Engine::SceneObject::Create("Camera");
            object->AddComponent<Engine::Camera>()->SetClipPlanes(0.1f, 50.0f);
            object->AddComponent<Verrin::Rendering::RealtimeLightsCamera>();
        }
        Engine::RenderStep::Run();
        // Copies the capsules out of the manager's own list, so a test can keep them while it
        // changes or disables the casters.
        std::vector<CapsuleShadowCaster> passed;
        const auto& casters = RealtimeLightsManager::lightData().capsuleShadowCasters;
        for (int i = 0; i < casters.Length(); ++i) passed.push_back(casters[i]);
        return passed;
    }
};

} // namespace

// Height 1, radius 0.25: the end spheres sit (1 − 0.25) / 2 = 0.375 either side of the centre.
TEST_F(CapsuleShadowCasterTest, AHandMadeCapsuleFollowsItsObject) {
    Engine::SceneObject* object = Node("Post", {1, 2, 3});
    auto* caster = object->AddComponent<CapsuleShapeShadowCaster>();
    // These are the defaults of a new caster: centre at the object, axis y, cone 25 degrees. The
    // start lies on the positive side of the axis, at 2 + 0.375 = 2.375.
    CapsuleShadowCaster value = caster->Value();
    EXPECT_TRUE(Near(value.StartPosition, {1, 2.375f, 3}));
    EXPECT_TRUE(Near(value.EndPosition, {1, 1.625f, 3}));
    EXPECT_FLOAT_EQ(value.Radius, 0.25f);
    EXPECT_NEAR(value.ConeAngleRadians, 25.0f * Pi / 180.0f, 1e-6f);
    // The value carries 25 degrees even without the override. This flag is what tells the manager
    // whether to keep that angle or put its default in its place.
    EXPECT_FALSE(caster->OverrideConeAngle());
    EXPECT_TRUE(caster->IsEnabled());

    // Every property is changed together with rotation and scale, to show the order of the steps:
    // the ends are laid out in local space and then taken through the transform. The local offset
    // is (2 − 0.5) / 2 = 0.75, doubled to 1.5 by the scale along x. The centre (0, 0, 1) turns
    // into (1, 0, 0), which moves the middle from x = 1 to x = 2.
    caster->SetCenter({0, 0, 1});
    caster->SetHeightAxis(Axis::X);
    caster->SetHeight(2.0f);
    caster->SetRadius(0.5f);
    caster->SetConeAngle(OverrideProperty<float>(60.0f, true));
    object->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    object->transform().SetLocalScale({2, 1, 1});
    value = caster->Value();
    // Local x turns to world −z, local z to world +x; every local length doubles along local x only.
    EXPECT_TRUE(Near(value.StartPosition, {2, 2, 3 - 1.5f})) << value.StartPosition.x << " " << value.StartPosition.z;
    EXPECT_TRUE(Near(value.EndPosition, {2, 2, 3 + 1.5f}));
    EXPECT_FLOAT_EQ(value.Radius, 1.0f) << "radius × world scale along x";
    EXPECT_NEAR(value.ConeAngleRadians, 60.0f * Pi / 180.0f, 1e-6f);
    EXPECT_TRUE(caster->OverrideConeAngle());
}

TEST_F(CapsuleShadowCasterTest, TheEditorResetTakesTheShapeOfTheCollider) {
    // One collider and the shape that Reset should read from it. The function adds the collider to
    // a fresh object, so the cases do not touch each other.
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject&)> add;
        Vector3 center;
        float radius;
        float height;
        Axis axis;
    };
    // The fourth vertex belongs to no triangle but still widens the bounds in z to 0.5, which is
    // why the expected centre has z = 0.25. The bounds measure (2, 1, 0.5).
    const std::array<Vector3, 4> vertices{Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 0.5f}};
    const std::array<int32_t, 3> indices{0, 1, 2};
    // The expected height is the length along the axis less one radius at each end: the capsule
    // gives 1 − 2 × 0.2 = 0.6, the tall box 3 − 2 × 0.5 = 2, the mesh 2 − 2 × 0.5 = 1. For the
    // tied box 2 − 2 × 1 leaves 0, as for a sphere.
    const std::vector<Case> cases{
        // A sphere leaves the axis as it was.
        {"sphere", [](Engine::SceneObject& o) {
             auto* c = o.AddComponent<Engine::SphereCollider>();
             c->SetCenter({0, 1, 0});
             c->SetRadius(0.3f);
         }, {0, 1, 0}, 0.3f, 0.0f, Axis::Z},
        {"capsule", [](Engine::SceneObject& o) {
             auto* c = o.AddComponent<Engine::CapsuleCollider>();
             c->SetRadius(0.2f);
             c->SetHeight(1.0f);
             // Directions count from x as 0, so 2 is the z axis.
             c->SetDirection(2);
         }, {0, 0, 0}, 0.2f, 0.6f, Axis::Z},
        {"tall box", [](Engine::SceneObject& o) { o.AddComponent<Engine::BoxCollider>()->SetSize({1, 3, 1}); },
         {0, 0, 0}, 0.5f, 2.0f, Axis::Y},
        // x and z tie for the largest: x wins; the radius is half the larger of y and z.
        {"tied box", [](Engine::SceneObject& o) { o.AddComponent<Engine::BoxCollider>()->SetSize({2, 0.5f, 2}); },
         {0, 0, 0}, 1.0f, 0.0f, Axis::X},
        {"mesh", [&](Engine::SceneObject& o) { o.AddComponent<Engine::MeshCollider>()->SetMesh(vertices, indices); },
         {1, 0.5f, 0.25f}, 0.5f, 1.0f, Axis::X},
        {"no collider", [](Engine::SceneObject&) {}, {9, 9, 9}, 9.0f, 9.0f, Axis::Z},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* object = Node(c.name);
        c.add(*object);
        auto* caster = object->AddComponent<CapsuleShapeShadowCaster>();
        // The nines stand out from the shapes of the colliders, so a value that Reset failed to
        // write would show. Without a collider they are the expected result, because Reset then
        // leaves the caster alone.
        caster->SetCenter({9, 9, 9});
        caster->SetRadius(9.0f);
        caster->SetHeight(9.0f);
        caster->SetHeightAxis(Axis::Z);
        caster->Reset();
        EXPECT_TRUE(Near(caster->Center(), c.center)) << c.name;
        EXPECT_FLOAT_EQ(caster->Radius(), c.radius) << c.name;
        EXPECT_FLOAT_EQ(caster->Height(), c.height) << c.name;
        EXPECT_EQ(caster->HeightAxis(), c.axis) << c.name;
    }
}

TEST_F(CapsuleShadowCasterTest, EveryKindOfColliderGivesItsCapsule) {
    // The root has no collider of its own here, so each capsule expected below comes from a child.
    Engine::SceneObject* root = Node("Crate", {0, 0, 5});
    struct Case {
        const char* name;
        Vector3 start, end;
        float radius;
    };
    // The children are made in the order of the expected list, since the checks below pair them by
    // index.
    auto* sphere = Node("Sphere", {0, 0, 5}, root)->AddComponent<Engine::SphereCollider>();
    sphere->SetCenter({0, 0.5f, 0});
    sphere->SetRadius(0.2f);
    // Half the length of 3 less the radius of 0.5 puts the ends 1 from the centre.
    Node("Box", {0, 0, 5}, root)->AddComponent<Engine::BoxCollider>()->SetSize({1, 3, 1});
    // Half of 1.5 less the radius of 0.25 puts the ends 0.5 from the centre along x.
    auto* capsule = Node("Capsule", {0, 0, 5}, root)->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.5f);
    capsule->SetDirection(0);
    // The bounds measure (1, 0.5, 4) around (0.5, 0.25, 2). The ends lie 4 / 2 − 0.5 = 1.5 from
    // that centre, which in the world gives z = 5 + 2 ± 1.5, so 8.5 and 5.5.
    const std::array<Vector3, 3> vertices{Vector3{0, 0, 0}, Vector3{0, 0, 4}, Vector3{1, 0.5f, 0}};
    const std::array<int32_t, 3> indices{0, 1, 2};
    Node("Mesh", {0, 0, 5}, root)->AddComponent<Engine::MeshCollider>()->SetMesh(vertices, indices);
    // None of these casts.
    Node("Trigger", {0, 0, 5}, root)->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    // Layer 9 is left out while layer 18 further down is taken, so the two together pin down the
    // layer filter from both sides.
    Engine::SceneObject* wrongLayer = Node("Hands Layer", {0, 0, 5}, root);
    wrongLayer->SetLayer(9);
    wrongLayer->AddComponent<Engine::SphereCollider>();
    Engine::SceneObject* inactive = Node("Inactive", {0, 0, 5}, root);
    inactive->AddComponent<Engine::SphereCollider>();
    inactive->SetActive(false);
    Engine::SceneObject* layer18 = Node("Layer 18", {0, 0, 5}, root);
    layer18->SetLayer(18);
    layer18->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);

    // Has to come after all the children: adding the component enables it at once, and that is
    // when the colliders are gathered. A collider added later would be missing from the list.
    auto* casters = root->AddComponent<CollidersShadowCaster>();
    const std::vector<Case> expected{
        {"sphere: both ends at its centre", {0, 0.5f, 5}, {0, 0.5f, 5}, 0.2f},
        {"box (1, 3, 1): along y, radius 0.5, ends 1 out", {0, 1, 5}, {0, -1, 5}, 0.5f},
        {"capsule along x", {0.5f, 0, 5}, {-0.5f, 0, 5}, 0.25f},
        {"mesh bounds: along z, radius the larger other half-size", {0.5f, 0.25f, 8.5f}, {0.5f, 0.25f, 5.5f}, 0.5f},
        {"layer 18", {0, 0, 5}, {0, 0, 5}, 0.1f},
    };
    // Stops the test on a wrong count, because the loop below indexes the list by the length of
    // the expected one.
    ASSERT_EQ(casters->ShadowCasters().size(), expected.size());
    EXPECT_TRUE(casters->Registered());
    // Each collider's capsule is registered with the manager as a caster of its own, not the
    // component as one.
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CapsuleShadowCaster value = casters->ShadowCasters()[i]->Value();
        EXPECT_TRUE(Near(value.StartPosition, expected[i].start)) << expected[i].name;
        EXPECT_TRUE(Near(value.EndPosition, expected[i].end)) << expected[i].name;
        EXPECT_FLOAT_EQ(value.Radius, expected[i].radius) << expected[i].name;
        EXPECT_NEAR(value.ConeAngleRadians, 25.0f * Pi / 180.0f, 1e-6f) << expected[i].name;
        EXPECT_FALSE(casters->ShadowCasters()[i]->OverrideConeAngle());
    }
}

// The shapes are measured when enabled, the positions followed; enabling again rebuilds without
// registering anything twice; a destroyed collider's caster is skipped until its parent is disabled.
TEST_F(CapsuleShadowCasterTest, CollidersAreFollowedUntilTheyGoAndRebuiltOnEnabling) {
    Engine::SceneObject* root = Node("Barrel", {0, 0, 5});
    // A collider on the component's own object counts too and comes first: index 0 is the barrel,
    // index 1 the lid.
    auto* sphere = root->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.4f);
    Engine::SceneObject* lid = Node("Lid", {0, 1, 5}, root);
    lid->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* casters = root->AddComponent<CollidersShadowCaster>();
    // Set after the casters were built, and they still report it, so the angle is looked up when
    // asked for and not fixed on enabling as the radius is.
    casters->SetConeAngle(OverrideProperty<float>(10.0f, true));
    ASSERT_EQ(casters->ShadowCasters().size(), 2u);
    EXPECT_TRUE(casters->ShadowCasters()[0]->OverrideConeAngle());
    EXPECT_NEAR(casters->ShadowCasters()[0]->Value().ConeAngleRadians, 10.0f * Pi / 180.0f, 1e-6f);

    // Position and scale are followed live, while the collider's new radius of 1 is not seen yet:
    // the measured 0.4 times the scale 2 gives 0.8.
    root->transform().SetPosition({1, 0, 6});
    root->transform().SetLocalScale({2, 2, 2});
    sphere->SetRadius(1.0f);
    EXPECT_TRUE(Near(casters->ShadowCasters()[0]->Value().StartPosition, {1, 0, 6}));
    EXPECT_FLOAT_EQ(casters->ShadowCasters()[0]->Value().Radius, 0.8f) << "the radius measured when enabled, scaled";

    // Disabling both withdraws the casters from the manager and drops the list, so the next
    // enabling measures afresh.
    casters->SetEnabled(false);
    EXPECT_FALSE(casters->Registered());
    EXPECT_TRUE(casters->ShadowCasters().empty());
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), 0);
    casters->SetEnabled(true);
    // Calls the hook a second time while the component is already enabled, to show that a repeated
    // call leaves two casters and not four. The radius is now 1 × 2 = 2.
    casters->OnEnable();
    EXPECT_EQ(casters->ShadowCasters().size(), 2u);
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), 2) << "enabling again replaces, never adds";
    EXPECT_FLOAT_EQ(casters->ShadowCasters()[0]->Value().Radius, 2.0f) << "the new size, scaled";

    // Held through its own shared pointer, so its state can be asked directly after the lid is
    // gone.
    const std::shared_ptr<CollidersShadowCaster::ShadowCaster> lidCaster = casters->ShadowCasters()[1];
    Engine::Object::DestroyImmediate(lid);
    EXPECT_FALSE(lidCaster->IsEnabled());
    EXPECT_TRUE(casters->ShadowCasters()[0]->IsEnabled());
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), 2) << "still registered";
    // The barrel at z = 6 is still in view; the lid's caster fails its enabled check and is left
    // out, although the count above includes it.
    EXPECT_EQ(Passed().size(), 1u) << "but skipped";
}

// Through the manager: a caster counts when one of its end spheres (radius × 5) reaches the view, and
// one that does not override its cone gets the manager's default.
TEST_F(CapsuleShadowCasterTest, TheManagerTakesTheCastersInView) {
    auto* inView = Node("In View", {0, 0, 5})->AddComponent<CapsuleShapeShadowCaster>();
    // Its reach of 0.25 × 5 = 1.25 ends at z = −3.75, well behind the camera, so it is registered
    // but not passed on.
    Node("Behind", {0, 0, -5})->AddComponent<CapsuleShapeShadowCaster>();
    // Its radius 0.25 × 5 reaches across the near plane from 1 m behind it.
    auto* straddling = Node("Just Behind", {0, 0, -1.0f})->AddComponent<CapsuleShapeShadowCaster>();
    straddling->SetConeAngle(OverrideProperty<float>(40.0f, true));
    // Set before the manager is initialised in Passed, and expected to survive that. 30 differs
    // from the casters' own 25, which shows that the angle was replaced.
    RealtimeLightsManager::SetDefaultConeAngle(30.0f);
    const std::vector<CapsuleShadowCaster> passed = Passed();
    // The capsules come in the order their casters were registered, with the one behind left out:
    // index 0 is the one in view, index 1 the straddling one.
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[0].ConeAngleRadians, 30.0f * Pi / 180.0f, 1e-6f);
    EXPECT_NEAR(passed[1].ConeAngleRadians, 40.0f * Pi / 180.0f, 1e-6f);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("CAPSULE_SHADOWS"));

    // Leaves only the caster behind the camera. It still counts as registered, but with nothing in
    // view the list is empty and the keyword goes off.
    straddling->SetEnabled(false);
    inView->SetEnabled(false);
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), 1);
    EXPECT_TRUE(Passed().empty());
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("CAPSULE_SHADOWS"));
}

TEST_F(CapsuleShadowCasterTest, TheSceneSettingsSetTheDefaultConeAndTheContactGlobals) {
    // Clears the globals so that the values read below can only come from the component.
    Engine::Shader::ResetGlobals();
    // Adding the component is enough to publish its defaults; no call of SetSettings is needed for
    // the first checks.
    auto* settings = Node("Settings")->AddComponent<CapsuleShadowSceneSettings>();
    EXPECT_FLOAT_EQ(RealtimeLightsManager::DefaultConeAngle(), 25.0f);
    const auto global = [](const char* name) {
        // If the global was never set, this −1 remains and matches none of the expected values, so
        // a missing name fails the check.
        float value = -1.0f;
        Engine::Shader::globals().TryGetFloat(Engine::Shader::PropertyToID(name), value);
        return value;
    };
    EXPECT_FLOAT_EQ(global("_MinCapsuleShadowOcclusion"), 0.1f);
    EXPECT_FLOAT_EQ(global("_CapsuleShadowContactDistance"), 0.012f);
    EXPECT_FLOAT_EQ(global("_CapsuleShadowContactPow"), 1.28f);
    EXPECT_FLOAT_EQ(global("_CapsuleShadowContactBias"), 0.019f);

    // Changes after the start are published here by SetSettings. The power of 40 comes out as 10
    // and the bias of −3 as −0.5, the nearest ends of their ranges, while 35 degrees passes
    // unchanged.
    settings->SetConeAngleOverride(35.0f);
    settings->SetContactShadowPower(40.0f);
    settings->SetContactShadowBias(-3.0f);
    settings->SetSettings();
    // Destroys the whole object before the checks, to show that the manager and the shader globals
    // keep the values by themselves.
    Engine::Object::DestroyImmediate(&settings->sceneObject());
    EXPECT_FLOAT_EQ(RealtimeLightsManager::DefaultConeAngle(), 35.0f) << "stays after the component is gone";
    EXPECT_FLOAT_EQ(global("_CapsuleShadowContactPow"), 10.0f) << "kept within the editor's range";
    EXPECT_FLOAT_EQ(global("_CapsuleShadowContactBias"), -0.5f);
}

} // namespace CapsuleShadowCasterTests
