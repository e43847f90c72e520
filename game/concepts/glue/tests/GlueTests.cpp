// Glue links of the attached-entity sets turned into joints between real rigid and articulated bodies.
#include <gtest/gtest.h>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/concepts/glue/GlueImplementation.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "packages/entities/Entities.h"

namespace GlueTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::HashSetComponent;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using namespace WildWeave;
using namespace PhysicsEffectsTest;

namespace {

// Puts an enabled GlueImplementation with effect templates but no audio into the physics world,
// and offers helpers that touch the sets just as gluing code would.
class GlueTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        glue = Implementation<GlueImplementation>("Glue");
        glue->SetGlueOn(nullptr, EffectTemplate("Glue On"));
        glue->SetGlueOff(nullptr, EffectTemplate("Glue Off"));
    }
    // Changes a's set only; the mirrored link and the joint have to come from the component under
    // test.
    static void Glue(Entity a, Entity b) { a.GetOrCreateHashSet<AttachedEntity>().Add(AttachedEntity{b}); }
    static void Unglue(Entity a, Entity b) {
        HashSetComponent<AttachedEntity> set;
        if (a.TryGetHashSet(set)) set.Remove(AttachedEntity{b});
    }
    static bool Linked(Entity a, Entity b) {
        HashSetComponent<AttachedEntity> set;
        return a.TryGetHashSet(set) && set.Contains(AttachedEntity{b});
    }
    // Looks in one direction only, so a result for (a, b) and null for (b, a) tell which side
    // holds the joint.
    static Engine::ConfigurableJoint* JointOn(Entity a, Entity b) {
        GlueImplementation::JointComponent held;
        if (!a.TryGet(b, held)) return nullptr;
        return dynamic_cast<Engine::ConfigurableJoint*>(held.Joint.Get());
    }

    GlueImplementation* glue = nullptr;
};

// Only the second object's kind varies, because the joint connects to a rigid and to an
// articulated body through different setters.
constexpr BodyKind BothKinds[] = {BodyKind::Rigid, BodyKind::Articulated};

TEST_F(GlueTest, GluingLinksBothSidesWithOneJointOnTheSideGluedFirst) {
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing a = MakeThing("Cup", {0, 0, 0});
        const Thing b = MakeThing("Saucer", {0.3f, 0, 0}, kind);
        // Compared as a difference, since the effect from the first kind's pass is still alive
        // during the second.
        const int effectsBefore = LiveEffects();
        Glue(a.Entity, b.Entity);
        Steps(1);
        EXPECT_TRUE(Linked(a.Entity, b.Entity));
        EXPECT_TRUE(Linked(b.Entity, a.Entity));
        Engine::ConfigurableJoint* joint = JointOn(a.Entity, b.Entity);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(JointOn(b.Entity, a.Entity), nullptr);
        // Counts the joints on the objects themselves, which also catches a second joint that no
        // JointComponent records.
        std::vector<Engine::Joint*> onA, onB;
        a.Object->GetComponents(onA);
        b.Object->GetComponents(onB);
        EXPECT_EQ(onA.size() + onB.size(), 1u);
        if (kind == BodyKind::Rigid)
            EXPECT_EQ(joint->connectedBody(), b.Body().rigidbody());
        else
            EXPECT_EQ(joint->connectedArticulationBody(), b.Body().articulationBody());
        EXPECT_EQ(joint->xMotion(), Engine::ConfigurableJointMotion::Limited);
        EXPECT_EQ(joint->angularYMotion(), Engine::ConfigurableJointMotion::Locked);
        EXPECT_FLOAT_EQ(joint->linearLimit().limit, 0.1f);
        EXPECT_FLOAT_EQ(joint->zDrive().positionSpring, 10000.0f);
        EXPECT_FLOAT_EQ(joint->massScale(), 1.0f);
        EXPECT_TRUE(a.Entity.Has<IsBeingUsedComponent>());
        EXPECT_TRUE(b.Entity.Has<IsBeingUsedComponent>());
        EXPECT_EQ(LiveEffects() - effectsBefore, 1) << "one glue effect";
    }
}

// Pushed, the glued object drags the other along and keeps its distance.
TEST_F(GlueTest, GluedObjectsHoldTogetherUnderPhysics) {
    for (BodyKind kind : BothKinds) {
        // The unglued pass is the control: a is pushed away from b, so without a joint b has to
        // stay where it was.
        for (bool glued : {true, false}) {
            SCOPED_TRACE(std::string(ToString(kind)) + (glued ? "" : ", not glued"));
            // Gives each pass its own place along z: rigid at 0 glued and 10 unglued, articulated
            // at 5 and 15, so pairs do not meet.
            const float z = kind == BodyKind::Rigid ? 0.0f : 5.0f;
            const Thing a = MakeThing("Cup", {0, 0, z + (glued ? 0.0f : 10.0f)});
            const Thing b = MakeThing("Saucer", {0.3f, 0, z + (glued ? 0.0f : 10.0f)}, kind);
            if (glued) Glue(a.Entity, b.Entity);
            Steps(1);
            // A velocity change does not depend on mass, so a starts off at the same speed in each
            // pass.
            a.Body().AddForce({-3, 0, 0}, Engine::ForceMode::VelocityChange);
            Steps(50);
            const float gap = (b.Position() - a.Position()).magnitude();
            if (glued) {
                EXPECT_LT(a.Position().x, -0.5f);
                // The tolerance is the joint's linear limit of 0.1 plus a little slack for the
                // solver, so gaps from 0.18 to 0.42 pass.
                EXPECT_NEAR(gap, 0.3f, 0.12f) << "held at its distance";
                EXPECT_LT(b.Position().x, -0.2f) << "dragged along";
            } else {
                EXPECT_NEAR(b.Position().x, 0.3f, 1e-3f);
            }
            // Switched off so that this pass's bodies cannot disturb the next ones.
            a.Object->SetActive(false);
            b.Object->SetActive(false);
        }
    }
}

