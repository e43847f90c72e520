// The well: the loose valve snapping on, the clang and haptic at the ends of the crank's travel, the
// rope stretching with the crank and breaking for good, the story's conditions and their reactions
// under the feature's reservation, and what the toss trigger counts as thrown in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/core/Resources.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/MemberReference.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/well/FieldTables.h"
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"
#include "game/courtyard/well/ValveAttaching.h"
#include "game/courtyard/well/WellEvents.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/courtyard/well/WellStory.h"
#include "game/courtyard/well/WellTossTrigger.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/HapticActionSO.h"

namespace WellTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using Verrin::Input::InputSource;
using namespace WildWeave;
using namespace WildWeave::Well;

namespace {

// Shared log of the reactions' calls. It sits at namespace scope so that Note needs no link to the
// fixture, and SetUp empties it so that no test sees the calls of the one before.
std::vector<std::string> heard;

// A reaction that notes its calls.
class Note final : public Reaction {
public:
    explicit Note(std::string name) : _name(std::move(name)) {}
    void Action() override { heard.push_back(_name + " runs"); }
    void Stop() override { heard.push_back(_name + " stops"); }

private:
    std::string _name;
};

// A condition of no test of its own.
class Free final : public Condition {
public:
    // Leaves the answer to the base's CanRun(), so it holds until a sub-condition fails or, when
    // it may execute once only, until it has executed.
    bool IsValid() override { return CanRun(); }
};

// Changes the given condition in place and hands the same pointer back, so a call can stand inside
// an initializer list.
std::shared_ptr<Condition> WithNote(std::shared_ptr<Condition> condition, const std::string& name) {
    condition->Reactions.push_back(std::make_shared<Note>(name));
    return condition;
}

// A well at the origin whose crank (range -1000..10, so only its top end is an edge, reached from its
// start) turns 1 degree a frame on the flat screen, the well man's feature type, and sounds noted by
// source. Rope and conditions are added by the tests.
class WellTest : public PhysicsTest::PhysicsFixture {
protected:
    // Both objects are built inactive, so their components wake with the fields already set. The
    // crank is switched on here, but the well stays off until Start(), which leaves each test time
    // to add a rope or conditions first.
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterCourtyardWellFieldTables();
        heard.clear();
        featureType = new FeatureType("Well Guy");
        Engine::Resources::Add(FeatureReservations::FolderName, featureType);
        FeatureReservations::Initialize();
        clip = Engine::AudioClip::Create("clang", 100, 1, 1000);
        sound = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        edgeHaptic = new Verrin::Input::HapticActionSO("edge");
        // Ten seconds outlast the frames that the edge test steps through, so a haptic that was
        // started there still counts as executing when it is checked.
        edgeHaptic->_duration = 10.0f;
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());

        SceneObject* handle = Node("Crank Handle", {0, 3, 0});
        handle->SetActive(false);
        auto* proxy = handle->AddComponent<Verrin::Entities::EntityBehavior>();
        crank = handle->AddComponent<PhysicalCrankGrabProcessor>();
        crank->_wellGuyEntityProxy = proxy;
        // At 0.02 s a frame, 50 degrees a second make 50 * 0.02 = 1 degree, so a number of frames
        // reads as a number of degrees in the tests.
        crank->_desktopAngleChangePerSecond = 50.0f;
        crank->SetDegreeRange({-1000.0f, 10.0f});
        handle->SetActive(true);
        crankEntity = proxy->Entity();

