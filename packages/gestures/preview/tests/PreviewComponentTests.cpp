// The gesture preview components, shown frames by hand as a frame viewer would: the hand-tracking
// animator placing bones and handing the hand back to its animator when tracking is lost, the
// finger-curl poser driving the animator's finger parameters, and the graph test evaluating its graph
// and drawing the palm's axes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Debug.h"
#include "engine/di/DiContainer.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/AdditionalFrameData.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/preview/GraphTest.h"
#include "packages/gestures/preview/PreviewUserFingerCurlsPoser.h"
#include "packages/gestures/preview/PreviewUserHandTrackingAnimator.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"

namespace PreviewComponentTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Gestures::AdditionalFrameDataArray;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return (a - b).magnitude() <= tolerance; }
// A quaternion and its negation are the same rotation, hence the absolute value. For unit
// quaternions the limit allows about half a degree, which still tells apart neighbouring joints
// that TrackJoints turns one degree apart.
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f; }

// One frame as a viewer shows it, with a hand-joint and a finger-curl record that are switched on or
// off per frame.
class ShownFrames final : public IUserHistory {
public:
    // The frame points back at this object, so record lookups made through the frame end in
    // FindAdditionalData below. The object therefore has to stay where it was built. Index remains
    // 0, the slot that joints() and curls() edit.
    ShownFrames() {
        frame = UserFrame::Identity();
        frame.UserHistory = this;
        frame.Index = 0;
    }
    float CurrentTimestamp() const override { return frame.Timestamp; }
    // Any time or index gives the same frame, and GetFrames gives an empty sequence, so a test
    // controls what is seen just by changing this one frame and its records.
    const UserFrame& GetFrame(float) const override { return frame; }
    IUserFrameEnumerator& GetFrames(float, bool) const override { return UserFrameEnumerator::Empty(); }
    const UserFrame& GetFrameAt(int32_t) const override { return frame; }
    // The arrays stay owned by this object. A type other than the two record types gets null,
    // which stands for a history that does not keep such data.
    const AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId type) const override {
        if (type == Engine::TypeId::Of<UserHandTrackingFrame>()) return _joints.get();
        if (type == Engine::TypeId::Of<UserFingerCurlsFrame>()) return _curls.get();
        return nullptr;
    }
    float Height() const override { return 1.7f; }

    // The cast relies on the array having been made for this record type. The reference is to the
    // stored record, so a change is seen by the next UpdateFrame without showing a new frame
    // object.
    UserHandTrackingFrame& joints() { return static_cast<UserHandTrackingFrame&>(_joints->Record(0)); }
    UserFingerCurlsFrame& curls() { return static_cast<UserFingerCurlsFrame&>(_curls->Record(0)); }
    // The next frame shown, at the given time.
    const UserFrame& At(float timestamp) {
        // The same object is returned each time, so a reference kept from an earlier call also
        // shows the newer timestamp.
        frame.Timestamp = timestamp;
        return frame;
    }

    UserFrame frame;

private:
    std::unique_ptr<AdditionalFrameDataArray> _joints = AdditionalFrameDataArray::Make<UserHandTrackingFrame>();
    std::unique_ptr<AdditionalFrameDataArray> _curls = AdditionalFrameDataArray::Make<UserFingerCurlsFrame>();
};

