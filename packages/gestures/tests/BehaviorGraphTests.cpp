#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace {

using namespace GestureTest;
using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::BehaviorGraphInstance;

TEST(BehaviorGraphTest, InstancesWatchTheirOwnHandAndShareTheParentsDisableState) {
    Engine::Graphs::GraphAsset* asset = HandAboveGraph(1.0f, /*extraOutsideStack=*/true);
    BehaviorGraph graph(asset);
    BehaviorGraphInstance left = graph.CreateInstance();
    BehaviorGraphInstance right = graph.CreateInstance();
    left.SetProperty(Hand::Left);
    right.SetProperty(Hand::Right);
    EXPECT_EQ(right.GetProperty<Hand>("Hand"), Hand::Right);

    ScriptedUserHistory history;
    history.SetHandHeight(Hand::Left, 1.5f);
    // The never-holding node outside the stack plays no part.
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(left, history));
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(right, history));
    EXPECT_TRUE(left.WasLastDetected());

    // A property set after the compile counts from the next evaluation.
    right.SetProperty(Hand::Left);
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(right, history));

    // Two additions of one key are undone by one removal; a second owner keeps it off.
    int spell = 0, other = 0;
    graph.AddWantToDisable(&spell);
    graph.AddWantToDisable(&spell);
    graph.AddWantToDisable(&other);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(left, history));
    EXPECT_TRUE(left.WasLastDetected()); // not evaluated while disabled
    graph.RemoveWantToDisable(&spell);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(left, history));
    graph.RemoveWantToDisable(&other);
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(left, history));
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(graph, history)); // the shared asset watches its own default

    left.DestroyImmediate();
    EXPECT_FALSE(left.IsValid());
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(left, history));
    right.DestroyImmediate();
    Engine::Object::DestroyImmediate(asset);
}

TEST(BehaviorGraphTest, AGraphWithoutConditionsHoldsAndAMissingAssetCannotBeInstanced) {
    Verrin::Gestures::RegisterGestureGraphTypes();
    auto* empty = new Engine::Graphs::GraphAsset();
    empty->Enable();
    BehaviorGraph graph(empty);
    ScriptedUserHistory history;
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(graph, history));
    graph.SetForceDisable(true);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(graph, history));
    Engine::Object::DestroyImmediate(empty);

    BehaviorGraph none;
    EXPECT_THROW(none.CreateInstance(), Engine::InvalidOperationException);
}

} // namespace