        wellObject = Node("Well");
        wellObject->SetActive(false);
        wellObject->AddComponent<Verrin::Entities::EntityBehavior>();
        well = wellObject->AddComponent<WellFunctionality>();
        well->_physicalCrankGrabProcessor = crank;
        well->_metalClangAudio = sound;
        well->_edgeHitAudio = sound;
        well->_edgeHitHaptic = edgeHaptic;
        well->_featureType = featureType;
        SceneObject* valve = Node("Fixed Valve", {0, 3, 0}, wellObject);
        well->_valve = &valve->transform();
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
        Engine::Object::DestroyImmediate(sound);
        Engine::Object::DestroyImmediate(clip);
        Engine::Object::DestroyImmediate(edgeHaptic);
        // The resources are emptied before the second Initialize, so the reservations are set up
        // again without this test's feature type.
        Engine::Resources::Reset();
        FeatureReservations::Initialize();
        PhysicsFixture::TearDown();
    }
    // Subscribing and unsubscribing both build their delegate here, so the two come from the same
    // owner and the same lambda.
    Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)> SpawnListener() {
        return Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
            this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) {
                // The well's entity is null until Start(), and a spawn without a source would then
                // compare equal to it. The null check keeps such spawns out of the count.
                if (!wellEntity.IsNull() && source == wellEntity) ++wellSounds;
            });
    }
    // Call it once the rope, conditions and ranges that must be there from the first frame are
    // set. The entity is read after activation, and the one step gives the well its first frame.
    void Start() {
        wellObject->SetActive(true);
        wellEntity = wellObject->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        Steps(1);
    }
    // The loose valve (a trigger with an entity) dropped onto the well's collider.
    void AttachValve() {
        // The valve starts 5 m off, well outside this 0.5 m box, and gets one frame there. Moving
        // it to the origin afterwards makes a true entry into the collider, which is what sets off
        // the snapping.
        wellObject->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        wellEntity.Add(WellEntityComponent{});
        SceneObject* loose = Sphere("Loose Valve", {5, 0, 0}, 0.1f);
        loose->GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        loose->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        loose->AddComponent<Verrin::Entities::EntityBehavior>();
        loose->AddComponent<ValveAttaching>();
        // Kept as a handle because attaching destroys the object: the handle can then be asked
        // whether it is null, where a plain pointer would dangle.
        looseValve = loose;
        Steps(1);
        loose->transform().SetPosition({0, 0, 0});
        Steps(2);
    }
    // One flat-screen run of the crank for `frames` frames (first down, then each run the other way).
    void Run(int frames) {
        // Adding the component is what turns the direction round, and the steps do the moving. An
        // add and remove with no step between therefore flips the direction and leaves the angle
        // alone.
        crankEntity.Add(IsInteractedComponent(Entity::Null));
        Steps(frames);
        crankEntity.Remove<IsInteractedComponent>();
    }

    FeatureType* featureType = nullptr;
    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* sound = nullptr;
    Verrin::Input::HapticActionSO* edgeHaptic = nullptr;
    PhysicalCrankGrabProcessor* crank = nullptr;
    Entity crankEntity;
    SceneObject* wellObject = nullptr;
    WellFunctionality* well = nullptr;
    Entity wellEntity;
    Engine::Handle<SceneObject> looseValve;
    int wellSounds = 0;
};

TEST_F(WellTest, TheLooseValveSnapsOnTheWellAndOnlyThenTheCrankGivesFeedback) {
    Start();
    EXPECT_FALSE(well->_valve.Get()->sceneObject().activeSelf()) << "the fixed valve is hidden at first";
    // 30 frames are 0.6 s with the crank resting on its edge, longer than the half-second window,
    // so the silence is due to the missing valve and not to the window.
    Steps(30);
    EXPECT_FALSE(well->CanRotate());
    EXPECT_EQ(wellSounds, 0) << "no edge clang without the valve";

    AttachValve();
    EXPECT_TRUE(well->CanRotate());
    EXPECT_TRUE(well->_valve.Get()->sceneObject().activeSelf());
    EXPECT_TRUE(looseValve.IsNull()) << "the loose valve's entity went with its object";
    // The valve's clang, and the edge's: the crank rests at its top end.
    EXPECT_EQ(wellSounds, 2);
}

TEST_F(WellTest, AnEdgeEntryWithinHalfASecondOfTheLastIsSilentButRestartsTheWindow) {
    Start();
    Steps(30);
    AttachValve();
    // The crank starts at 0, exactly 10 below its maximum: an edge.
    ASSERT_TRUE(well->EdgeReached());
    // The grab names this entity as the holder, and its InputSource value tells which hand the
    // haptic should play on.
    const Entity handEntity = Entity::CreateEmpty();
    handEntity.TryAddValue(InputSource::RightHand);
    crankEntity.Add(IsGrabbedComponent(handEntity));
    // Attaching has already made two sounds and may have started the haptic. Both are cleared so
    // that the checks below see only what the edge entries cause.
    wellSounds = 0;
    edgeHaptic->Stop(InputSource::RightHand);

    // Away (down the range) and back: first run lowers toward the top end, so turn it round first.
    Run(1);
    // Turns the crank `frames` degrees off the edge, then back until the edge is entered again.
    // The first call starts at 1, goes to -4 in 5 frames and needs about 4 more to be back at 0,
    // where the edge begins.
    const auto awayAndBack = [this](int frames) {
        Run(frames);
        EXPECT_FALSE(well->EdgeReached());
        crankEntity.Add(IsInteractedComponent(Entity::Null));
        int back = 0;
        // The cap of three times the way out ends the loop even when the crank never gets back to
        // its edge, so a broken crank can't hang the test.
        while (!well->EdgeReached() && back < 3 * frames) {
            Steps(1);
            ++back;
        }
        crankEntity.Remove<IsInteractedComponent>();
        return back;
    };
    awayAndBack(5);  // 0.2 s after the valve's edge hit: silent
    EXPECT_EQ(wellSounds, 0);
    EXPECT_FALSE(edgeHaptic->IsExecuting(InputSource::RightHand));
    awayAndBack(8);  // 0.3 s after that one, 0.5 s after the first: silent still, the window restarted
    EXPECT_EQ(wellSounds, 0);
    awayAndBack(20); // 0.8 s later: the clang and the haptic on the holding hand
    EXPECT_EQ(wellSounds, 1);
    EXPECT_TRUE(edgeHaptic->IsExecuting(InputSource::RightHand));
}