// A hand model: a bone parent, a scale transform, 26 bones (one past the joints), an animator with
// the five finger parameters.
class HandModelTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = new Engine::AnimatorController("Hand");
        for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) controller->AddFloat(finger);
        hand = Engine::SceneObject::Create("Hand");
        animator = hand->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        parent = Engine::SceneObject::Create("Bone Parent");
        // Moved and turned so that world and parent space differ: a joint pose applied without the
        // parent's transform would land in the wrong place.
        parent->transform().SetPosition({1, 0, 0});
        parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        scaled = Engine::SceneObject::Create("Scaled");
        // A starting scale other than 1 tells multiplying from overwriting: with a record scale of
        // 1.5 the result must be 3, not 1.5.
        scaled->transform().SetLocalScale({2, 2, 2});
        renderer = hand->AddComponent<Engine::SkinnedMeshRenderer>();
        std::vector<Engine::Handle<Engine::Transform>> boneList;
        for (int i = 0; i < 26; ++i) {
            Engine::SceneObject* bone = Engine::SceneObject::Create("Bone");
            bone->transform().SetParent(&hand->transform());
            // The bind pose differs from the tracked poses in both position and rotation: x and z
            // are 0 and the tilt is about x, while TrackJoints sets other x and z values and turns
            // about y. A bone that was not driven, or not restored, is therefore visible.
            bone->transform().SetLocalPositionAndRotation({0, 0.01f * static_cast<float>(i), 0}, Quaternion::Euler(10, 0, 0));
            bones.push_back(&bone->transform());
            boneList.emplace_back(&bone->transform());
        }
        // Has to be done before a tracking animator is initialised, because Initialize takes its
        // copy of the bone list from the renderer.
        renderer->SetBones(boneList);
    }
    // Takes the container's place by calling Initialize directly, after the references are set.
    // The scale and bone poses at the moment of this call become the ones the component remembers,
    // so a test arranges them beforehand.
    PreviewUserHandTrackingAnimator& MakeTrackingAnimator(bool isLeft) {
        auto* component = hand->AddComponent<PreviewUserHandTrackingAnimator>();
        component->SetReferences(&parent->transform(), &scaled->transform(), animator, renderer, isLeft);
        component->Initialize();
        return *component;
    }
    // Both hands' joints at distinct poses: joint i of the right hand at (0.1, 0.01 i, 0.2) turned i
    // degrees about y; the left hand's at (0.3, ...) so a wrong hand shows.
    void TrackJoints(float scale) {
        UserHandTrackingFrame& record = frames.joints();
        for (int i = 0; i < 25; ++i) {
            const float f = static_cast<float>(i);
            // Position and rotation both depend on the index, so a bone given another joint's pose
            // shows: joint 7 sits at y 0.07 and is turned 7 degrees.
            record.RightJoints[i].Pose = Engine::Pose({0.1f, 0.01f * f, 0.2f}, Quaternion::Euler(0, f, 0));
            record.LeftJoints[i].Pose = Engine::Pose({0.3f, 0.01f * f, 0.2f}, Quaternion::Euler(0, f, 0));
        }
        record.Scale = scale;
        record.IsValid = true;
    }

    ShownFrames frames;
    Engine::AnimatorController* controller = nullptr;
    Engine::SceneObject* hand = nullptr;
    Engine::SceneObject* parent = nullptr;
    Engine::SceneObject* scaled = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::SkinnedMeshRenderer* renderer = nullptr;
    // In the same order as the renderer's list, so bones[i] is the transform that joint i drives.
    // The last one, bones[25], has no joint.
    std::vector<Engine::Transform*> bones;
};

// Runs a right-hand and then a left-hand component on the same model, each for a single frame, and
// compares world poses with the parent's transform applied to the expected joint pose.
TEST_F(HandModelTest, TrackedJointsPlaceTheBonesUnderTheParentAndScaleTheHand) {
    struct Case {
        bool isLeft;
        float x; // the joint's x as placed: the left hand's mirrored
    };
    for (const Case c : {Case{false, 0.1f}, Case{true, -0.3f}}) {
        SCOPED_TRACE(c.isLeft ? "left" : "right");
        // The case before left the scale at 3. It is put back before the component is made,
        // because Initialize takes the current scale as the starting one, and 3 times 1.5 would
        // give 4.5.
        scaled->transform().SetLocalScale({2, 2, 2});
        PreviewUserHandTrackingAnimator& tracking = MakeTrackingAnimator(c.isLeft);
        TrackJoints(1.5f);
        tracking.UpdateFrame(frames.At(1.0f));
        EXPECT_TRUE(tracking.isActive());
        EXPECT_FALSE(animator->enabled()) << "the joints drive the hand, not its animator";
        // The first joint, one in the middle and the last, so an error at either end of the loop
        // is caught.
        for (int i : {0, 7, 24}) {
            const float f = static_cast<float>(i);
            const Vector3 expected = parent->transform().TransformPoint({c.x, 0.01f * f, 0.2f});
            EXPECT_TRUE(Near(bones[i]->position(), expected)) << i;
            EXPECT_TRUE(Near(bones[i]->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, f, 0)))
                << "rotations are not mirrored: " << i;
        }
        // Checked in local space: the bone hangs under the hand object, not the bone parent, and
        // its bind height is 25 times 0.01.
        EXPECT_TRUE(Near(bones[25]->localPosition(), {0, 0.25f, 0})) << "a bone past the joints is left alone";
        EXPECT_TRUE(Near(scaled->transform().localScale(), {3, 3, 3}));
        // The next case adds its own component, and two of them would drive the same bones. The
        // animator is switched on again so that the next EXPECT_FALSE proves that the new
        // component disabled it.
        Engine::Object::DestroyImmediate(&tracking);
        animator->SetEnabled(true);
    }
}

