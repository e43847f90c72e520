// Distance culling of renderer groups around the player's view point and the removal of objects left
// behind the player, measured from the main camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/ruins/DisableOutOfSight.h"
#include "game/ruins/DistanceCulling.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace RuinsCullingTests {

using Engine::Vector3;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using Verrin::WildWeave::Ruins::DisableOutOfSight;
using Verrin::WildWeave::Ruins::DistanceCulling;

namespace {

// Pins the platform to Quest2, so platform masks resolve the same way on whichever machine runs
// the tests.
class FixedProvider final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return Platform::Quest2; }
    bool IsSteamDeck() const override { return false; }
};

class RuinsTest : public EngineTesting::EngineFixture {
protected:
    // The provider is bound before a test body can create a culling component, and the head exists
    // by then too, at its default pose.
    void SetUp() override {
        EngineFixture::SetUp();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>());
        auto* head = Engine::SceneObject::Create("Head");
        head->SetTag("MainCamera");
        head->AddComponent<Engine::Camera>();
        camera = &head->transform();
    }
    // The project context outlives the base teardown, so the bound provider still exists while the
    // base fixture shuts down.
    void TearDown() override {
        EngineFixture::TearDown();
        project.reset();
    }
    // A group root at `position` with a renderer of its own and one on a child.
    Engine::Transform& Group(Engine::Transform& parent, Vector3 position) {
        auto* root = Engine::SceneObject::Create("Group", &parent);
        root->transform().SetPosition(position);
        root->AddComponent<Engine::MeshRenderer>();
        Engine::SceneObject::Create("Part", &root->transform())->AddComponent<Engine::MeshRenderer>();
        return root->transform();
    }
    // An enabled renderer clears `none` and a disabled one clears `all`. A half-switched group
    // clears both and fails the expectation; a group without renderers leaves both set and counts
    // as shown.
    static bool Shown(Engine::Transform& group) {
        std::vector<Engine::Renderer*> renderers;
        group.GetComponentsInChildren(renderers);
        bool all = true, none = true;
        for (auto* r : renderers) (r->enabled() ? none : all) = false;
        EXPECT_TRUE(all || none) << "a group switches as one";
        return all;
    }
    // Leaves both distances at the component's defaults, so the distances used in the tests depend
    // on those defaults.
    DistanceCulling* Culling(Engine::Transform& parent, int checks = 4) {
        auto* culling = Engine::SceneObject::Create("Culling")->AddComponent<DistanceCulling>();
        culling->_Parents = {&parent};
        culling->_ChecksPerSec = checks;
        return culling;
    }
    void Stand(Vector3 at) { camera->SetPosition(at); }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    // Belongs to the head object. Once a test destroys the head, this pointer dangles and Stand
    // must not be called.
    Engine::Transform* camera = nullptr;
};

} // namespace

TEST_F(RuinsTest, AGroupHidesPastTheHideDistanceAndReturnsOnlyInsideTheAppearDistance) {
    auto& parent = Engine::SceneObject::Create("Ruins")->transform();
    auto& group = Group(parent, Vector3(0, 0, 0));
    Culling(parent);
    // Distance from the group, and whether it is shown after one check there.
    struct Step {
        float distance;
        bool shown;
    };
    // The steps run in order on one group, because the result depends on the state before it: 16
    // is shown at first, yet hidden once 18 has switched the group off. Only 14 brings it back,
    // and 17 then keeps it shown. Hiding thus starts above 17.5 and by 18, and the return lies
    // between 14 and 15.
    const Step steps[] = {{16, true}, {17.5f, true}, {18, false}, {16, false}, {15, false}, {14, true}, {17, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.distance);
        Stand(Vector3(step.distance, 0, 0));
        Frames(1);
        EXPECT_EQ(Shown(group), step.shown);
    }
}

