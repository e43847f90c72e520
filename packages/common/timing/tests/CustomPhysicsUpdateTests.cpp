/*
 * Tests three listener lists that run inside the engine's frame loop, and the tree edits that
 * place callbacks in such a loop. The first part boots the game, adds listeners that leave marks,
 * steps frames of a chosen length and compares the marks in order. Frame length and fixed delta
 * together decide how many physics steps a frame has, and with that whether the fixed and the
 * non-fixed list run. The second part needs no frames: it edits a small hand-built tree and
 * compares its shape as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "TimingFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/common/timing/PlayerLoopExtensions.h"

namespace CustomPhysicsUpdateTests {

using namespace Engine;
using namespace TimingTest;
using Verrin::Common::CustomPhysicsUpdate;
using Verrin::Common::PlayerLoopExtensions;
using ::testing::ElementsAre;

namespace {

class CustomPhysicsUpdateTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        // Booting here lets each test add its listeners and step at once.
        Boot();
    }
};

void OnFixed() { Mark("fixed"); }
void OnUpdate() { Mark("update"); }
void OnNonFixed() { Mark("nonFixed"); }

// Marks the engine's own script callbacks, so that a test can see where the lists run relative to
// them.
struct Script : SceneComponent {
    void FixedUpdate() override { Mark("script.FixedUpdate"); }
    void Update() override { Mark("script.Update"); }
    void LateUpdate() override { Mark("script.LateUpdate"); }
};

// A run after the engine's state was released hears none of the last run's listeners.
TEST_F(CustomPhysicsUpdateTest, ReleasingTheEngineStateEmptiesTheLists) {
    CustomPhysicsUpdate::FixedUpdate() += Action::From(&OnFixed);
    CustomPhysicsUpdate::Update() += Action::From(&OnUpdate);
    CustomPhysicsUpdate::NonFixedUpdate() += Action::From(&OnNonFixed);
    // The lists are part of what the teardown releases, so the boot after it must start with empty
    // ones.
    EngineState::Teardown();
    Boot();
    EXPECT_EQ(CustomPhysicsUpdate::FixedUpdate().Count() + CustomPhysicsUpdate::Update().Count() +
                  CustomPhysicsUpdate::NonFixedUpdate().Count(),
              0u);
    Time::SetFixedDeltaTime(0.02f);
    // The two frames together would reach all three lists: 0.04 s holds two physics steps of 0.02
    // s and an update, and the frame of 0 s has no step, which makes the non-fixed list run.
    FrameLoop::Step(0.04f);
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ::testing::IsEmpty());
}

TEST_F(CustomPhysicsUpdateTest, ListsRunRightAfterTheScriptCallbacks) {
    SceneObject::Create("script")->AddComponent<Script>();
    CustomPhysicsUpdate::FixedUpdate() += Action::From(&OnFixed);
    CustomPhysicsUpdate::Update() += Action::From(&OnUpdate);
    CustomPhysicsUpdate::NonFixedUpdate() += Action::From(&OnNonFixed);
    Time::SetFixedDeltaTime(0.02f);

    // Two physics steps: the fixed list twice, the non-fixed list not (nothing gathered yet).
    FrameLoop::Step(0.04f);
    // Each physics step runs the script callback and then the fixed list, before the next step
    // begins. The update list comes between Update and LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("script.FixedUpdate", "fixed", "script.FixedUpdate", "fixed", "script.Update",
                                    "update", "script.LateUpdate"));
    // Gathered 0.04, 0.08 and 0.12 are not more than 0.125; 0.16, after the fourth frame, is.
    for (int i = 0; i < 3; ++i) {
        FrameLoop::Step(0.04f);
        EXPECT_THAT(Take(), ::testing::Not(::testing::Contains("nonFixed"))) << "frame " << i + 2;
    }
    // This is the fifth frame. The gathered time is compared before the frame adds its own, so the
    // 0.16 s reached after the fourth frame takes effect only here.
    FrameLoop::Step(0.04f);
    EXPECT_THAT(Take(), ::testing::Contains("nonFixed"));
    // A frame without a physics step runs it at once, and the gathered time stays at 0.
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("script.Update", "update", "nonFixed", "script.LateUpdate"));
    // Only 0 s had been gathered before this frame, so with a physics step in it the list has to
    // wait again.
    FrameLoop::Step(0.04f);
    EXPECT_THAT(Take(), ::testing::Not(::testing::Contains("nonFixed")));
}

int nonFixedRuns = 0;
void CountNonFixed() { ++nonFixedRuns; }

// Seven frames gather 7/60 = 0.117 s, not yet more than 0.125; eight gather 0.133 s, so the ninth
// runs the list. The running frame adds nothing to the gathered time, otherwise the next run would
// come in frame 17 instead of 18.
TEST_F(CustomPhysicsUpdateTest, WithAStepEveryFrameAtSixtyFramesASecondTheNonFixedListRunsEveryNinthFrame) {
    Time::SetFixedDeltaTime(0.01f); // one or two steps in every 1/60 s frame
    CustomPhysicsUpdate::NonFixedUpdate() += Action::From(&CountNonFixed);
    std::vector<int> ranIn;
    for (int frame = 1; frame <= 27; ++frame) {
        // The counter is a global that is not reset here, so a run is seen as a change from the
        // value before the frame.
        const int before = nonFixedRuns;
        FrameLoop::Step(1.0f / 60.0f);
        // Guards the premise of the test: a frame without a physics step would run the list at
        // once and spoil the rhythm.
        ASSERT_GE(FrameLoop::physicsStepsThisFrame(), 1);
        if (nonFixedRuns != before) ranIn.push_back(frame);
    }
    EXPECT_THAT(ranIn, ElementsAre(9, 18, 27));
}

void Fails() { throw std::runtime_error("listener failed"); }

TEST_F(CustomPhysicsUpdateTest, AThrowingListenerIsLoggedAndTheNextOneStillRuns) {
    struct Case {
        const char* name;
        // A pointer to the accessor, not a reference to the list, so the list is looked up when
        // the case runs.
        CustomPhysicsUpdate::Listeners& (*list)();
        float delta; // a frame in which that list runs
    };
    // With a fixed delta of 0.02, a frame of 0.03 s holds exactly one physics step, so the failing
    // listener throws once. The frames of 0 s have no step and run both the update and the
    // non-fixed list.
    const Case cases[] = {{"fixed", &CustomPhysicsUpdate::FixedUpdate, 0.03f},
                          {"update", &CustomPhysicsUpdate::Update, 0.0f},
                          {"nonFixed", &CustomPhysicsUpdate::NonFixedUpdate, 0.0f}};
    Time::SetFixedDeltaTime(0.02f);
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of exceptions to that case alone.
        LogCapture log;
        c.list() += Action::From(&Fails);
        c.list() += Action::From(&OnUpdate);
        FrameLoop::Step(c.delta);
        EXPECT_EQ(log.Count(LogType::Exception), 1u) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Exception, "listener failed")) << c.name;
        EXPECT_THAT(Take(), ElementsAre("update")) << c.name;
        // The update list also runs in the frame of the next case, so listeners left in it would
        // add marks and exceptions there.
        c.list() -= Action::From(&Fails);
        c.list() -= Action::From(&OnUpdate);
        EXPECT_EQ(c.list().Count(), 0u) << c.name;
    }
}

TEST_F(CustomPhysicsUpdateTest, DuplicatesRunEachAndRemovingTakesTheFirst) {
    auto& update = CustomPhysicsUpdate::Update();
    update += Action::From(&OnFixed);
    update += Action::From(&OnUpdate);
    update += Action::From(&OnFixed);
    // The list is fixed, update, fixed. Taking out the first match leaves update, fixed; taking
    // out the last would leave fixed, update.
    update -= Action::From(&OnFixed);
    update -= Action::From(&OnNonFixed); // absent: nothing
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("update", "fixed"));
}

void RemovesItself() {
    Mark("removes itself");
    CustomPhysicsUpdate::Update() -= Action::From(&RemovesItself);
}

TEST_F(CustomPhysicsUpdateTest, AListenerChangingTheListBeingRunStopsThatRun) {
    LogCapture log;
    CustomPhysicsUpdate::Update() += Action::From(&RemovesItself);
    CustomPhysicsUpdate::Update() += Action::From(&OnUpdate);
    CustomPhysicsUpdate::NonFixedUpdate() += Action::From(&OnNonFixed);
    // With no physics step in this frame the non-fixed list is due as well, which shows whether a
    // broken-off update list keeps it from running.
    FrameLoop::Step(0.0f);
    // The rest of the list misses the frame; the rest of the hook still runs.
    EXPECT_THAT(Take(), ElementsAre("removes itself", "nonFixed"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "Collection was modified"));
    // The removal itself took effect before the run was broken off, so the remaining listener now
    // runs undisturbed.
    FrameLoop::Step(0.0f);
    EXPECT_THAT(Take(), ElementsAre("update", "nonFixed"));
}

// Frame-loop tree edits ------------------------------------------------------------------------------

const FrameLoopMarker GroupA{"A"};
// A marker is identified by its address, which is what the tree records hold and the searches
// compare. The name is there for Shape alone.
const FrameLoopMarker GroupB{"B"};
const FrameLoopMarker LeafA1{"A1"};
const FrameLoopMarker LeafA2{"A2"};
const FrameLoopMarker LeafB1{"B1"};
const FrameLoopMarker Missing{"Missing"};

void X() {}
void Y() {}

// A record with a null type and a callback looks like an inserted one; with a type and no callback
// it looks like an engine group.
FrameLoopSystem Record(const FrameLoopMarker* type, std::vector<FrameLoopSystem> children = {}, Action callback = {}) {
    FrameLoopSystem s;
    s.type = type;
    s.subSystems = std::move(children);
    s.updateDelegate = std::move(callback);
    return s;
}

// root { A { A1, A2 }, B { B1 } }
FrameLoopSystem Tree() {
    return Record(nullptr, {Record(&GroupA, {Record(&LeafA1), Record(&LeafA2)}), Record(&GroupB, {Record(&LeafB1)})});
}

// The tree as text: a marker's name, "*" for an inserted record, children in braces.
std::string Shape(const FrameLoopSystem& s) {
    // A null type alone does not tell the top of the tree from an inserted record, so the callback
    // decides: with one it prints "*", without one "root".
    std::string out = s.type == nullptr ? (s.updateDelegate ? "*" : "root") : static_cast<const FrameLoopMarker*>(s.type)->name;
    if (s.subSystems.empty()) return out;
    out += "{";
    for (std::size_t i = 0; i < s.subSystems.size(); ++i) out += (i ? "," : "") + Shape(s.subSystems[i]);
    return out + "}";
}

TEST(PlayerLoopExtensionsTest, FindsTheParentAndIndexDepthFirst) {
    FrameLoopSystem root = Tree();
    // Starts at a value that no search here returns, so the checks prove that the index was
    // written.
    int32_t index = 7;
    FrameLoopSystem& parent = PlayerLoopExtensions::TryFindSubSystemArray(root, &LeafA2, index);
    EXPECT_EQ(index, 1);
    // Comparing addresses shows that the result is the record inside the tree and not a copy, so
    // an edit through it changes the tree.
    EXPECT_EQ(&parent, &root.subSystems[0]);
    // The marker of a group is found among the children of the root, so the root itself is the
    // parent.
    EXPECT_EQ(&PlayerLoopExtensions::TryFindSubSystemArray(root, &GroupB, index), &root);
    EXPECT_EQ(index, 1);
    FrameLoopSystem& none = PlayerLoopExtensions::TryFindSubSystemArray(root, &Missing, index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(none.type, nullptr);
    EXPECT_TRUE(none.subSystems.empty());
    EXPECT_TRUE(none.updateDelegate.IsNull());
}

TEST(PlayerLoopExtensionsTest, InsertsBeforeOrAfterAmongSiblingsAndLeavesTheTreeAloneWhenTheMarkerIsMissing) {
    FrameLoopSystem root = Tree();
    EXPECT_FALSE(PlayerLoopExtensions::TryInsertDelegateAfter(root, &Missing, Action::From(&X)));
    EXPECT_FALSE(PlayerLoopExtensions::TryInsertDelegateBefore(root, &Missing, Action::From(&X)));
    // Both failed inserts must leave the shape untouched.
    EXPECT_EQ(Shape(root), "root{A{A1,A2},B{B1}}");
    EXPECT_TRUE(PlayerLoopExtensions::TryInsertDelegateAfter(root, &LeafA1, Action::From(&X)));
    EXPECT_EQ(Shape(root), "root{A{A1,*,A2},B{B1}}");
    EXPECT_TRUE(PlayerLoopExtensions::TryInsertDelegateBefore(root, &LeafB1, Action::From(&Y)));
    EXPECT_EQ(Shape(root), "root{A{A1,*,A2},B{*,B1}}");
    // The new record goes after the whole group, as a sibling of B at the top level, not as the
    // last child inside it.
    EXPECT_TRUE(PlayerLoopExtensions::TryInsertDelegateAfter(root, &GroupB, Action::From(&Y)));
    EXPECT_EQ(Shape(root), "root{A{A1,*,A2},B{*,B1},*}");
    // The text shows every inserted record as "*", so this checks that the right callback sits in
    // the right place.
    EXPECT_TRUE(root.subSystems[0].subSystems[1].updateDelegate == Action::From(&X));
}

TEST(PlayerLoopExtensionsTest, RemoveSystemDelegateRemovesOnlyTheFirstMatchDepthFirst) {
    // X inside A (found first, depth first) and again after B at the top.
    FrameLoopSystem root = Tree();
    root.subSystems[0].subSystems.push_back(Record(nullptr, {}, Action::From(&X)));
    root.subSystems.push_back(Record(nullptr, {}, Action::From(&X)));
    EXPECT_EQ(Shape(root), "root{A{A1,A2,*},B{B1},*}");
    // The match inside A goes first although the other one is nearer to the root, because the
    // children of A are searched before the later siblings of A.
    EXPECT_TRUE(PlayerLoopExtensions::RemoveSystemDelegate(root, Action::From(&X)));
    EXPECT_EQ(Shape(root), "root{A{A1,A2},B{B1},*}");
    EXPECT_FALSE(PlayerLoopExtensions::RemoveSystemDelegate(root, Action::From(&Y)));
    EXPECT_TRUE(PlayerLoopExtensions::RemoveSystemDelegate(root, Action::From(&X)));
    EXPECT_EQ(Shape(root), "root{A{A1,A2},B{B1}}");
    // Both copies are gone by now, so a further removal finds nothing.
    EXPECT_FALSE(PlayerLoopExtensions::RemoveSystemDelegate(root, Action::From(&X)));
    // A null callback would match the group records, which carry none.
    EXPECT_THROW(PlayerLoopExtensions::RemoveSystemDelegate(root, Action()), ArgumentNullException);
    EXPECT_EQ(Shape(root), "root{A{A1,A2},B{B1}}");
}

} // namespace

} // namespace CustomPhysicsUpdateTests