// Walks through valid, invalid, still invalid and valid again on one component, so both changes of
// state and the unchanged lost state are covered.
TEST_F(HandModelTest, LosingTrackingRestoresTheBindPoseOnceAndReturningTrackingDrivesTheBonesAgain) {
    PreviewUserHandTrackingAnimator& tracking = MakeTrackingAnimator(false);
    TrackJoints(1.0f);
    tracking.UpdateFrame(frames.At(1.0f));
    // Fatal on failure, because the later check that the animator is enabled again means nothing
    // unless tracking had disabled it.
    ASSERT_FALSE(animator->enabled());

    frames.joints().IsValid = false;
    tracking.UpdateFrame(frames.At(1.1f));
    EXPECT_FALSE(tracking.isActive());
    EXPECT_TRUE(animator->enabled()) << "the animator has the hand back";
    for (int i : {0, 12, 24}) {
        EXPECT_TRUE(Near(bones[i]->localPosition(), {0, 0.01f * static_cast<float>(i), 0})) << i;
        EXPECT_TRUE(Near(bones[i]->localRotation(), Quaternion::Euler(10, 0, 0))) << i;
    }
    // The bind pose is put back once: the animator may move the bones while tracking stays lost.
    bones[3]->SetLocalPosition({5, 5, 5});
    // Validity and _isActive are both false here, so SetActive is not called and the moved bone
    // keeps its place.
    tracking.UpdateFrame(frames.At(1.2f));
    EXPECT_TRUE(Near(bones[3]->localPosition(), {5, 5, 5}));

    frames.joints().IsValid = true;
    tracking.UpdateFrame(frames.At(1.3f));
    EXPECT_TRUE(tracking.isActive());
    EXPECT_FALSE(animator->enabled());
    // Joint 3 of the right hand has y 0.03. The bone was last at (5, 5, 5), so matching this
    // position shows that the joints overwrite whatever was done while tracking was lost.
    EXPECT_TRUE(Near(bones[3]->position(), parent->transform().TransformPoint({0.1f, 0.03f, 0.2f})));
}

// Covers two kinds of missing bone: a list shorter than the joints, and a listed bone destroyed
// after its pose was remembered.
TEST_F(HandModelTest, AModelWithFewerBonesOrAGoneBoneDrivesTheBonesItHas) {
    renderer->SetBones({bones[0], bones[1], bones[2]});
    PreviewUserHandTrackingAnimator& tracking = MakeTrackingAnimator(false);
    // Destroyed after Initialize, so the component still holds an entry for it whose handle no
    // longer resolves. The pointer bones[1] must not be used from here on.
    Engine::Object::DestroyImmediate(&bones[1]->sceneObject());
    TrackJoints(1.0f);
    tracking.UpdateFrame(frames.At(1.0f));
    // Bone 2 still gets joint 2, at y 0.02: skipping the gone bone does not shift the joints of
    // those after it.
    EXPECT_TRUE(Near(bones[2]->position(), parent->transform().TransformPoint({0.1f, 0.02f, 0.2f})));
    EXPECT_TRUE(Near(bones[3]->localPosition(), {0, 0.03f, 0})) << "not in the renderer's list";
    frames.joints().IsValid = false;
    tracking.UpdateFrame(frames.At(1.1f));
    // The restoring loop skips the gone bone as well and goes on to the one behind it.
    EXPECT_TRUE(Near(bones[2]->localPosition(), {0, 0.02f, 0}));
}

// Initialize is left out on purpose for both components, so the references alone must not be
// enough for a frame to be accepted.
TEST_F(HandModelTest, AFrameBeforeInitialisationIsRefused) {
    auto* tracking = hand->AddComponent<PreviewUserHandTrackingAnimator>();
    tracking->SetReferences(&parent->transform(), &scaled->transform(), animator, renderer, false);
    EXPECT_THROW(tracking->UpdateFrame(frames.At(1.0f)), Engine::InvalidOperationException);
    auto* poser = hand->AddComponent<PreviewUserFingerCurlsPoser>();
    EXPECT_THROW(poser->UpdateFrame(frames.At(1.0f)), Engine::InvalidOperationException);
    // A smoothing length of 0 is refused already when the references are set; 1 is accepted, as
    // the other tests show.
    EXPECT_THROW(poser->SetReferences(animator, false, 0, Engine::AnimationCurve::Linear(0, 0, 1, 1)),
                 Engine::ArgumentOutOfRangeException);
}

