// The blinking tree on the real frame loop: following the head, blinking in game time, leaving once.
#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/timed-events/BlinkingEyesTree.h"
#include "game/timed-events/tests/TimedEventsFixture.h"
#include "packages/ai/RotateTowardsTarget.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace BlinkingEyesTreeTests {

using namespace TimedEventsTests;
using namespace WildWeave;

namespace {

// Builds one tree per call of Tree and keeps raw pointers to its parts; these dangle once the tree
// has left, so tests ask treeObject whether it is gone.
class BlinkingTree : public TimedEventsTest {
protected:
    // The mesh is an object of its own that the test destroys itself; the null check covers a test
    // that built none.
    void TearDown() override {
        if (mesh != nullptr) Object::DestroyImmediate(mesh);
        TimedEventsTest::TearDown();
    }
    // An inactive tree: its mesh with `shapes` blend shapes, its entity, and the eyes' rotator.
    BlinkingEyesTree* Tree(int shapes = 3) {
        mesh = new Mesh("Tree Face");
        for (int i = 0; i < shapes; ++i) mesh->AddBlendShape("Shape " + std::to_string(i));
        SceneObject* o = SceneObject::Create("Blinking Tree");
        // Inactive until the references and user are set, so that activation finds them in place.
        o->SetActive(false);
        renderer = o->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        entity = o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        eyes = SceneObject::Create("Eyes", &o->transform())->AddComponent<Verrin::AI::RotateTowardsTarget>();
        tree = o->AddComponent<BlinkingEyesTree>();
        tree->SetReferences(eyes, {0.5f, 1.0f});
        tree->SetUserInfo(user);
        treeObject = Handle<SceneObject>(o);
        return tree;
    }
    float Shape(int i) const { return renderer->GetBlendShapeWeight(i); }
    void Damage() const { entity.Event(EntityDamagedEvent{}).Invoke(); }
    // Steps whole frames until `seconds` have passed. The 1e-4 margin absorbs the rounding of the
    // summed float, which could otherwise add a frame: For(0.02f) gives two frames of 0.01 s.
    static void For(float seconds, float frame = 0.01f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) FrameLoop::Step(frame);
    }

    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    Entity entity;
    Verrin::AI::RotateTowardsTarget* eyes = nullptr;
    BlinkingEyesTree* tree = nullptr;
    Handle<SceneObject> treeObject;
};

