// Floating on real rigid and articulated bodies above a floor: hovering, the leash, the release when
// held or pulled or when the body goes, and floating again from the first anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/concepts/floating/FloatableSettings.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/concepts/floating/MakeFloatableEffectHandler.h"
#include "game/concepts/physics-effects/DragEffectHandler.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/presentation/HighlightComponentSystem.h"
#include "game/item-drops/FloatOnItemDropHandler.h"
#include "game/item-drops/ItemDropComponents.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/Entities.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"
#include "packages/highlighting/Highlight.h"
#include "packages/highlighting/HighlightManager.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace FloatingTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::AnchorComponent;
using Verrin::Entities::Components::MakeFloatableComponent;
using Verrin::Entities::Components::ZeroGravityComponent;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::ReachAssist::IsBeingReachAssisted;
using namespace WildWeave;
using namespace PhysicsEffectsTest;

namespace {

constexpr BodyKind BothKinds[] = {BodyKind::Rigid, BodyKind::Articulated};

class FloatingTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        Verrin::Entities::Components::ZeroGravityHandler::OnInitialize();
        // A floor at y = 0 (top face at 0.1).
        Box("Floor", Vector3::zero(), {40.0f, 0.2f, 40.0f});
        handler = Implementation<MakeFloatableEffectHandler>("Floating");
    }

    // A box that falls under gravity until something holds it.
    static Thing FallingThing(const std::string& name, Vector3 position, BodyKind kind,
                              Engine::SceneObject* parent = nullptr) {
        const Thing thing = MakeThing(name, position, kind, parent);
        thing.Body().SetUseGravity(true);
        return thing;
    }

    MakeFloatableEffectHandler* handler = nullptr;
};

// With default settings a floating object bobs within 0.05 of its anchor's height, far above the floor
// it falls to once floating ends, and never moves faster than 5 nor turns faster than 1.
TEST_F(FloatingTest, AFloatingObjectHoversBobbingNearItsAnchorWithinTheLimitsAndFallsWhenReleased) {
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing thing = FallingThing("Crate", {0, 2, 0}, kind);
        thing.Entity.Add(MakeFloatableComponent{});
        ASSERT_TRUE(thing.Entity.Has<FloatableSettings>());
        EXPECT_TRUE(thing.Entity.Has<ZeroGravityComponent>());
        EXPECT_FALSE(thing.Body().useGravity());
        EXPECT_EQ(thing.Entity.Get<AnchorComponent>().Position, Vector3(0, 2, 0));

        Steps(50); // settling from rest onto the bob
        float lowest = 100.0f, highest = -100.0f, fastest = 0.0f, fastestTurn = 0.0f;
        for (int i = 0; i < 500; ++i) { // 10 s: more than one period of the bob
            Steps(1);
            lowest = std::min(lowest, thing.Position().y);
            highest = std::max(highest, thing.Position().y);
            fastest = std::max(fastest, thing.Body().velocity().magnitude());
            fastestTurn = std::max(fastestTurn, thing.Body().angularVelocity().magnitude());
        }
        EXPECT_GT(lowest, 2.0f - 0.05f - 0.005f);
        EXPECT_LT(highest, 2.0f + 0.05f + 0.005f);
        EXPECT_GT(highest - lowest, 0.09f) << "it bobs through the whole range";
        EXPECT_LE(fastest, 5.0f + 1e-4f);
        EXPECT_LE(fastestTurn, 1.0f + 1e-4f);
        EXPECT_GT(fastestTurn, 0.05f) << "it turns";
        EXPECT_LT(Vector3::Distance(Vector3(thing.Position().x, 0, thing.Position().z), Vector3::zero()), 0.01f);

        thing.Entity.Remove<MakeFloatableComponent>();
        EXPECT_FALSE(thing.Entity.Has<FloatableSettings>());
        EXPECT_FALSE(thing.Entity.Has<ZeroGravityComponent>());
        EXPECT_TRUE(thing.Body().useGravity());
        EXPECT_TRUE(thing.Entity.Has<AnchorComponent>()) << "the anchor stays";
        Steps(150);
        EXPECT_LT(thing.Position().y, 0.25f) << "on the floor";
        thing.Object->SetActive(false);
    }
}