class FingerCurlsPoserTest : public HandModelTest {
protected:
    // With a smoothing of 1 a single frame gives the full value, so tests that are not about
    // smoothing can check the fingers after one UpdateFrame.
    PreviewUserFingerCurlsPoser& MakePoser(bool isLeft, int smoothing) {
        auto* poser = hand->AddComponent<PreviewUserFingerCurlsPoser>();
        poser->SetReferences(animator, isLeft, smoothing, Engine::AnimationCurve::Linear(0, 0, 1, 1));
        poser->Initialize();
        return *poser;
    }
    // Also marks the record valid, so calling it again ends a stretch without a record. Left out,
    // the left hand is fully open.
    void Curl(std::array<float, 5> right, std::array<float, 5> left = {}) {
        frames.curls().RightFingerCurls.Values = right;
        frames.curls().LeftFingerCurls.Values = left;
        frames.curls().IsValid = true;
    }
    // Reads the value back from the animator, indexed in the poser's finger order, so 1 is the
    // index finger and 2 the middle one.
    float Finger(int i) const { return animator->GetFloat(PreviewUserFingerCurlsPoser::FingerAnimParameterIDs()[i]); }
};

// For the half-closed hand the sum is 2.5 and the average 0.625, so the floor is 0.375 * 0.4 =
// 0.15 and each finger 0.15 + 0.5 * 0.85 = 0.575. With one finger closed the floor is 0.75 * 0.4 =
// 0.3, which the open fingers keep while the closed one reaches 1.
TEST_F(FingerCurlsPoserTest, EachFingerRisesFromTheIdleFloorAsTheHandCloses) {
    struct Case {
        const char* name;
        std::array<float, 5> curls;
        std::array<float, 5> expected;
    };
    // averageCurl = 0.25 * sum; floor = (1 - averageCurl) * 0.4; finger = floor + curl * (1 - floor).
    const Case cases[] = {
        {"open hand: relaxed at the floor", {0, 0, 0, 0, 0}, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}},
        {"all at 0.8: average 1 after clamping, no floor", {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}},
        {"one finger closed: average 0.25", {0, 1, 0, 0, 0}, {0.3f, 1.0f, 0.3f, 0.3f, 0.3f}},
        {"half closed: average 0.625", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.575f, 0.575f, 0.575f, 0.575f, 0.575f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new poser for each case, so no smoothing history or previous time carries over from
        // the one before.
        PreviewUserFingerCurlsPoser& poser = MakePoser(false, 1);
        // The left hand is fully closed, which would put each finger at 1. Reading the wrong hand
        // therefore fails in all four cases.
        Curl(c.curls, {1, 1, 1, 1, 1});
        poser.UpdateFrame(frames.At(1.0f));
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(Finger(i), c.expected[i], 1e-5f) << i;
        Engine::Object::DestroyImmediate(&poser);
    }
}

TEST_F(FingerCurlsPoserTest, TheLeftHandReadsItsOwnCurlsAndEachFingerIsSmoothedOverItsFrames) {
    PreviewUserFingerCurlsPoser& poser = MakePoser(true, 2);
    // The hands are opposites: an open right hand would rest at the floor of 0.4 and could not
    // reach the 1.0 expected below.
    Curl({0, 0, 0, 0, 0}, {1, 1, 1, 1, 1});
    poser.UpdateFrame(frames.At(1.0f));
    // Smoothing over 2 frames with one value held: the average is 0.5 (the missing frame counts as 0),
    // and the hand is closed, so there is no floor.
    EXPECT_NEAR(Finger(2), 0.5f, 1e-5f);
    poser.UpdateFrame(frames.At(1.1f));
    // Both frames of the window now hold 1, so the average is (1 + 1) / 2.
    EXPECT_NEAR(Finger(2), 1.0f, 1e-5f);
}

