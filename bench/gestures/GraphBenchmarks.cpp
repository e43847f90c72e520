// A gesture graph of 30 nodes (3 parameter reads and 1 parameter write, hand poses and heights through
// the pose-to-vector adaptor, delays, differences and 9 comparisons in its conditions stack, every one
// of them reached) over a full 900-frame history:
//  - GraphInstanceOnANewFrame: an instance for the right hand evaluated on a newly appended frame, as
//    its owner does once per frame; only the evaluation is timed, and allocs/op counts it alone;
//  - GraphCompile: the graph's compile (the processing pass over all 30 nodes, each building its
//    variable or condition), run again on the same asset.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/user/RecordedUser.h"
#include "bench/support/AllocationCounter.h"
#include "engine/graphs/ParameterNode.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/nodes/SerializedFloatVariable.h"
#include "packages/gestures/nodes/SerializedHandVariable.h"
#include "packages/gestures/parameters/FloatVariableParameter.h"
#include "packages/gestures/parameters/HandVariableParameter.h"
#include "packages/gestures/parameters/ThresholdVariableParameter.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace GraphBenchmarks {

namespace {

using namespace GestureTest;
using Engine::Graphs::ParameterAccessor;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphAsset;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::BehaviorGraphInstance;
using Verrin::Gestures::RuntimeUserHistory;
using Verrin::Gestures::SerializedFloatVariable;
using Verrin::Scene::User::UserInfo;
using Verrin::Scene::User::Testing::UserRig;


// The left hand at 1 m, the right one at 1.2 m.
struct Recorded : Bench::RecordedUser {
    // The frame number goes unused, so both hands stay where they are and every height minus its
    // own delayed value comes to 0. The thresholds in BuildGraph rest on this and on the gap of
    // 1.2 - 1.0 = 0.2 between the hands; moving a hand here can turn a comparison false there.
    Recorded()
        : RecordedUser([](UserRig& rig, int) {
              rig.left->transform().SetLocalPosition({-0.3f, 1.0f, 0.3f});
              rig.right->transform().SetLocalPosition({0.3f, 1.2f, 0.3f});
          }) {}
};

// The type Engine::Graphs::Node has the same short name and is written out in full in this file;
// Node<...> with a template argument is this function. The reference it gives is to the node held
// by the graph, so connections made through it change that graph.
template <class N>
N& Node(BehaviorGraphAsset& graph) {
    return graph.AddNode<N>();
}

// Tests a's port against a constant: b is typed into the node's own B port and only A is wired, so
// one call adds exactly one node. A limit that comes from a parameter needs its B connected by
// hand instead, as aboveLimit and roseEnough do.
GreaterThanNode& Above(BehaviorGraphAsset& graph, const Engine::Graphs::Node& a, const char* port, float b) {
    auto& compare = Node<GreaterThanNode>(graph);
    compare.TypeIn<SerializedFloatVariable>("B", b);
    graph.Connect(a, port, compare, "A");
    return compare;
}

// The order of the operands matters: a feeds A and b feeds B, the result being a - b. With the
// present height as a and a delayed one as b, a rising hand gives a positive number.
SubtractNode& Minus(BehaviorGraphAsset& graph, const Engine::Graphs::Node& a, const char* aPort,
                    const Engine::Graphs::Node& b, const char* bPort) {
    auto& subtract = Node<SubtractNode>(graph);
    graph.Connect(a, aPort, subtract, "A");
    graph.Connect(b, bPort, subtract, "B");
    return subtract;
}

// Reads the port named "Height", so the node passed as value must have an output of that name. The
// result of a subtraction, whose port is "Result", can't be delayed through this helper.
DelayNode& Delayed(BehaviorGraphAsset& graph, const Engine::Graphs::Node& value, float seconds) {
    auto& delay = Node<DelayNode>(graph);
    delay.TypeIn<SerializedFloatVariable>("Delay", seconds);
    graph.Connect(value, "Height", delay, "Value");
    return delay;
}

// With the hands as Recorded holds them and "Rise" at -1, every comparison holds, so all 9 are
// evaluated on every frame.
BehaviorGraph* BuildGraph() {
    RegisterTestTypes();
    auto* graph = new BehaviorGraphAsset();
    auto hand = std::make_shared<Verrin::Gestures::HandVariableParameter>(Hand::Left);
    // Names are given before the parameters are added below. "Rise" is also the key by which the
    // instance benchmark sets its own value.
    hand->name = "Hand";
    auto rise = std::make_shared<Verrin::Gestures::FloatVariableParameter>(0.2f);
    rise->name = "Rise";
    auto limit = std::make_shared<Verrin::Gestures::ThresholdVariableParameter>(Verrin::Gestures::Threshold{1.0f, 0.9f});
    limit->name = "Limit";
    auto risen = std::make_shared<Verrin::Gestures::FloatVariableParameter>();
    risen->name = "Risen";
    graph->AddParameter(hand);
    graph->AddParameter(rise);
    graph->AddParameter(limit);
    graph->AddParameter(risen);

    // The trailing numbers count the nodes as they are added, one for each helper call, and must
    // end at the 30 that the file's figures are given for.
    auto& getHand = AddParameterNode(*graph, *hand, ParameterAccessor::Get);           // 1
    auto& getRise = AddParameterNode(*graph, *rise, ParameterAccessor::Get);           // 2
    auto& getLimit = AddParameterNode(*graph, *limit, ParameterAccessor::Get);         // 3
    auto& pose = Node<HandPoseNode>(*graph);                                           // 4
    auto& height = Node<HeightNode>(*graph);                                           // 5
    graph->Connect(getHand, "output", pose, "Hand");
    graph->Connect(pose, "Pose", height, "Vector");
    auto& d1 = Delayed(*graph, height, 0.1f);                                          // 6
    auto& d2 = Delayed(*graph, height, 0.2f);                                          // 7
    auto& d3 = Delayed(*graph, height, 0.3f);                                          // 8
    auto& r1 = Minus(*graph, height, "Height", d1, "Delayed");                         // 9
    auto& r2 = Minus(*graph, height, "Height", d2, "Delayed");                         // 10
    auto& r3 = Minus(*graph, height, "Height", d3, "Delayed");                         // 11
    // The limit holds the values 1.0 and 0.9; the right hand's height of 1.2 is above both.
    auto& aboveLimit = Node<GreaterThanNode>(*graph);                                  // 12
    graph->Connect(height, "Height", aboveLimit, "A");
    graph->Connect(getLimit, "output", aboveLimit, "B");
    // r3 is 0 for a still hand, so the default "Rise" of 0.2 would make this false (0 > 0.2),
    // while the instance's -1 makes it true (0 > -1).
    auto& roseEnough = Node<GreaterThanNode>(*graph);                                  // 13
    graph->Connect(r3, "Result", roseEnough, "A");
    graph->Connect(getRise, "output", roseEnough, "B");
    auto& steady2 = Above(*graph, r2, "Result", -0.5f);                                // 14
    auto& steady1 = Above(*graph, r1, "Result", -0.5f);                                // 15
    // This hand is typed in as the left one and doesn't follow the "Hand" parameter. On the
    // parameter's default, also the left hand, both branches would read the same height.
    auto& other = Node<HandPoseNode>(*graph);                                          // 16
    other.TypeIn<Verrin::Gestures::SerializedHandVariable>("Hand", Hand::Left);
    auto& otherHeight = Node<HeightNode>(*graph);                                      // 17
    graph->Connect(other, "Pose", otherHeight, "Vector");
    // For the right hand this is 1.2 - 1.0 = 0.2, which passes the 0.1 below. Were "Hand" left at
    // its default, it would be 1.0 - 1.0 = 0 and the comparison would fail.
    auto& apart = Minus(*graph, height, "Height", otherHeight, "Height");              // 18
    auto& higher = Above(*graph, apart, "Result", 0.1f);                               // 19
    auto& otherEarlier = Delayed(*graph, otherHeight, 0.15f);                          // 20
    auto& otherRise = Minus(*graph, otherHeight, "Height", otherEarlier, "Delayed");   // 21
    auto& otherStill = Above(*graph, otherRise, "Result", -0.5f);                      // 22
    auto& justNow = Delayed(*graph, height, 0.05f);                                    // 23
    auto& jerk = Minus(*graph, height, "Height", justNow, "Delayed");                  // 24
    auto& smooth = Above(*graph, jerk, "Result", -0.5f);                               // 25
    // A difference of two differences, which makes the graph deeper: both inputs are 0 for a still
    // hand, and 0 > -1 holds.
    auto& bend = Minus(*graph, r1, "Result", r2, "Result");                            // 26
    auto& even = Above(*graph, bend, "Result", -1.0f);                                 // 27
    auto& late = Minus(*graph, r3, "Result", jerk, "Result");                          // 28
    auto& settled = Above(*graph, late, "Result", -5.0f);                              // 29
    // The 30th node is made inside the call. It writes r3 to "Risen" and takes no part in the
    // conditions.
    graph->Connect(r3, "Result", AddParameterNode(*graph, *risen, ParameterAccessor::Set), "input"); // 30
    graph->Enable();
    // The stack refers to its nodes by GUID, so a comparison added above counts as a condition
    // only once it is listed here too. roseEnough, the one that depends on "Rise", stands last.
    for (const Engine::Graphs::Node* c : std::initializer_list<const Engine::Graphs::Node*>{
             &aboveLimit, &higher, &steady1, &steady2, &otherStill, &smooth, &even, &settled, &roseEnough})
        graph->conditionsStack()->nodeGUIDs.push_back(c->GUID());

    // The caller gets a raw pointer and ends it with DestroyImmediate, as both benchmarks do.
    auto* asset = new BehaviorGraph("Bench");
    asset->SetGraphAsset(graph);
    return asset;
}

// Timed by hand around the evaluation only.
void BM_GraphInstanceOnANewFrame(benchmark::State& state) {
    Recorded recorded;
    BehaviorGraph* graph = BuildGraph();
    BehaviorGraphInstance instance = graph->CreateInstance();
    // Both values are set on the instance and are needed for all the comparisons to hold: the
    // right hand for the height gap of 0.2, and -1 for the rise of 0.
    instance.SetProperty(Hand::Right).SetProperty("Rise", -1.0f);
    // One evaluation before the timing keeps work done only the first time out of the figures.
    BehaviorGraphExtensions::Evaluate(instance, recorded.history);
    int64_t detected = 0;
    Bench::TimeOnNewFrames(state, recorded, [&] {
        detected += BehaviorGraphExtensions::Evaluate(instance, recorded.history) ? 1 : 0;
    });
    const double iterations = static_cast<double>(state.iterations());
    // Should read 1. Anything lower means that some comparison failed on some frames, and the time
    // then no longer stands for the whole conditions stack.
    state.counters["detected/op"] = benchmark::Counter(static_cast<double>(detected) / iterations);
    // The instance goes before the graph it was created from.
    instance.DestroyImmediate();
    Engine::Object::DestroyImmediate(graph);
}
// The library takes each iteration's time from what the benchmark reports itself, which leaves the
// appending of the frame out.
BENCHMARK(BM_GraphInstanceOnANewFrame)->UseManualTime();

// Needs no recorded user or instance: the graph is compiled with its parameters at their defaults,
// and no condition is evaluated in the loop.
void BM_GraphCompile(benchmark::State& state) {
    BehaviorGraph* graph = BuildGraph();
    // Belongs to the graph, so it is used only until the graph is destroyed at the end.
    BehaviorGraphAsset& asset = *graph->GraphAsset();
    {
        // The inner block closes the allocation count before the graph is destroyed, so the
        // teardown isn't counted.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) benchmark::DoNotOptimize(asset.BuildCondition());
    }
    Engine::Object::DestroyImmediate(graph);
}
BENCHMARK(BM_GraphCompile);

} // namespace

} // namespace GraphBenchmarks