// Pushed 12 away, the body is set back towards its anchor by 0.25 a step (the delta) until it is within
// 10; with no velocity allowed that is all that moves it.
TEST_F(FloatingTest, AnObjectFarFromItsAnchorIsPulledBackByTheDeltaUntilWithinTheLeash) {
    for (BodyKind kind : BothKinds) {
        for (bool stillMoving : {true, false}) {
            SCOPED_TRACE(std::string(ToString(kind)) + (stillMoving ? ", moving as well" : ", leash only"));
            handler->SetVelocityLimit(stillMoving ? 5.0f : 0.0f);
            const Thing thing = FallingThing("Balloon", {0, 2, 0}, kind);
            thing.Entity.Add(MakeFloatableComponent{});
            Steps(1);
            thing.Body().SetPosition({12, 2, 0});
            Steps(1); // the step reads the new position first
            float distance = Vector3::Distance(thing.Position(), {0, 2, 0});
            int steps = 0;
            while (distance > 10.0f + 1e-3f && steps < 20) {
                const float before = distance;
                Steps(1);
                ++steps;
                distance = Vector3::Distance(thing.Position(), {0, 2, 0});
                EXPECT_GE(before - distance, 0.25f - 1e-3f);
                if (!stillMoving) {
                    EXPECT_NEAR(before - distance, 0.25f, 1e-3f);
                }
            }
            EXPECT_LE(distance, 10.0f + 1e-3f);
            if (!stillMoving) {
                EXPECT_EQ(steps, 7) << "11.75 after the first step, then 0.25 a step down to 10";
                Steps(20);
                EXPECT_NEAR(Vector3::Distance(thing.Position(), {0, 2, 0}), 10.0f, 1e-3f) << "no pull inside the leash";
            }
            thing.Entity.Remove<MakeFloatableComponent>();
            thing.Object->SetActive(false);
        }
    }
}

// A grab or a reach-assist pull on any part of a hierarchy ends floating for every floating entity of it
// in that very step; a floating object elsewhere floats on.
TEST_F(FloatingTest, HoldingOrPullingAnyPartOfAHierarchyReleasesAllItsFloatingEntitiesInOneStep) {
    for (bool pulled : {false, true}) {
        SCOPED_TRACE(pulled ? "reach-assisted" : "grabbed");
        const Thing raft = MakeThing("Raft", {0, 2, 0}, BodyKind::None);
        const Thing left = FallingThing("Left", {-1, 2, 0}, BodyKind::Rigid, raft.Object);
        const Thing right = FallingThing("Right", {1, 2, 0}, BodyKind::Articulated, raft.Object);
        const Thing rope = MakeThing("Rope", {0, 2.5f, 0}, BodyKind::None, left.Object);
        const Thing other = FallingThing("Other", {5, 2, 0}, BodyKind::Rigid);
        left.Entity.MakeChildOf(raft.Entity);
        right.Entity.MakeChildOf(raft.Entity);
        rope.Entity.MakeChildOf(left.Entity);
        for (const Thing* t : {&left, &right, &other}) t->Entity.Add(MakeFloatableComponent{});
        Steps(2);
        ASSERT_TRUE(left.Entity.Has<MakeFloatableComponent>());

        if (pulled)
            rope.Entity.Add(IsBeingReachAssisted{});
        else
            rope.Entity.Add(IsGrabbedComponent(Entity::CreateEmpty()));
        Steps(1);
        for (const Thing* t : {&left, &right}) {
            SCOPED_TRACE(t->Object->name());
            EXPECT_FALSE(t->Entity.Has<MakeFloatableComponent>());
            EXPECT_FALSE(t->Entity.Has<FloatableSettings>());
            EXPECT_TRUE(t->Body().useGravity());
        }
        EXPECT_TRUE(other.Entity.Has<FloatableSettings>());
        EXPECT_FALSE(other.Body().useGravity());
        other.Entity.Remove<MakeFloatableComponent>();
        raft.Object->SetActive(false);
        other.Object->SetActive(false);
    }
}

// Floating again (after it ended) starts from the first anchor, which stayed on the entity.
TEST_F(FloatingTest, FloatingAgainKeepsTheFirstAnchor) {
    const Thing thing = FallingThing("Lamp", {0, 2, 0}, BodyKind::Rigid);
    thing.Entity.Add(MakeFloatableComponent{});
    thing.Entity.Remove<MakeFloatableComponent>();
    thing.Body().SetPosition({3, 4, 0});
    Engine::Physics::SyncTransforms();
    thing.Entity.Add(MakeFloatableComponent{});
    EXPECT_EQ(thing.Entity.Get<AnchorComponent>().Position, Vector3(0, 2, 0));
    EXPECT_EQ(thing.Entity.Get<FloatableSettings>().Anchor, Vector3(0, 2, 0));
    Steps(300);
    EXPECT_LT(Vector3::Distance(thing.Position(), {0, 2, 0}), 0.06f) << "it went back to the first anchor";
}

// An entity whose body was destroyed is released on the next step: its zero-gravity request and settings
// go. One that has neither an anchor nor a transform does not float at all.
TEST_F(FloatingTest, AnEntityWhoseBodyWentIsReleasedOnTheNextStepAndOneWithNothingToHangFromDoesNotFloat) {
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing thing = FallingThing("Bubble", {0, 2, 0}, kind);
        thing.Entity.Add(MakeFloatableComponent{});
        Steps(1);
        Verrin::Common::PhysicsBody body = thing.Body();
        Engine::Object::DestroyImmediate(kind == BodyKind::Rigid ? static_cast<Engine::Object*>(body.rigidbody())
                                                                 : static_cast<Engine::Object*>(body.articulationBody()));
        EXPECT_TRUE(thing.Entity.Has<MakeFloatableComponent>());
        Steps(1);
        EXPECT_FALSE(thing.Entity.Has<MakeFloatableComponent>());
        EXPECT_FALSE(thing.Entity.Has<FloatableSettings>());
        EXPECT_FALSE(thing.Entity.Has<ZeroGravityComponent>());
        thing.Object->SetActive(false);
    }

    const Entity loose = Entity::CreateEmpty();
    loose.Add(MakeFloatableComponent{});
    EXPECT_FALSE(loose.Has<FloatableSettings>());
    EXPECT_FALSE(loose.Has<ZeroGravityComponent>());
    Steps(1);
}

