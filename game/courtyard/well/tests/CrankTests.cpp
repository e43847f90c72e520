// The cranks: a hand circling the physical crank turns its drive's target (held within 360 degrees of
// the clamped position) and loses it from 1 m; on the flat screen interactions lower and raise it and
// a run stops by itself at its end; the kinematic crank snaps to an end it is released near.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/well/CrankGrabProcessor.h"
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"
#include "packages/common/math/Range.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace CrankTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::InteractionLabelComponent;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using WildWeave::CrankGrabProcessor;
using WildWeave::PhysicalCrankGrabProcessor;

namespace {

// Where the hand stands after `degrees` about the Z axis on a circle of `radius` round the origin.
Vector3 OnCircle(float degrees, float radius = 0.3f) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {radius * std::cos(radians), radius * std::sin(radians), 0.0f};
}

// A crank at the origin turning about Z: an immovable root with a revolute drum, and the handle (the
// grabbable, its entity and the processor) at the pivot, range 0..720.
class PhysicalCrankTest : public InteractionTests::InteractionScene {
protected:
    void Make() {
        SceneObject* root = Node("Crank");
        root->AddComponent<Engine::ArticulationBody>()->SetImmovable(true);
        SceneObject* drumObject = Box("Drum", {0, 0, 0}, {0.2f, 0.2f, 0.4f});
        drumObject->transform().SetParent(&root->transform());
        drum = drumObject->AddComponent<Engine::ArticulationBody>();
        drum->SetJointType(Engine::ArticulationJointType::Revolute);
        drum->SetAnchorRotation(Engine::Quaternion::Euler({0, 90, 0}));
        drum->SetTwistLock(Engine::ArticulationDofLock::FreeMotion);
        drum->SetUseGravity(false);
        SceneObject* handle = Prepared("Handle");
        auto* proxy = handle->AddComponent<Verrin::Entities::EntityBehavior>();
        crank = handle->AddComponent<PhysicalCrankGrabProcessor>();
        crank->_rotationalTransform = &handle->transform();
        crank->_articulationBodyReference = drum;
        crank->_wellGuyEntityProxy = proxy;
        crank->_desktopAngleChangePerSecond = 360.0f;
        crank->SetDegreeRange({0.0f, 720.0f});
        grabbable = handle->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        handle->SetActive(true);
        entity = proxy->Entity();
        hand = Hand("Hand", OnCircle(0));
        hand->raiseEvents = false;
        Steps(1);
    }
    // The hand moves to `degrees` and the processor takes the frame.
    void CircleTo(float degrees) {
        hand->transform().SetPosition(OnCircle(degrees));
        hand->RaiseUpdate();
        Steps(1);
    }
    std::string Label() const {
        InteractionLabelComponent label;
        return entity.TryGet(label) ? label.Label : std::string("(none)");
    }

    Engine::ArticulationBody* drum = nullptr;
    PhysicalCrankGrabProcessor* crank = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    InteractionTests::TestGrabHandler* hand = nullptr;
    Entity entity;
};

TEST_F(PhysicalCrankTest, CirclingHandTurnsTheDriveWithinTheRangeAndLetsGoFromAMetre) {
    Make();
    ASSERT_TRUE(hand->Grab(*grabbable));
    EXPECT_EQ(drum->xDrive().stiffness, 100.0f);
    EXPECT_EQ(drum->xDrive().damping, 2.0f);
    // Clockwise seen from +Z (the angle from the new direction to the old is positive) winds it out.
    float turned = 0.0f;
    for (int i = 1; i <= 36; ++i) {
        CircleTo(-10.0f * static_cast<float>(i));
        turned += crank->ActualRotationAngle();
    }
    EXPECT_NEAR(turned, 360.0f, 1e-2f);
    EXPECT_NEAR(crank->CurrentCirclePosition(), 360.0f, 1e-2f);
    EXPECT_NEAR(drum->xDrive().target, 350.0f, 1e-2f) << "the drive aims at last frame's position";

    // Wound back past the start: the position stays at the range's minimum, and the target never runs
    // 360 degrees or more beyond it however far the hand goes on.
    for (int i = 35; i >= -80; --i) {
        CircleTo(-10.0f * static_cast<float>(i));
        EXPECT_LT(std::fabs(crank->TargetCirclePosition() - crank->CurrentCirclePosition()), 360.0f);
    }
    EXPECT_EQ(crank->CurrentCirclePosition(), 0.0f);

    // A hand a metre from the handle loses it, and its circling turns nothing after.
    hand->transform().SetPosition({0.0f, 1.0f, 0.0f});
    hand->RaiseUpdate();
    EXPECT_FALSE(grabbable->IsGrabbed());
    Steps(1);
    const float target = crank->TargetCirclePosition();
    CircleTo(45.0f);
    CircleTo(90.0f);
    EXPECT_EQ(crank->TargetCirclePosition(), target);
}

