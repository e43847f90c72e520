// An occupied snap location on the real physics, with one of its parts destroyed while the frames and
// physics steps run on: nothing freed is read, nothing is logged, and what is left keeps working.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "packages/interaction/attributes/SnapToLocationAttribute.h"
#include "packages/interaction/snapping/SnapExtensions.h"
#include "packages/interaction/snapping/SnapLocation.h"
#include "packages/interaction/snapping/SnapLocationRigidbody.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"
#include "packages/interaction/snapping/tests/SnapTestScene.h"

namespace CompositeTeardownTest {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Interaction::Attributes::SnapToLocationAttribute;
using Verrin::Interaction::Interactables::Grabbable;
using namespace Verrin::Interaction::Snapping;

namespace {

enum class Part {
    SnapLocation,
    SnapAttribute,
    OccupantGrabbable,
    OccupantObject,
    JointBody,         // the rack's body, which carries the joint
    OccupantBody,      // the body the joint holds
    RigidbodyCompanion,
};

struct Row {
    const char* name;
    Part destroyed;
};

class SnapLocationCompositeTeardownTest : public SnapTests::SnapScene, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        SnapScene::SetUp();

        const Rack made = MakeRack();
        rack = made.body;
        location = made.location;
        companion = made.companion;

        spare = Location("Spare", Vector3(2, 0, 0));

        ball = SnappingBall("Ball", Vector3(0, 1, 0));
    }
    // Grabbed out of its location and let go where no location is.
    void TakeAway(SnapToLocationAttribute* attribute) { ReleaseAt(attribute, Vector3(5, 5, 5)); }
    bool OnTheRack(const SnapToLocationAttribute* attribute) const {
        return Vector3::Distance(attribute->transform().position(), location->transform().position()) < 1e-4f;
    }
    Object* PartToDestroy(Part part) {
        switch (part) {
        case Part::SnapLocation: return location;
        case Part::SnapAttribute: return ball;
        case Part::OccupantGrabbable: return ball->GetComponent<Grabbable>();
        case Part::OccupantObject: return &ball->sceneObject();
        case Part::JointBody: return rack;
        case Part::OccupantBody: return ball->GetComponent<RigidBody>();
        case Part::RigidbodyCompanion: return companion;
        }
        return nullptr;
    }
    // A fresh ball snaps into the rack and is joined to it while the rack's body and companion live.
    void RackTakesANewOccupant(bool joined) {
        SnapToLocationAttribute* next = SnappingBall("Next", Vector3(0, 1, 0));
        ReleaseAt(next, location->transform().position() + Vector3(0.02f, 0, 0));
        EXPECT_EQ(location->OccupiedBy(), next);
        Steps(3);
        EXPECT_TRUE(OnTheRack(next));
        if (joined) {
            ASSERT_NE(companion->Joint(), nullptr);
            EXPECT_EQ(companion->Joint()->connectedBody(), next->GetComponent<RigidBody>());
        }
        TakeAway(next);
        EXPECT_FALSE(IsOccupied(*location));
        if (joined) {
            EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
        }
    }

    RigidBody* rack = nullptr;
    SnapLocation* location = nullptr;
    SnapLocationRigidbody* companion = nullptr;
    SnapLocation* spare = nullptr;
    SnapToLocationAttribute* ball = nullptr;
};

TEST_P(SnapLocationCompositeTeardownTest, APartDestroyedWhileOccupiedLeavesTheRestWorking) {
    const Part part = GetParam().destroyed;
    ReleaseAt(ball, Vector3(0.02f, 0, 0));
    Steps(2);
    ASSERT_EQ(location->OccupiedBy(), ball);
    ASSERT_EQ(companion->Joint()->connectedBody(), ball->GetComponent<RigidBody>());

    LogCapture log;
    Object::Destroy(PartToDestroy(part));
    Steps(10);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception) + log.Count(LogType::Warning), 0u)
        << (log.Entries().empty() ? std::string() : log.Entries().front().message);

    switch (part) {
    case Part::SnapLocation:
        // The ball is let go and snaps into the other location of its kind.
        EXPECT_EQ(ball->OccupyingLocation(), nullptr);
        EXPECT_EQ(type->SnapLocations().size(), 1u);
        EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
        ReleaseAt(ball, Vector3(2.02f, 0, 0));
        EXPECT_EQ(spare->OccupiedBy(), ball);
        break;
    case Part::SnapAttribute:
    case Part::OccupantObject:
        // The occupant left: the location is free and joins the next one.
        EXPECT_FALSE(IsOccupied(*location));
        EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
        RackTakesANewOccupant(true);
        break;
    case Part::OccupantGrabbable:
        // The object still sits there, held by the joint; it can only be let go by the location.
        EXPECT_EQ(location->OccupiedBy(), ball);
        EXPECT_TRUE(OnTheRack(ball));
        location->StopOccupying();
        EXPECT_FALSE(IsOccupying(*ball));
        EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
        RackTakesANewOccupant(true);
        break;
    case Part::JointBody:
        // The joint went with its body; the location itself goes on without one.
        EXPECT_EQ(companion->Joint(), nullptr);
        EXPECT_EQ(location->OccupiedBy(), ball);
        EXPECT_TRUE(OnTheRack(ball));
        TakeAway(ball);
        EXPECT_FALSE(IsOccupied(*location));
        RackTakesANewOccupant(false);
        break;
    case Part::OccupantBody:
        // The joint holds nothing; the occupant keeps the location's pose.
        EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
        EXPECT_EQ(location->OccupiedBy(), ball);
        EXPECT_TRUE(OnTheRack(ball));
        Object::Destroy(&ball->sceneObject());
        Steps(2);
        EXPECT_FALSE(IsOccupied(*location));
        RackTakesANewOccupant(true);
        break;
    case Part::RigidbodyCompanion:
        EXPECT_EQ(location->OccupiedBy(), ball);
        EXPECT_TRUE(OnTheRack(ball));
        TakeAway(ball);
        EXPECT_FALSE(IsOccupied(*location));
        RackTakesANewOccupant(false);
        break;
    }
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception) + log.Count(LogType::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnapLocationCompositeTeardownTest,
                         ::testing::Values(Row{"SnapLocation", Part::SnapLocation},
                                           Row{"SnapAttribute", Part::SnapAttribute},
                                           Row{"OccupantGrabbable", Part::OccupantGrabbable},
                                           Row{"OccupantSceneObject", Part::OccupantObject},
                                           Row{"JointBody", Part::JointBody},
                                           Row{"OccupantBody", Part::OccupantBody},
                                           Row{"RigidbodyCompanion", Part::RigidbodyCompanion}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace CompositeTeardownTest