TEST_F(GlueTest, UngluingRemovesBothLinksAndTheJointAndPlaysAtBothObjects) {
    const Thing a = MakeThing("Cup", {0, 0, 0});
    const Thing b = MakeThing("Saucer", {0.3f, 0, 0});
    Glue(a.Entity, b.Entity);
    Steps(1);
    // Held through a handle because the joint is about to be destroyed; a raw pointer could not be
    // tested afterwards.
    Engine::Handle<Engine::ConfigurableJoint> joint(JointOn(a.Entity, b.Entity));
    // Taken after gluing, so the glue effect is already counted and only the unglue effects make
    // up the difference.
    const int effectsBefore = LiveEffects();
    // The joint is held by a, so the first removal event, for b, finds none; it takes the mirrored
    // removal to destroy it.
    Unglue(b.Entity, a.Entity); // from the other side
    Steps(1);
    EXPECT_FALSE(Linked(a.Entity, b.Entity));
    EXPECT_FALSE(Linked(b.Entity, a.Entity));
    EXPECT_TRUE(joint.IsNull());
    EXPECT_FALSE(a.Entity.Has<GlueImplementation::JointComponent>(b.Entity));
    EXPECT_FALSE(a.Entity.Has<IsBeingUsedComponent>());
    EXPECT_FALSE(b.Entity.Has<IsBeingUsedComponent>());
    EXPECT_EQ(LiveEffects() - effectsBefore, 2) << "an unglue effect at each";
    // Runs past the effects' lifetime of 10 s, with two steps to spare for rounding; a fixed step
    // of 0.02 s would give 500 + 2 = 502 steps. The glue effect has to be gone by then as well.
    Steps(static_cast<int>(10.0f / Engine::Time::fixedDeltaTime()) + 2);
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(GlueTest, TheHeldObjectDrivesTheJointAndTheOtherCountsAsLetGo) {
    const Thing a = MakeThing("Cup", {0, 0, 0});
    const Thing b = MakeThing("Saucer", {0.3f, 0, 0});
    const Entity hand = Entity::CreateEmpty();
    Glue(a.Entity, b.Entity);
    // No step is needed first: the link event is handled within Add, so the joint exists as soon
    // as Glue returns.
    Engine::ConfigurableJoint* joint = JointOn(a.Entity, b.Entity);
    ASSERT_NE(joint, nullptr);

    // Holding b sets the scale to 100000. Grabbing a then takes the hold from b, which resets the
    // scale to 1 for a moment, and ends at 0.00001; the wrong order in OnGrabbed would leave 1.
    b.Entity.Add(IsGrabbedComponent(hand));
    a.Entity.Add(IsGrabbedComponent(hand));
    EXPECT_FALSE(b.Entity.Has<IsGrabbedComponent>()) << "the other object is no longer held";
    EXPECT_FLOAT_EQ(joint->massScale(), 1.0f / GlueImplementation::MassScaleWhenGrabbed);
    a.Entity.Remove<IsGrabbedComponent>();
    EXPECT_FLOAT_EQ(joint->massScale(), 1.0f);

    b.Entity.Add(IsGrabbedComponent(hand)); // the side without the joint
    EXPECT_FLOAT_EQ(joint->massScale(), GlueImplementation::MassScaleWhenGrabbed);
    b.Entity.Remove<IsGrabbedComponent>();
    EXPECT_FLOAT_EQ(joint->massScale(), 1.0f);

    // The spoon has no links when it is grabbed, so OnGrabbed has nothing to scale and the value
    // must come from OnItemAdded.
    const Thing c = MakeThing("Spoon", {0, 0.3f, 0});
    c.Entity.Add(IsGrabbedComponent(hand));
    Glue(c.Entity, a.Entity);
    ASSERT_NE(JointOn(c.Entity, a.Entity), nullptr);
    EXPECT_FLOAT_EQ(JointOn(c.Entity, a.Entity)->massScale(), 1.0f / GlueImplementation::MassScaleWhenGrabbed)
        << "glued while held";
}

TEST_F(GlueTest, NothingIsGluedToTheUser) {
    const Thing user = MakeThing("User", {0, 0, 0}, BodyKind::None);
    user.Entity.Add(Verrin::Entities::Components::UserComponent{});
    const Thing hand = MakeThing("Hand", {0.2f, 0, 0});
    // The hand has no UserComponent of its own; it counts as part of the user through its parent.
    hand.Entity.MakeChildOf(user.Entity);
    const Thing cup = MakeThing("Cup", {0.5f, 0, 0});
    // Covers both positions: the user's hand as the entity being added, then the user as the owner
    // of the set.
    Glue(cup.Entity, hand.Entity);
    Glue(user.Entity, cup.Entity);
    // Checks the mirrored direction, because the item that Glue itself added stays in the first
    // entity's set.
    EXPECT_FALSE(Linked(hand.Entity, cup.Entity));
    EXPECT_FALSE(Linked(cup.Entity, user.Entity));
    EXPECT_EQ(JointOn(cup.Entity, hand.Entity), nullptr);
    EXPECT_FALSE(cup.Entity.Has<IsBeingUsedComponent>());
}

} // namespace

} // namespace GlueTests