// The first frame at 1.0 advances playback by 1.0, so the previous time starts at 0. After that
// each step is the difference between timestamps, with a negative one counted as 0.
TEST_F(FingerCurlsPoserTest, TheAnimatorAdvancesByTheTimeBetweenShownFramesNeverBackwards) {
    PreviewUserFingerCurlsPoser& poser = MakePoser(false, 1);
    Curl({0, 0, 0, 0, 0});
    poser.UpdateFrame(frames.At(1.0f));
    EXPECT_NEAR(animator->playbackTime(), 1.0, 1e-6);
    poser.UpdateFrame(frames.At(1.25f));
    EXPECT_NEAR(animator->playbackTime(), 1.25, 1e-6);
    poser.UpdateFrame(frames.At(0.5f)); // the viewer jumped back
    EXPECT_NEAR(animator->playbackTime(), 1.25, 1e-6);
    // The jump back still evaluates the animator, with no advance, so all three frames count.
    EXPECT_EQ(animator->evaluationCount(), 3);

    // A frame without a record moves the previous time but poses nothing.
    frames.curls().IsValid = false;
    // Playback stands at 1.25 and the previous time becomes 0.75. Had it stayed at 0.5, the next
    // frame would advance by 0.5 and end at 1.75 instead of 1.5.
    poser.UpdateFrame(frames.At(0.75f));
    EXPECT_EQ(animator->evaluationCount(), 3);
    Curl({1, 1, 1, 1, 1});
    poser.UpdateFrame(frames.At(1.0f));
    EXPECT_NEAR(animator->playbackTime(), 1.5, 1e-6) << "0.25 s since the frame without a record";
}

// The enabled flag of the shared animator decides which component poses the hand: tracking
// switches it off, and the poser leaves the animator alone while it is off.
TEST_F(FingerCurlsPoserTest, NothingHappensWhileTheAnimatorIsDisabledSoTheTwoPreviewsDoNotFight) {
    PreviewUserHandTrackingAnimator& tracking = MakeTrackingAnimator(false);
    PreviewUserFingerCurlsPoser& poser = MakePoser(false, 1);
    TrackJoints(1.0f);
    Curl({1, 1, 1, 1, 1});
    // Tracking is updated before the poser in both rounds. The other way round, the poser would
    // see the animator's state from the frame before.
    tracking.UpdateFrame(frames.At(1.0f));
    poser.UpdateFrame(frames.At(1.0f));
    EXPECT_EQ(Finger(1), 0.0f);
    EXPECT_EQ(animator->evaluationCount(), 0);

    frames.joints().IsValid = false;
    tracking.UpdateFrame(frames.At(2.0f));
    poser.UpdateFrame(frames.At(2.0f));
    // All curls are 1, so the average is clamped to 1, the floor vanishes and the finger reaches
    // its full value.
    EXPECT_NEAR(Finger(1), 1.0f, 1e-5f) << "tracking lost: the curls pose the hand";
    // Had the poser remembered the time 1.0 of the skipped frame, playback would have advanced by
    // 1 and not by 2.
    EXPECT_NEAR(animator->playbackTime(), 2.0, 1e-6) << "the time of the skipped frame was not kept";
}

class GraphTestTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The node types named in RaisedHand's JSON have to be registered before that graph is
        // loaded.
        GestureTest::RegisterTestTypes();
        Engine::Debug::SetRecording(true);
        // Recorded lines are global state, so they are cleared for the tests that count them.
        Engine::Debug::ClearRecordedLines();
    }
    void TearDown() override {
        // Switched off again so that later tests in the same process do not go on recording.
        Engine::Debug::SetRecording(false);
        EngineFixture::TearDown();
    }
    // Right hand above 1 m.
    BehaviorGraph* RaisedHand() {
        // The right hand's pose feeds the height node, whose result is input A of the comparison
        // with B fixed at 1; that comparison is the one condition in the stack. A height of 1.5 is
        // therefore detected and 0.5 is not. The cast gives null if the loader creates another
        // asset type.
        auto* asset = dynamic_cast<BehaviorGraphAsset*>(Engine::Graphs::GraphAsset::Load(nlohmann::json::parse(R"({
          "nodes": [
            {"type": "GestureTest.HandPose", "guid": "pose", "serializedVariables": [
              {"type": "Verrin.Gestures.SerializedHandVariable", "fieldName": "Hand", "value": "Right"}]},
            {"type": "GestureTest.Height", "guid": "height"},
            {"type": "GestureTest.GreaterThan", "guid": "above", "serializedVariables": [
              {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "B", "value": 1}]}],
          "edges": [
            {"outputNode": "pose", "outputPort": "Pose", "inputNode": "height", "inputPort": "Vector"},
            {"outputNode": "height", "outputPort": "Height", "inputNode": "above", "inputPort": "A"}],
          "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": ["above"]}]
        })"), "Raised", BehaviorGraphAsset::StoredTypeName));
        auto* graph = new BehaviorGraph("Raised");
        graph->SetGraphAsset(asset);
        return graph;
    }
    // Shared, so that the component under test can hold the same history that the test goes on
    // scripting.
    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
};

