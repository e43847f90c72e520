// One hand's gather gesture over a scripted frame: the graph with its hand, the 0.25 s cooldown during
// which the graph is not asked, the 0.25 s the gesture stays true after a match, and no graph at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/EngineFixture.h"
#include "game/magic/held/WildWeaveGesture.h"
#include "packages/gestures/testing/GestureTestSupport.h"

using Verrin::Common::Hand;
using WildWeave::WildWeaveGesture;

namespace {

class WildWeaveGestureTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        graph = GestureTest::HandAboveGraph(1.4f);
        history.frame.LocalLeft.Position = {-0.2f, 1.0f, 0.3f};
        history.frame.LocalRight.Position = {0.2f, 1.0f, 0.3f};
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(graph);
        EngineFixture::TearDown();
    }

    // The gesture's answers on frames at the given times, the right hand raised (true) or not.
    std::vector<bool> Run(WildWeaveGesture& gesture, const std::vector<std::pair<float, bool>>& frames) {
        std::vector<bool> out;
        for (const auto& [time, raised] : frames) {
            history.frame.Timestamp = time;
            history.frame.LocalRight.Position.y = raised ? 1.5f : 1.0f;
            out.push_back(gesture.Evaluate(history.frame));
        }
        return out;
    }

    Verrin::Gestures::BehaviorGraph* graph = nullptr;
    GestureTest::ScriptedUserHistory history;
};

TEST_F(WildWeaveGestureTest, AMatchHoldsAQuarterSecondAndTheGraphRestsAsLong) {
    const struct {
        const char* name;
        std::vector<std::pair<float, bool>> frames;
        std::vector<bool> expected;
    } cases[] = {
        {"stays true 0.25 s after the match", {{1.0f, true}, {1.1f, false}, {1.24f, false}, {1.26f, false}},
         {true, true, true, false}},
        // Had the graph been asked at 1.1, the match there would keep the gesture true at 1.3.
        {"no match is seen while the graph rests", {{1.0f, true}, {1.1f, true}, {1.3f, false}}, {true, true, false}},
        {"matches again once the rest is over", {{1.0f, true}, {1.3f, false}, {1.31f, true}}, {true, false, true}},
        {"never raised", {{1.0f, false}, {1.5f, false}}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WildWeaveGesture gesture(graph, Hand::Right);
        EXPECT_EQ(Run(gesture, c.frames), c.expected);
        gesture.Dispose();
    }
}

TEST_F(WildWeaveGestureTest, EachHandsGestureReadsItsOwnHand) {
    WildWeaveGesture left(graph, Hand::Left);
    EXPECT_EQ(Run(left, {{1.0f, true}}), std::vector<bool>{false}) << "the right hand raised";
    history.frame.LocalLeft.Position.y = 1.5f;
    history.frame.Timestamp = 2.0f;
    EXPECT_TRUE(left.Evaluate(history.frame));
    EXPECT_EQ(left.Hand(), Hand::Left);
}

TEST_F(WildWeaveGestureTest, WithoutAGraphItNeverHoldsAndItsMeasuresStillWork) {
    WildWeaveGesture gesture(nullptr, Hand::Right);
    EXPECT_EQ(gesture.behaviorGraphInstance(), nullptr);
    EXPECT_EQ(Run(gesture, {{1.0f, true}}), std::vector<bool>{false});
    // The palm lies 0.06 m ahead of the hand and faces down; the spawn point 0.1 m further along it.
    const Verrin::Common::Position spawn = gesture.SpawnPosition()->GetValue(history.frame);
    EXPECT_NEAR(spawn.x, 0.2f, 1e-4f);
    EXPECT_NEAR(spawn.y, 1.4f, 1e-4f);
    EXPECT_NEAR(spawn.z, 0.36f, 1e-4f);
}

TEST_F(WildWeaveGestureTest, DisposingDestroysTheGraphInstance) {
    WildWeaveGesture gesture(graph, Hand::Right);
    const Engine::Handle<Verrin::Gestures::BehaviorGraphAsset> clone(gesture.behaviorGraphInstance()->GraphAsset());
    ASSERT_NE(clone.Get(), nullptr);
    gesture.Dispose();
    Frames(1);
    EXPECT_EQ(clone.Get(), nullptr);
    EXPECT_EQ(Run(gesture, {{1.0f, true}}), std::vector<bool>{false});
}

} // namespace