TEST_F(RuinsTest, ChecksGoRoundTheGroupsAFewAFrame) {
    auto& parent = Engine::SceneObject::Create("Ruins")->transform();
    std::vector<Engine::Transform*> groups;
    // The groups stand at x = 0 to 9, near enough to the origin that the first checks hide none of
    // them.
    for (int i = 0; i < 10; ++i) groups.push_back(&Group(parent, Vector3(static_cast<float>(i), 0, 0)));
    // A child without a renderer is no group.
    Engine::SceneObject::Create("Empty", &parent);
    auto* culling = Culling(parent);
    Frames(1); // start, first checks near the groups
    ASSERT_EQ(culling->children().size(), 10u);
    // Every group is now at least 100 away, so only the number of checks per frame limits how many
    // are hidden.
    Stand(Vector3(0, 0, 100));
    // Every group is checked within ceil(10 / 4) = 3 frames, never more than 4 a frame.
    std::vector<int> hiddenAt(10, -1);
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        int hiddenNow = 0;
        for (int i = 0; i < 10; ++i) {
            if (!Shown(*groups[i])) ++hiddenNow;
            // Keeps the first frame in which the group was seen hidden; -1 remains for a group
            // that no check reached, which the last loop reports.
            if (hiddenAt[i] < 0 && !Shown(*groups[i])) hiddenAt[i] = frame;
        }
        // With 4 checks a frame, at most 4 groups may be hidden after the first frame and 8 after
        // the second.
        EXPECT_LE(hiddenNow, 4 * frame);
    }
    for (int i = 0; i < 10; ++i) EXPECT_GE(hiddenAt[i], 1) << "group " << i;
}

TEST_F(RuinsTest, NothingSwitchesOffItsPlatformsOrWithoutChecksOrGroups) {
    auto& parent = Engine::SceneObject::Create("Ruins")->transform();
    auto& group = Group(parent, Vector3(0, 0, 0));
    auto* elsewhere = Culling(parent);
    // The mask includes only SteamVR while the provider reports Quest2, so this component must
    // stay idle.
    elsewhere->_PlatformMask = PlatformMask{PlatformMask::IncludeExclude::Include, Platform::SteamVR};
    // Works on the same group as the component above, so the final expectation fails if either of
    // them hides it.
    Culling(parent, 0);
    auto& empty = Engine::SceneObject::Create("Bare")->transform();
    // A parent without children gives an empty group list, which the component has to get through
    // for five frames.
    Culling(empty);
    Stand(Vector3(100, 0, 0));
    Frames(5);
    EXPECT_TRUE(Shown(group));
}

TEST_F(RuinsTest, DestroyedGroupsAndRenderersAreSkipped) {
    auto& parent = Engine::SceneObject::Create("Ruins")->transform();
    auto& gone = Group(parent, Vector3(0, 0, 0));
    auto& partial = Group(parent, Vector3(1, 0, 0));
    Culling(parent);
    // Lets the component collect its groups first, so that the objects destroyed next are ones it
    // already knows.
    Frames(1);
    Engine::Object::DestroyImmediate(&gone.sceneObject());
    // Takes away the child's renderer only; the root's own renderer remains, and Shown judges the
    // group by it.
    Engine::Object::DestroyImmediate(&partial.GetChild(0).sceneObject());
    Stand(Vector3(100, 0, 0));
    Frames(2);
    EXPECT_FALSE(Shown(partial));
    Stand(Vector3(0, 0, 0));
    Frames(2);
    EXPECT_TRUE(Shown(partial));
}

TEST_F(RuinsTest, AnObjectGoesOnceFarEnoughBehindThePlayer) {
    // The player looks along +z from the origin.
    struct Case {
        Vector3 position;
        bool removed;
    };
    // Being behind and being far are both required: -4 is behind but near, +6 is far but ahead.
    // The last pair shows that distance is not measured along the view: at (6, 0, -0.5) the object
    // is only 0.5 behind, but about 6.02 away, and goes.
    const Case cases[] = {{Vector3(0, 0, -4), false}, {Vector3(0, 0, -6), true}, {Vector3(0, 0, 6), false},
                          {Vector3(6, 0, 0.5f), false}, {Vector3(6, 0, -0.5f), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.z);
        auto* object = Engine::SceneObject::Create("Rubble");
        object->transform().SetPosition(c.position);
        object->AddComponent<DisableOutOfSight>();
        // The raw pointer does not change when the object is destroyed, so the handle is what
        // tells whether it still exists.
        Engine::Handle<Engine::SceneObject> handle = object;
        Frames(1);
        EXPECT_EQ(handle.IsNull(), c.removed);
        // Clears away a surviving object before the next case creates its own.
        if (object && !handle.IsNull()) Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(RuinsTest, WithoutACameraNothingIsRemoved) {
    Engine::Object::DestroyImmediate(&camera->sceneObject());
    auto* object = Engine::SceneObject::Create("Rubble");
    // At 20 behind the origin this object would go if a camera stood there, since 6 is already
    // enough in the test above.
    object->transform().SetPosition(Vector3(0, 0, -20));
    object->AddComponent<DisableOutOfSight>();
    Engine::Handle<Engine::SceneObject> handle = object;
    Frames(3);
    EXPECT_FALSE(handle.IsNull());
}

} // namespace RuinsCullingTests