TEST_F(WellTest, TheRopeStretchesWithTheCrankAndABrokenJointEndsStretchAndStory) {
    // A hook, three segments and a bucket; the line draws the chain.
    SceneObject* hook = Node("Hook", {0, 5, 0});
    // Kinematic, so the hook carries the whole chain without falling.
    hook->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    Engine::RigidBody* above = hook->GetComponent<Engine::RigidBody>();
    std::vector<Engine::ConfigurableJoint*> parts;
    for (int i = 0; i < 3; ++i) {
        // Centres at 4.9, 4.7 and 4.5 with a length of 0.2 put the segments end to end: the first
        // one's top is at the hook's 5.0 and the last one's bottom at 4.4, where the bucket's top
        // (4.25 + 0.15) begins. The joints thus start without strain.
        SceneObject* segment = Box("Segment " + std::to_string(i), {0, 4.9f - 0.2f * static_cast<float>(i), 0}, {0.03f, 0.2f, 0.03f});
        auto* body = segment->AddComponent<Engine::RigidBody>();
        body->SetMass(0.2f);
        auto* joint = segment->AddComponent<Engine::ConfigurableJoint>();
        joint->SetXMotion(Engine::ConfigurableJointMotion::Locked);
        joint->SetYMotion(Engine::ConfigurableJointMotion::Locked);
        joint->SetZMotion(Engine::ConfigurableJointMotion::Locked);
        // The anchor is the segment's top end in its own space, half of 0.2 above the centre.
        // Being local, it moves out with the scale.
        joint->SetAnchor({0, 0.1f, 0});
        joint->SetConnectedBody(above);
        parts.push_back(joint);
        above = body;
    }
    SceneObject* bucket = Box("Bucket", {0, 4.25f, 0}, {0.3f, 0.3f, 0.3f});
    bucket->AddComponent<Engine::RigidBody>();
    auto* handle = bucket->AddComponent<Engine::FixedJoint>();
    handle->SetAnchor({0, 0.15f, 0});
    handle->SetConnectedBody(above);
    for (Engine::ConfigurableJoint* part : parts) {
        well->_ropeParts.emplace_back(part);
        well->_joints.emplace_back(part);
    }
    // The bucket's joint counts among the joints that can break but is no rope part, so it is
    // neither stretched nor drawn: four joints, three parts.
    well->_joints.emplace_back(handle);
    well->_ropeLineRenderer = wellObject->AddComponent<Engine::LineRenderer>();
    well->_ropeMaxScale = 3.0f;
    // With a range of 0 to 100 the position is also the percentage of the travel. At 50 the scale
    // should be 1 + 0.5 * (3 - 1) = 2.
    crank->SetDegreeRange({0.0f, 100.0f});
    well->_conditions.push_back(std::make_shared<RopeDistanceCondition>());
    auto* deep = static_cast<RopeDistanceCondition*>(well->_conditions.back().get());
    deep->_crankGrabProcessor = crank;
    // With a threshold of 5 this holds only between 85 and 95, so the first run, which ends near
    // 50, must leave it silent.
    deep->distanceToTrigger = 90.0f;
    deep->_threshold = 5.0f;
    deep->Reactions.push_back(std::make_shared<Note>("deep"));
    Start();
    EXPECT_EQ(well->_ropeLineRenderer.Get()->positionCount(), 3);

    Run(50);
    EXPECT_NEAR(crank->CurrentCirclePosition(), 50.0f, 2.0f);
    for (Engine::ConfigurableJoint* part : parts)
        EXPECT_NEAR(part->transform().localScale().y, 1.0f + crank->CurrentCirclePosition() / 100.0f * 2.0f, 0.05f);
    EXPECT_EQ(parts[0]->anchor(), Vector3(0, 0.1f, 0)) << "the anchor rides on the scale";
    // Two seconds for the chain to settle. At scale 2 each 0.2 m segment is 0.4 m long, which
    // lowers the bucket by about 0.6 m; the check asks for 0.4 m and so leaves room for swing and
    // joint give.
    Steps(100);
    EXPECT_LT(bucket->transform().position().y, 4.25f - 0.4f) << "the bucket went down with the rope";
    EXPECT_TRUE(heard.empty());

    // The middle joint breaks: the line draws the three left, and neither the rope nor the story moves on.
    Engine::Object::Destroy(parts[1]);
    Steps(2);
    EXPECT_TRUE(well->IsBroken());
    EXPECT_EQ(well->Joints().size(), 3u);
    // The line has one point for each rope part left, so two, while the joint count of three still
    // includes the bucket's.
    EXPECT_EQ(well->_ropeLineRenderer.Get()->positionCount(), 2);
    const float scale = parts[0]->transform().localScale().y;
    crankEntity.Add(IsInteractedComponent(Entity::Null)); // turned round: the next run lowers again
    crankEntity.Remove<IsInteractedComponent>();
    Run(45); // on to 95, where the deep condition would hold
    EXPECT_GT(crank->CurrentCirclePosition(), 85.0f);
    // Compared exactly and not within a tolerance: after the break the scale must not be written
    // at all, although the crank has moved 45 degrees on.
    EXPECT_EQ(parts[0]->transform().localScale().y, scale);
    EXPECT_TRUE(heard.empty());
}