TEST_F(PhysicalCrankTest, OnTheFlatScreenTheFirstPressLowersToTheBottomAndTheNextRaisesToTheTop) {
    Make();
    EXPECT_EQ(Label(), PhysicalCrankGrabProcessor::LowerDown);
    entity.Add(IsInteractedComponent(Entity::Null));
    EXPECT_TRUE(crank->IsInteracting());
    Steps(50);
    EXPECT_NEAR(crank->CurrentCirclePosition(), 360.0f, 10.0f) << "360 degrees a second";
    EXPECT_EQ(crank->ActualRotationAngle(), 1.0f);
    Steps(60);
    EXPECT_FALSE(crank->IsInteracting()) << "the run stopped by itself at the bottom";
    EXPECT_EQ(crank->CurrentCirclePosition(), 720.0f);
    EXPECT_EQ(crank->ActualRotationAngle(), 0.0f);
    entity.Remove<IsInteractedComponent>();
    EXPECT_EQ(Label(), PhysicalCrankGrabProcessor::RaiseUp);

    entity.Add(IsInteractedComponent(Entity::Null));
    Steps(20);
    EXPECT_EQ(crank->ActualRotationAngle(), -1.0f);
    EXPECT_LT(crank->CurrentCirclePosition(), 720.0f);
    Steps(150);
    EXPECT_FALSE(crank->IsInteracting()) << "and at the top";
    EXPECT_EQ(crank->CurrentCirclePosition(), 0.0f);
    entity.Remove<IsInteractedComponent>();
    EXPECT_EQ(Label(), PhysicalCrankGrabProcessor::LowerDown);
}

// A kinematic crank: the handle 0.3 m out along X from a pivot at the origin that turns about Y.
class KinematicCrankTest : public InteractionTests::InteractionScene {
protected:
    void Make(Verrin::Common::Range range) {
        pivot = Node("Pivot");
        SceneObject* handle = Prepared("Handle", {0.3f, 0, 0});
        handle->transform().SetParent(&pivot->transform());
        handle->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        crank = handle->AddComponent<CrankGrabProcessor>();
        crank->_rotationalTransform = &pivot->transform();
        crank->SetDegreeRange(range);
        crank->_rotationSpeed = 50.0f;
        grabbable = handle->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        handle->SetActive(true);
        hand = Hand("Hand", {0.3f, 0, 0});
        hand->raiseEvents = false;
        Steps(1);
        ASSERT_TRUE(hand->Grab(*grabbable));
    }
    // The hand circles to `degrees` about Y in small steps, the processor taking each frame.
    void TurnTo(float from, float to, float radius = 0.3f) {
        const int steps = static_cast<int>(std::fabs(to - from) / 2.0f) + 1;
        for (int i = 1; i <= steps; ++i) {
            const float degrees = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            const float radians = degrees * 3.14159265f / 180.0f;
            hand->transform().SetPosition({radius * std::cos(radians), 0.0f, -radius * std::sin(radians)});
            hand->RaiseUpdate();
            Steps(1);
        }
        for (int i = 0; i < 20; ++i) {
            hand->RaiseUpdate();
            Steps(1);
        }
    }

    SceneObject* pivot = nullptr;
    CrankGrabProcessor* crank = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    InteractionTests::TestGrabHandler* hand = nullptr;
};

TEST_F(KinematicCrankTest, ReleasedNearAnEndItSnapsThereAndFartherItStays) {
    struct Case {
        const char* name;
        float turn;
        bool snaps;
    };
    for (const Case& c : {Case{"10 degrees from the minimum", 10.0f, true}, Case{"20 degrees from it", 20.0f, false}}) {
        SCOPED_TRACE(c.name);
        // A crank of its own for each case; the last one's hand has let go.
        Make({0.0f, 90.0f});
        // Which way the hand turns the crank up its range is found from a first small turn.
        TurnTo(0.0f, 30.0f);
        const float sign = crank->CurrentDegree() > 0.0f ? 1.0f : -1.0f;
        TurnTo(30.0f, 0.0f);
        TurnTo(0.0f, sign * 30.0f);
        TurnTo(sign * 30.0f, sign * c.turn);
        const float before = crank->CurrentDegree();
        ASSERT_NEAR(before, c.turn, 3.0f);
        hand->Release();
        EXPECT_EQ(crank->CurrentDegree() == 0.0f, c.snaps);
        if (c.snaps) EXPECT_EQ(crank->CurrentAngle(), 0.0f);
        else EXPECT_EQ(crank->CurrentDegree(), before);
    }
}

TEST_F(KinematicCrankTest, AtAnEndAHandTwentyCentimetresAwayLosesTheGrabAndTheCrankTurnsNoFurther) {
    Make({0.0f, 40.0f});
    TurnTo(0.0f, 30.0f);
    const float sign = crank->CurrentDegree() > 0.0f ? 1.0f : -1.0f;
    TurnTo(30.0f, 0.0f);
    TurnTo(0.0f, sign * 60.0f, 0.35f);
    EXPECT_TRUE(grabbable->IsGrabbed()) << "5 cm from the handle it holds";
    TurnTo(sign * 60.0f, sign * 80.0f, 0.6f);
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_GE(crank->CurrentDegree(), 40.0f - 15.0f);
}

} // namespace

} // namespace CrankTests
