// Evaluating a 50-node graph instance, with heap allocations per evaluation.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/GraphInstance.h"

namespace GraphBenchmarks {

using namespace Engine::Graphs;
using Engine::Vector3;
using nlohmann::json;

namespace {

// One link of the scalar chain. In the graph built below, A arrives over an edge and B comes from
// the node's "fields" entry, so each add passes on its input plus its own constant.
struct AddNode : Node {
    float A = 0, B = 0, Result = 0;
    static void DeclarePorts(PortTable& p) {
        p.Input("A", &AddNode::A, {.stored = true}).Input("B", &AddNode::B, {.stored = true}).Output("Result", &AddNode::Result);
    }
    void Process() override { Result = A + B; }
};

// One link of the vector chain: V comes from the previous scale node and S from the add node with
// the same index.
struct ScaleNode : Node {
    Vector3 V;
    float S = 1;
    Vector3 Out;
    static void DeclarePorts(PortTable& p) {
        p.Input("V", &ScaleNode::V, {.stored = true}).Input("S", &ScaleNode::S, {.stored = true}).Output("Out", &ScaleNode::Out);
    }
    void Process() override { Out = V * S; }
};

void Register() {
    // Both benchmarks call this, and the library may run a benchmark function several times, so
    // the flag lets the types be registered once. It must run before GraphAsset::Load, because the
    // JSON refers to the node types by these names.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltInTypes();
    NodeTypes::Register<AddNode>("Bench.AddNode");
    NodeTypes::Register<ScaleNode>("Bench.ScaleNode");
}

// X -> 24 chained adds; each add's result scales one of 24 chained vector nodes -> "Size Vector".
json FiftyNodeGraph() {
    json g;
    g["parameters"] = json::array({
        {{"type", "Engine.Graphs.FloatParameter"}, {"guid", "x"}, {"name", "X"}, {"value", 1.0}},
        {{"type", "Engine.Graphs.Vector3Parameter"}, {"guid", "size"}, {"name", "Size Vector"}, {"value", {0, 0, 0}}},
    });
    json nodes = json::array();
    json edges = json::array();
    auto edge = [&](const std::string& from, const char* out, const std::string& to, const char* in) {
        edges.push_back({{"outputNode", from}, {"outputPort", out}, {"inputNode", to}, {"inputPort", in}});
    };
    nodes.push_back({{"type", "Engine.Graphs.ParameterNode"}, {"guid", "get"}, {"fields", {{"parameterGUID", "x"}, {"accessor", 0}}}});
    // Starting with "get" feeds the parameter into add0. The empty previousScale marks that scale0
    // has no predecessor.
    std::string previousAdd = "get", previousScale;
    for (int i = 0; i < 24; ++i) {
        const std::string add = "add" + std::to_string(i), scale = "scale" + std::to_string(i);
        // B grows with the index, so add i yields X + 0.01 * i * (i + 1) / 2; the last one, i =
        // 23, yields X + 2.76.
        nodes.push_back({{"type", "Bench.AddNode"}, {"guid", add}, {"fields", {{"B", 0.01 * i}}}});
        // V is written for each scale node, but only scale0 has no edge into V and so starts from
        // (1, 2, 3). With X = 0.001, scale0 gives (0.001, 0.002, 0.003), and scale1 multiplies
        // that by 0.011.
        nodes.push_back({{"type", "Bench.ScaleNode"}, {"guid", scale}, {"fields", {{"V", {1, 2, 3}}}}});
        // The parameter node names its port "output" and the add nodes "Result", hence the choice
        // for the first edge.
        edge(previousAdd, i == 0 ? "output" : "Result", add, "A");
        edge(add, "Result", scale, "S");
        if (!previousScale.empty()) edge(previousScale, "Out", scale, "V");
        previousAdd = add;
        previousScale = scale;
    }
    // With "get" and 24 pairs this makes 1 + 48 + 1 = 50 nodes.
    nodes.push_back({{"type", "Engine.Graphs.ParameterNode"}, {"guid", "set"}, {"fields", {{"parameterGUID", "size"}, {"accessor", 1}}}});
    edge(previousScale, "Out", "set", "input");
    g["nodes"] = nodes;
    g["edges"] = edges;
    return g;
}

void BM_GraphInstanceEvaluate50Nodes(benchmark::State& state) {
    Register();
    GraphAsset* asset = GraphAsset::Load(FiftyNodeGraph(), "Fifty");
    {
        // The inner block ends the instance's life before the asset it came from is destroyed.
        GraphInstance instance = asset->CreateInstance();
        instance.Evaluate(); // builds the pass
        float x = 0;
        state.counters["nodes"] = static_cast<double>(asset->nodes().size());
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            x += 0.001f;
            instance.SetProperty("X", x).Evaluate();
            benchmark::DoNotOptimize(instance.GetProperty<Vector3>("Size Vector"));
        }
    }
    Engine::Object::DestroyImmediate(asset);
}
BENCHMARK(BM_GraphInstanceEvaluate50Nodes);

void BM_GraphCreateInstance50Nodes(benchmark::State& state) {
    Register();
    GraphAsset* asset = GraphAsset::Load(FiftyNodeGraph(), "Fifty");
    for (auto _ : state) {
        // The instance lives for one iteration, so its destruction is timed along with its
        // creation, while loading the asset stays outside the loop.
        GraphInstance instance = asset->CreateInstance();
        benchmark::DoNotOptimize(instance.graph());
    }
    Engine::Object::DestroyImmediate(asset);
}
BENCHMARK(BM_GraphCreateInstance50Nodes);

} // namespace

} // namespace GraphBenchmarks