TEST_F(WellTest, EachValidConditionStopsTheOneBeforeAndTheFeaturesReservationStopsTheLast) {
    // Both hold from the start, so a single frame is enough to run the first, stop it and run the
    // second.
    well->_conditions = {WithNote(std::make_shared<Free>(), "first"), WithNote(std::make_shared<Free>(), "second")};
    Start();
    EXPECT_EQ(heard, (std::vector<std::string>{"first runs", "first stops", "second runs"}));
    EXPECT_EQ(well->RunningCondition(), well->_conditions[1]);
    heard.clear();
    Steps(5);
    EXPECT_TRUE(heard.empty()) << "each ran once";

    std::shared_ptr<FeatureReservation> skullStory;
    ASSERT_TRUE(FeatureTypeExtensions::TryReserve(featureType, Entity::World, skullStory));
    // No step lies between the reservation and this check, so the stop has to arrive during
    // TryReserve itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"second stops"}));
    // While the feature is held no condition runs.
    heard.clear();
    auto repeating = WithNote(std::make_shared<Free>(), "third");
    // Without the once-only limit it stays valid after executing, so it can run again in the next
    // frame.
    repeating->_executeOnce = false;
    well->_conditions.push_back(repeating);
    Steps(3);
    EXPECT_TRUE(heard.empty());
    skullStory->Dispose();
    Steps(2);
    // The second condition was still the last to have run, so it gets another stop when the third
    // takes over. In the next frame the third is valid again and, by the same rule, is stopped
    // before it runs anew.
    EXPECT_EQ(heard, (std::vector<std::string>{"second stops", "third runs", "third stops", "third runs"}));
}

