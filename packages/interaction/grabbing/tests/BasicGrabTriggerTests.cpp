#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/grabbing/testing/GrabTestSupport.h"

namespace BasicGrabTriggerTests {

namespace {

using namespace GrabbingTests;
using Verrin::Interaction::Handlers::BasicGrabTrigger;
using Verrin::Interaction::Interactables::Grabbable;
using Engine::Vector3;

// Refuses one handler.
class RefuseHandler final
    : public Verrin::Interaction::Attributes::BaseAttributeComponent<Verrin::Interaction::Attributes::IIsGrabbableAttribute,
                                                                     Verrin::Interaction::Interactables::IGrabbable> {
public:
    bool IsGrabbable(Verrin::Interaction::Handlers::IGrabHandler& handler) const override { return &handler != refused; }
    Verrin::Interaction::Attributes::IIsGrabbableAttribute& Attribute() override { return *this; }
    Verrin::Interaction::Handlers::IGrabHandler* refused = nullptr;
};

class BasicGrabTriggerTest : public GrabScene {};

TEST_F(BasicGrabTriggerTest, ObjectWithThreeCollidersIsOneCandidateScoredByItsNearest) {
    BasicGrabTrigger* trigger = Trigger("palm", Vector3::zero());
    Grabbable* ball = GrabbableBall("ball", {0.13f, 0.0f, 0.0f}); // surface 3 cm from the trigger
    for (float y : {0.08f, -0.08f}) {
        auto* box = ball->sceneObject().AddComponent<Engine::BoxCollider>();
        box->SetCenter({0.0f, y, 0.0f});
        box->SetSize({0.05f, 0.05f, 0.05f});
    }
    EXPECT_FALSE(trigger->HasAnyCandidates()); // empty before the first step
    Steps(2); // the first step reports the entry, the second the stay
    ASSERT_TRUE(trigger->HasAnyCandidates());
    auto candidates = Candidates(*trigger);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].Grabbable, ball);
    EXPECT_EQ(candidates[0].GameObject, &ball->sceneObject());
    EXPECT_NEAR(candidates[0].Score, 0.4f, 1e-3f);

    // Walking again evaluates afresh; the multiplier scales every score.
    trigger->SetScoreMultiplier(2.0f);
    EXPECT_NEAR(Candidates(*trigger).at(0).Score, 0.8f, 2e-3f);
}

TEST_F(BasicGrabTriggerTest, ColliderIsCreditedToNearestEnabledGrabbableAbove) {
    BasicGrabTrigger* trigger = Trigger("palm", Vector3::zero());
    Engine::SceneObject* top = Prepared("top", {0.5f, 0.0f, 0.0f});
    top->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    auto* topGrabbable = top->AddComponent<Grabbable>();
    Engine::SceneObject* middle = Node("middle", {0.5f, 0.0f, 0.0f}, top);
    auto* middleGrabbable = middle->AddComponent<Grabbable>();
    Engine::SceneObject* leaf = Node("leaf", {0.05f, 0.0f, 0.0f}, middle);
    leaf->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
    top->SetActive(true);
    middleGrabbable->SetIsEnabled(false);
    Steps(2); // the first step reports the entry, the second the stay
    ASSERT_TRUE(trigger->HasAnyCandidates());
    auto candidates = Candidates(*trigger);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].Grabbable, topGrabbable);
    EXPECT_FLOAT_EQ(candidates[0].Score, 1.0f); // the trigger's centre lies inside the leaf's sphere
}

TEST_F(BasicGrabTriggerTest, IgnoredLayerKeepsTheEntryButYieldsNothing) {
    BasicGrabTrigger* trigger = Trigger("palm", Vector3::zero());
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    ball->sceneObject().SetLayer(5);
    trigger->SetIgnoreLayers(Engine::LayerMask(1 << 5));
    Steps(2); // the first step reports the entry, the second the stay
    EXPECT_TRUE(trigger->HasAnyCandidates());
    EXPECT_TRUE(Candidates(*trigger).empty());
}