// Ended while the handler was disabled, floating is not driven on once the handler is back: the
// request and settings the missed removal would have dropped go in its first step.
TEST_F(FloatingTest, FloatingEndedWhileTheHandlerWasDisabledIsCleanedUpWhenItIsBack) {
    const Thing thing = FallingThing("Kite", {0, 2, 0}, BodyKind::Articulated);
    thing.Entity.Add(MakeFloatableComponent{});
    handler->SetEnabled(false);
    thing.Entity.Remove<MakeFloatableComponent>();
    EXPECT_TRUE(thing.Entity.Has<FloatableSettings>()) << "nobody heard the removal";
    handler->SetEnabled(true);
    Steps(1);
    EXPECT_FALSE(thing.Entity.Has<FloatableSettings>());
    EXPECT_FALSE(thing.Entity.Has<ZeroGravityComponent>());
    EXPECT_TRUE(thing.Body().useGravity());
}

// The component's own values replace the defaults; a specified rotation turns the object about that axis.
TEST_F(FloatingTest, TheComponentsValuesReplaceTheDefaultsAndASpecifiedRotationTurnsAboutItsAxis) {
    const Thing thing = FallingThing("Orb", {0, 2, 0}, BodyKind::Rigid);
    MakeFloatableComponent floatable;
    floatable.HoverDistance = 0.3f;
    floatable.MaxDistanceDelta = 0.5f;
    floatable.SpecifyRotation = true;
    floatable.SpecifiedRotation = {0, 2, 0};
    thing.Entity.Add(floatable);
    Steps(50);
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        lowest = std::min(lowest, thing.Position().y);
        highest = std::max(highest, thing.Position().y);
        const Vector3 turn = thing.Body().angularVelocity();
        if (turn.magnitude() > 0.1f) {
            EXPECT_GT(std::abs(turn.normalized().y), 0.99f) << "about the up axis";
        }
    }
    EXPECT_GT(highest - lowest, 0.55f);
    EXPECT_LT(highest, 2.3f + 0.02f);
    EXPECT_GT(lowest, 2.0f - 0.3f - 0.02f);
    EXPECT_GT(thing.Entity.Get<FloatableSettings>().AccumulatedRotation.y, 0.0f);
}

// A dropped item on the floor, with the game's drop, drag, outline and floating handlers: once at rest it is
// outlined, then rises to float 0.3 above where it lay; a grab ends it all, the outline fading out.
TEST_F(FloatingTest, ADroppedItemAtRestIsOutlinedFloatsAboveTheFloorAndFallsBackWhenGrabbed) {
    Implementation<DragEffectHandler>("Drag");
    Implementation<FloatOnItemDropHandler>("Drops")->SetHighlightFadeTime(0.5f);
    HighlightComponentSystem::OnInitialize();
    const Thing item = FallingThing("Coin", {0, 0.5f, 0}, BodyKind::Rigid);
    item.Entity.Add(FloatOnItemDropComponent{});

    Steps(100); // falls, lands and comes to rest
    const float resting = item.Position().y;
    EXPECT_NEAR(resting, 0.2f, 0.02f) << "on the floor";
    const Engine::Handle<::Highlight> shown = ::HighlightManager::GetActiveHighlight(*item.Object);
    ASSERT_TRUE(shown && shown->IsEnabled()) << "highlighted at rest";
    EXPECT_FALSE(item.Entity.Has<MakeFloatableComponent>());

    Steps(300); // the float delay, then rising to the anchor
    ASSERT_TRUE(item.Entity.Has<FloatableSettings>());
    EXPECT_NEAR(item.Position().y, resting + 0.3f, 0.02f) << "floating above the floor";
    const Engine::Handle<::Highlight> risen = ::HighlightManager::GetActiveHighlight(*item.Object);
    ASSERT_TRUE(risen);
    EXPECT_FLOAT_EQ(risen->Color().a, 1.0f) << "faded in";

    item.Entity.Add(IsGrabbedComponent(Entity::CreateEmpty()));
    EXPECT_FALSE(item.Entity.Has<MakeFloatableComponent>());
    EXPECT_FALSE(item.Entity.Has<FloatableSettings>());
    EXPECT_FALSE(item.Entity.Has<HighlightComponent>());
    item.Entity.Remove<IsGrabbedComponent>();
    Steps(50);
    EXPECT_NEAR(item.Position().y, resting, 0.02f) << "fell back";
    const Engine::Handle<::Highlight> after = ::HighlightManager::GetActiveHighlight(*item.Object);
    EXPECT_FALSE(after && after->IsEnabled()) << "the highlight went";
}

} // namespace

} // namespace FloatingTests