TEST_F(WellTest, ConditionKindsTestTheirBoundsSubConditionsAndMissingParts) {
    Start();
    // The crank held at 100 of 0..720 by a run of 100 frames.
    crank->SetDegreeRange({0.0f, 720.0f});
    Run(100);
    Steps(1);
    // The bounds below are built from the angle really reached, so a small error in the run can't
    // tip a case over its limit.
    const float at = crank->CurrentCirclePosition();
    ASSERT_NEAR(at, 100.0f, 0.01f);

    struct RopeCase {
        float trigger;
        bool valid;
    };
    // The default threshold is 30 and excludes its bound. With the crank at 100, triggers at 71
    // and 129 hold, while 70 and 130, exactly 30 away, do not.
    for (const RopeCase c : {RopeCase{at - 30.0f, false}, RopeCase{at - 29.0f, true}, RopeCase{at + 29.0f, true},
                             RopeCase{at + 30.0f, false}}) {
        RopeDistanceCondition rope;
        rope._crankGrabProcessor = crank;
        rope.distanceToTrigger = c.trigger;
        EXPECT_EQ(rope.IsValid(), c.valid) << "trigger at " << c.trigger;
    }

    SceneObject* point = Node("Point", {0, 0, 0});
    SceneObject* thing = Node("Thing", {3, 0, 0});
    // The default distance, unlike the rope's threshold, includes its bound: 3 m holds and 3.01 m
    // does not.
    DistanceCondition near;
    near._pointOfReference = &point->transform();
    near._objectToCompare = &thing->transform();
    EXPECT_TRUE(near.IsValid()) << "3 m is within 3 m";
    thing->transform().SetPosition({3.01f, 0, 0});
    EXPECT_FALSE(near.IsValid());
    near._objectToCompare = {};
    EXPECT_FALSE(near.IsValid()) << "nothing to compare";

    BoolCondition finished;
    // The member is looked up by name and read anew at each test, so the same condition turns
    // valid once the well's flag changes.
    finished._boolInput = Engine::MemberReference(*well, "WellGuyFinished");
    finished._boolValue = true;
    EXPECT_FALSE(finished.IsValid());
    well->SetWellGuyFinished(true);
    EXPECT_TRUE(finished.IsValid());

    // Sub-conditions must all hold, and an executed once-only condition is never valid again.
    Free parent;
    parent.SubConditions.push_back(std::make_shared<Free>());
    // A distance condition with neither transform set is never valid, which makes it a handy
    // failing sub-condition.
    auto failing = std::make_shared<DistanceCondition>();
    parent.SubConditions.push_back(failing);
    EXPECT_FALSE(parent.IsValid());
    parent.SubConditions.pop_back();
    EXPECT_TRUE(parent.IsValid());
    parent.Execute();
    EXPECT_FALSE(parent.IsValid());
}

TEST_F(WellTest, TheTossTriggerCountsWhatWasHeldUnderFourSecondsAgo) {
    SceneObject* shaft = Box("Shaft", {0, -10, 0}, {1, 1, 1});
    shaft->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    shaft->AddComponent<WellTossTrigger>();
    int thrown = 0;
    // The event is raised with neither target nor source, and only such events count. The lambda
    // holds `thrown` by reference, so the listener must be unsubscribed before the test returns.
    const auto listener = Engine::Delegate<void(ObjectThrownInWellEvent&, Entity, Entity)>::FromLambda(
        this, [&thrown](ObjectThrownInWellEvent&, Entity target, Entity source) {
            if (target.IsNull() && source.IsNull()) ++thrown;
        });
    Verrin::Entities::Events::EntityEvents::SubscribeTo<ObjectThrownInWellEvent>(listener);
    Steps(1);

    struct Case {
        const char* name;
        bool held;
        float releasedBefore; // seconds before it falls in; negative: still held
        bool counts;
    };
    int index = 0;
    for (const Case& c : {Case{"still held", true, -1.0f, true}, Case{"let go 3.9 s before", true, 3.9f, true},
                          Case{"let go 4 s before", true, 4.0f, false}, Case{"never held", false, 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* stone = Sphere(std::string("Stone ") + std::to_string(index), {10.0f + 2.0f * static_cast<float>(index++), -10, 0}, 0.1f);
        // Kinematic, so the stone stays where it is put during the wait of up to four seconds and
        // enters the shaft only when moved.
        stone->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        const Entity entity = stone->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        Steps(1);
        if (c.held) entity.Add(IsGrabbedComponent(Entity::Null));
        if (c.releasedBefore >= 0.0f) {
            entity.Remove<IsGrabbedComponent>();
            // Adding 0.5 rounds to the nearest frame, and the one taken off is made up by the
            // frame in which the stone enters. At 0.02 s a frame, 3.9 s give 195 - 1 = 194 steps
            // and 4 s give 199, so the latter falls in at exactly 4 s and no longer counts.
            Steps(static_cast<int>(c.releasedBefore / Engine::Time::fixedDeltaTime() + 0.5f) - 1);
        }
        // The count runs on through all cases, so each one looks at its own difference.
        const int before = thrown;
        stone->transform().SetPosition({0, -10, 0});
        Steps(2);
        EXPECT_EQ(thrown - before, c.counts ? 1 : 0);
        // Takes the stone out of the shaft before the next case, so that only one is ever inside.
        stone->transform().SetPosition({30, -10, 0});
        Steps(1);
    }
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<ObjectThrownInWellEvent>(listener);
}

} // namespace

} // namespace WellTests