TEST_F(BasicGrabTriggerTest, DestroyedOrDisabledGrabbableLeavesBeforeTheNextStep) {
    BasicGrabTrigger* trigger = Trigger("palm", Vector3::zero());
    Grabbable* gone = GrabbableBall("gone", {0.1f, 0.0f, 0.0f});
    Grabbable* off = GrabbableBall("off", {-0.1f, 0.0f, 0.0f});
    Steps(2); // the first step reports the entry, the second the stay
    ASSERT_EQ(trigger->CandidateEntryCount(), 2u);
    Engine::Object::DestroyImmediate(&gone->sceneObject());
    off->SetIsEnabled(false);
    EXPECT_FALSE(trigger->HasAnyCandidates());
    EXPECT_EQ(trigger->CandidateEntryCount(), 0u);
    EXPECT_TRUE(Candidates(*trigger).empty());
    // A disabled trigger answers false whatever it holds.
    off->SetIsEnabled(true);
    Steps(2); // the first step reports the entry, the second the stay
    trigger->SetEnabled(false);
    EXPECT_FALSE(trigger->HasAnyCandidates());
}

TEST_F(BasicGrabTriggerTest, VetoRejectsOneHandlerOnly) {
    BasicGrabTrigger* left = Trigger("left", Vector3::zero());
    BasicGrabTrigger* right = Trigger("right", {0.05f, 0.0f, 0.0f});
    auto* leftHand = Hand("leftHand", {-1.0f, 0.0f, 0.0f});
    auto* rightHand = Hand("rightHand", {1.0f, 0.0f, 0.0f});
    left->SetGrabHandler(leftHand);
    right->SetGrabHandler(rightHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    ball->sceneObject().AddComponent<RefuseHandler>()->refused = leftHand;
    Steps(2); // the first step reports the entry, the second the stay
    EXPECT_FALSE(left->HasAnyCandidates());
    EXPECT_TRUE(right->HasAnyCandidates());
}

struct GazeCase {
    const char* name;
    float gazeDistance; // of the gaze line from the trigger
    Verrin::Input::GazeRayTrackingLevel level;
    bool farObjectWins;
};

class GrabTriggerGazeTest : public GrabScene, public ::testing::WithParamInterface<GazeCase> {};

TEST_P(GrabTriggerGazeTest, GazeLineReplacesTheTriggerOnlyWhenCloseAndFullyTracked) {
    const GazeCase& c = GetParam();
    // A big trigger holding a near ball beside it and a far one on the gaze line.
    BasicGrabTrigger* trigger = Trigger("palm", Vector3::zero(), nullptr, 0.5f);
    trigger->SetDistanceRange({0.0f, 1.0f});
    auto gaze = std::make_shared<Verrin::Input::Tests::ScriptedGaze>();
    gaze->available = true;
    gaze->level = c.level;
    gaze->ray = Verrin::Common::RayData(Verrin::Common::Position(c.gazeDistance, 0.0f, -5.0f),
                                        Verrin::Common::Direction(0.0f, 0.0f, 1.0f));
    trigger->SetGazeRayInput(gaze);
    Grabbable* near = GrabbableBall("near", {-0.2f, 0.0f, 0.0f});
    Grabbable* far = GrabbableBall("far", {c.gazeDistance, 0.0f, 0.45f});
    Steps(2); // the first step reports the entry, the second the stay
    ASSERT_TRUE(trigger->HasAnyCandidates());
    auto candidates = Candidates(*trigger);
    ASSERT_EQ(candidates.size(), 2u);
    float nearScore = 0, farScore = 0;
    for (const auto& candidate : candidates) (candidate.Grabbable == near ? nearScore : farScore) = candidate.Score;
    (void)far;
    if (c.farObjectWins)
        EXPECT_GT(farScore, nearScore);
    else
        EXPECT_GT(nearScore, farScore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrabTriggerGazeTest,
    ::testing::Values(GazeCase{"JustInside", 0.2499f, Verrin::Input::GazeRayTrackingLevel::Full, true},
                      GazeCase{"AtTheLimit", 0.25f, Verrin::Input::GazeRayTrackingLevel::Full, false},
                      GazeCase{"EstimatedOnly", 0.1f, Verrin::Input::GazeRayTrackingLevel::Estimated, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace BasicGrabTriggerTests