// Shape 0 is the closed-eye weight, shapes 1 and 2 are the two looks, with 100 as full weight.
TEST_F(BlinkingTree, TheEyesFollowTheHeadAndBlinkBetweenItsTwoLooksInGameTime) {
    Tree()->sceneObject().SetActive(true);
    const int firstLook = tree->RandomLook();
    ASSERT_TRUE(firstLook == 1 || firstLook == 2);
    EXPECT_FLOAT_EQ(Shape(firstLook), 100.0f);
    EXPECT_GE(tree->LifeTime(), 30.0f);
    EXPECT_LE(tree->LifeTime(), 60.0f);

    head->transform().SetPosition({1.0f, 1.7f, 2.0f});
    For(0.02f);
    ASSERT_TRUE(eyes->TargetPosition().has_value());
    EXPECT_EQ(*eyes->TargetPosition(), Vector3(1.0f, 1.7f, 2.0f));

    // Over some seconds the eyes close and open again, and both looks show.
    float mostClosed = 0.0f, leastClosedAfter = 100.0f;
    bool sawLook[3] = {false, false, false};
    // 1000 frames of 0.01 s make 10 s of game time, enough for a close, a reopening and a change
    // of look.
    for (int i = 0; i < 1000; ++i) {
        FrameLoop::Step(0.01f);
        mostClosed = std::max(mostClosed, Shape(0));
        // Openness counts only after a full close, otherwise the open eyes at the start would pass
        // the check.
        if (mostClosed > 99.0f) leastClosedAfter = std::min(leastClosedAfter, Shape(0));
        for (int look : {1, 2})
            if (Shape(look) > 99.0f) sawLook[look] = true;
    }
    EXPECT_GT(mostClosed, 99.0f);
    EXPECT_LT(leastClosedAfter, 1.0f);
    EXPECT_TRUE(sawLook[1] && sawLook[2]);

    // At time scale 0 nothing moves and the life time stands still.
    Time::SetTimeScale(0.0f);
    const float weights[3] = {Shape(0), Shape(1), Shape(2)};
    const float lifeTime = tree->LifeTime();
    For(2.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Shape(i), weights[i]) << i;
    EXPECT_FLOAT_EQ(tree->LifeTime(), lifeTime);
    // The time scale is global, so it goes back to normal before the test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(BlinkingTree, ItLeavesOnceWhenDamagedClosingItsEyesAndGoesWithItsEntity) {
    Tree()->sceneObject().SetActive(true);
    For(0.5f);
    Damage();
    EXPECT_TRUE(tree->IsLeaving());
    EXPECT_FALSE(tree->ShouldBeBlinking());
    For(0.08f); // the longest close
    EXPECT_FLOAT_EQ(Shape(0), 100.0f);

    // A second damage or contact while leaving does nothing: the eyes are not closed again.
    renderer->SetBlendShapeWeight(0, 0.0f);
    // Shape 0 was forced to 0 above, so a second leaving would show as the weight rising again
    // within the next 0.03 s.
    Damage();
    SceneObject* visitor = SceneObject::Create("Visitor");
    visitor->AddComponent<Verrin::Entities::EntityBehavior>();
    static_cast<SceneComponent*>(tree)->OnTriggerEnter(*visitor->AddComponent<SphereCollider>());
    For(0.03f);
    EXPECT_FLOAT_EQ(Shape(0), 0.0f);

    For(0.2f); // 2 x 0.07 s after the eyes closed
    EXPECT_TRUE(treeObject.IsNull());
}

TEST_F(BlinkingTree, ItLeavesWhenItsTimeIsUpOrAnEntityTouchesIt) {
    Tree()->sceneObject().SetActive(true);
    const float lifeTime = tree->LifeTime();
    // Quarter-second frames overshoot by less than one frame, so the tree is still about 0.25 s or
    // more short of its time here; the next three frames carry it past.
    For(lifeTime - 0.5f, 0.25f);
    EXPECT_FALSE(tree->IsLeaving());
    For(0.75f, 0.25f);
    EXPECT_TRUE(tree->IsLeaving());

    // The tree goes before the mesh its renderer uses, and the pointer is cleared because the mesh
    // is destroyed here and not in TearDown.
    Object::DestroyImmediate(&tree->sceneObject());
    Object::DestroyImmediate(mesh);
    mesh = nullptr;
    Tree()->sceneObject().SetActive(true);
    SceneObject* leaf = SceneObject::Create("Leaf"); // a collider of no entity
    static_cast<SceneComponent*>(tree)->OnTriggerEnter(*leaf->AddComponent<SphereCollider>());
    EXPECT_FALSE(tree->IsLeaving());
    SceneObject* visitor = SceneObject::Create("Visitor");
    visitor->AddComponent<Verrin::Entities::EntityBehavior>();
    static_cast<SceneComponent*>(tree)->OnTriggerEnter(*visitor->AddComponent<SphereCollider>());
    EXPECT_TRUE(tree->IsLeaving());
}

TEST_F(BlinkingTree, AMeshWithoutTheShapesIsReportedAndTheTreeStillLeaves) {
    LogCapture log;
    // One shape leaves only index 0, so both look shapes are missing.
    Tree(1)->sceneObject().SetActive(true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "blend shapes"));
    For(1.0f);
    EXPECT_FLOAT_EQ(Shape(0), 0.0f);
    Damage();
    // Leaving must not hang on the blend shapes: the tree is gone in the same short time.
    For(0.2f);
    EXPECT_TRUE(treeObject.IsNull());
}

} // namespace

} // namespace BlinkingEyesTreeTests