TEST_F(GraphTestTest, EachFrameEvaluatesTheGraphOnTheInjectedHistorysNewestFrame) {
    auto* component = Engine::SceneObject::Create("Graph Test")->AddComponent<GraphTest>();
    auto container = Engine::DI::DiContainer::Create();
    // The pointer is converted to the interface type, the one being bound, and still shares
    // ownership with the fixture's pointer.
    container->Bind<IUserHistory>().FromInstance(std::static_pointer_cast<IUserHistory>(history));
    // Injected before the first step, because an update without a history evaluates nothing.
    container->Inject(*component);
    component->SetBehaviorGraph(RaisedHand());

    history->SetHandHeight(Verrin::Common::Hand::Right, 1.5f);
    Engine::FrameLoop::Step(0.02f);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(component->isDetected());
    history->SetHandHeight(Verrin::Common::Hand::Right, 0.5f);
    Engine::FrameLoop::Step(0.02f);
    // The result follows the newest frame in both directions; an earlier detection does not stick.
    EXPECT_FALSE(component->isDetected());
}

TEST_F(GraphTestTest, ThePalmsAxesAreDrawnInWorldSpace) {
    auto* component = Engine::SceneObject::Create("Graph Test")->AddComponent<GraphTest>();
    component->SetUserHistory(history);
    history->frame.LocalRight.Position = Vector3(0.2f, 1.2f, 0.3f);
    history->frame.LocalRight.Rotation = Quaternion::Euler(0, 90, 0);
    // A pure shift, with no rotation and scale 1: the world origin is the palm's position plus (5,
    // 0, 0), and the axis directions stay as they are in the play space.
    history->frame.PlaySpace = Verrin::Common::PoseScale(Vector3(5, 0, 0), Quaternion::identity(), 1.0f);
    history->frame.Timestamp += 0.01f;
    component->EvaluateAndDraw();
    // The axes must be drawn even though there is no graph to evaluate.
    EXPECT_FALSE(component->isDetected()) << "no graph";

    // The expected palm comes from the same variable helper, so this test is about the change to
    // world space and the drawing, not about where the palm lies relative to the hand.
    const Verrin::Common::PoseData palm = HandPoseVariableExtensions::Palm(Verrin::Common::Hand::Right)->GetValue(history->frame);
    const Vector3 origin = Vector3(palm.Position) + Vector3(5, 0, 0);
    const auto& lines = Engine::Debug::recordedLines();
    // Fatal on failure, because the loop below indexes three lines.
    ASSERT_EQ(lines.size(), 3u);
    struct Axis {
        Vector3 direction;
        Engine::Color color;
    };
    // The order matters, since line i is compared with axis i: forward in blue, up in green, right
    // in red, each 0.2 long.
    const Axis axes[] = {{palm.Rotation * Vector3::forward(), {0, 0, 1, 1}},
                         {palm.Rotation * Vector3::up(), {0, 1, 0, 1}},
                         {palm.Rotation * Vector3::right(), {1, 0, 0, 1}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(lines[i].start, origin)) << i;
        EXPECT_TRUE(Near(lines[i].end, origin + axes[i].direction * 0.2f)) << i;
        EXPECT_TRUE(lines[i].color.ExactlyEquals(axes[i].color)) << i;
    }
}

// The graph is set and the history is not, so the missing history alone must keep the component
// from evaluating or drawing. The call has to return normally, not throw.
TEST_F(GraphTestTest, WithoutAHistoryAnUpdateDoesNothing) {
    auto* component = Engine::SceneObject::Create("Graph Test")->AddComponent<GraphTest>();
    component->SetBehaviorGraph(RaisedHand());
    component->EvaluateAndDraw();
    EXPECT_FALSE(component->isDetected());
    EXPECT_TRUE(Engine::Debug::recordedLines().empty());
}

} // namespace

} // namespace PreviewComponentTests
