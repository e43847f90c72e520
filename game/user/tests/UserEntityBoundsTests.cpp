// The user's bounds follow the tracked head and the rig root.
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "game/user/UserEntityBounds.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

using Engine::Vector3;
using Verrin::Entities::Components::BoundsComponent;
using Verrin::WildWeave::Entities::UserEntityBounds;

namespace {

// Checks that an entity's bounds are a column around the user's head, standing on the rig root,
// for as long as the bounds component is enabled. SetUp loads the user, hands it to the component
// and only then activates the object; the tests move the rig and read the bounds through the
// entity. No frame is stepped between a move and a read, so the bounds must be current whenever
// they are read. A separate test without the fixture covers a user that was not loaded.
class UserEntityBoundsTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        LoadUser();
        object = EntityObject("User Entity");
        bounds = object->AddComponent<UserEntityBounds>();
        bounds->SetUserInfo(user);
        object->SetActive(true);
        entity = object->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }

    Engine::Bounds Read() const { return entity.Get<BoundsComponent>().Bounds; }

    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    Engine::SceneObject* object = nullptr;
    UserEntityBounds* bounds = nullptr;
    Verrin::Entities::Entity entity;
};

TEST_F(UserEntityBoundsTest, AColumnAroundTheHeadFromTheRootUpToTheScaledHeadHeight) {
    struct Case {
        const char* name;
        Vector3 rootPosition;
        Vector3 headLocal;
        float scale;
        Vector3 min, max;
    };
    // The half width is 0.15 times the scale, and the top is the root height plus the head height
    // times the scale. With the root at (1, 0, 1), scale 2 and the head at 1.6, x runs from 1 -
    // 0.3 to 1 + 0.3 and the top is 3.2.
    const Case cases[] = {
        {"standing at the origin", {0, 0, 0}, {0, 1.6f, 0}, 1, {-0.15f, 0, -0.15f}, {0.15f, 1.6f, 0.15f}},
        {"head leaning away from the root", {0, 0, 0}, {0.4f, 1.5f, -0.2f}, 1, {0.25f, 0, -0.35f}, {0.55f, 1.5f, -0.05f}},
        {"scaled to 2: twice as wide and tall", {1, 0, 1}, {0, 1.6f, 0}, 2, {0.7f, 0, 0.7f}, {1.3f, 3.2f, 1.3f}},
        // The floor of the column is where the rig stands, so a raised (or sunk) rig is still found.
        {"rig raised above world height 0", {0, 2, 0}, {0, 1.6f, 0}, 1, {-0.15f, 2, -0.15f}, {0.15f, 3.6f, 0.15f}},
        {"rig below world height 0", {3, -5, 0}, {0, 1.6f, 0}, 1, {2.85f, -5, -0.15f}, {3.15f, -3.4f, 0.15f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets all three inputs, so nothing carries over from the one before.
        user->SetScale(c.scale);
        root->transform().SetPosition(c.rootPosition);
        head->transform().SetLocalPosition(c.headLocal);
        const Engine::Bounds b = Read();
        ExpectNear(b.min(), c.min);
        ExpectNear(b.max(), c.max);
    }
}

TEST_F(UserEntityBoundsTest, DisablingGivesTheEntityItsOwnBoundsBack) {
    root->transform().SetPosition({0, 2, 0});
    // Root height 2 plus the head at 1.6 gives 3.6.
    EXPECT_NEAR(Read().max().y, 3.6f, 1e-4f);
    bounds->SetEnabled(false);
    // The proxy's own bounds: no renderers, an empty box.
    EXPECT_EQ(Read().size(), Vector3::zero());
    bounds->SetEnabled(true);
    EXPECT_NEAR(Read().max().y, 3.6f, 1e-4f);
}

TEST(UserEntityBoundsUnloaded, AnUnloadedUserLeavesTheStoredBounds) {
    // This test does not use the fixture, so it resets the engine itself, here and at the end.
    Engine::Application::Reset();
    Engine::Log::SetEchoToStderr(false);
    auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Engine::SceneObject* object = Engine::SceneObject::Create("User Entity");
    object->SetActive(false);
    const Verrin::Entities::Entity entity = Verrin::Entities::Entity::CreateEmpty();
    BoundsComponent stored;
    stored.Bounds = Engine::Bounds({1, 2, 3}, {2, 2, 2});
    // Stored before the object goes active, so bounds overwritten on behalf of an unloaded user
    // would lose the centre (1, 2, 3).
    entity.Add(stored);
    object->AddComponent<Verrin::Entities::EntityBehavior>()->SetEntity(entity);
    object->AddComponent<UserEntityBounds>()->SetUserInfo(user);
    object->SetActive(true);
    EXPECT_EQ(entity.Get<BoundsComponent>().Bounds.center(), Vector3(1, 2, 3));
    Engine::Application::Reset();
}

} // namespace
