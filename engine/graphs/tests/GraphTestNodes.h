/*
 * Node and graph classes that the tests load by their registered names. DeclarePorts binds members
 * to named ports, so values that arrive over edges land in plain fields, Process computes from
 * those fields, and the results leave through output fields. RegisterTypes has to run before a
 * graph that names these classes is loaded; the nodes that pass shared objects have a registration
 * of their own. Counters such as begins and enabledCalls let a test see how often a hook ran.
 */
#pragma once
// Small node classes for the graph tests, registered once per process.
#include <cmath>
#include <map>
#include <string>

#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/ParameterNode.h"

namespace GraphTest {

using namespace Engine::Graphs;
using Engine::Vector3;

struct AddNode : Node {
    float A = 0, B = 0, Result = 0;
    // Shared by the AddNodes of the whole process, so a test compares it with a reading taken
    // earlier, not with a fixed number.
    static inline int afterLoadCalls = 0;
    static constexpr const char* MenuPath = "Math/Add";
    static constexpr const char* Title = "Add";
    static void DeclarePorts(PortTable& p) {
        // A and B are marked stored and so are saved and cloned; Result is not, and a clone starts
        // with it at 0.
        p.Input("A", &AddNode::A, {.stored = true}).Input("B", &AddNode::B, {.stored = true}).Output("Result", &AddNode::Result);
    }
    void Process() override { Result = A + B; }
    void OnAfterDeserialize() override { ++afterLoadCalls; }
};

struct ScaleNode : Node {
    Vector3 V;
    float S = 1;
    Vector3 Out;
    std::string label;
    static void DeclarePorts(PortTable& p) {
        p.Input("V", &ScaleNode::V, {.stored = true}).Input("S", &ScaleNode::S, {.stored = true}).Output("Out", &ScaleNode::Out);
        p.Field("label", &ScaleNode::label);
    }
    void Process() override { Out = V * S; }
};

struct ThrowNode : Node {
    float In = 0;
    static void DeclarePorts(PortTable& p) { p.Input("In", &ThrowNode::In); }
    void Process() override { throw Engine::InvalidOperationException("process failed"); }
};

// Sums a dynamic list of inputs whose identifiers come from its stored names.
struct SumNode : Node {
    std::vector<std::string> names;
    std::map<std::string, float> received;
    float Total = 0;
    int begins = 0;
    static void DeclarePorts(PortTable& p) {
        p.Field("names", &SumNode::names);
        p.Output("Total", &SumNode::Total);
    }
    // Adds one float port per name. The ports share the field name "Values" and differ by
    // identifier, which an edge selects with inputIdentifier: names p, q and r give three inputs
    // beside Total.
    void AddDynamicPorts(std::vector<PortInfo>& ports) override {
        for (const std::string& n : names) {
            PortInfo port;
            port.fieldName = "Values";
            port.identifier = n;
            port.displayName = n;
            port.ops = &ValueOpsOf<float>();
            ports.push_back(port);
        }
    }
    void BeginDynamicInput(std::string_view) override {
        ++begins;
        // Drops the values of the previous pass, so an input that is no longer connected does not
        // stay in the sum.
        received.clear();
    }
    void ReceiveDynamicInput(std::string_view, std::string_view id, const void* value, Engine::TypeId) override {
        // The cast relies on the float ops given to the port in AddDynamicPorts. A second value
        // for the same identifier replaces the first.
        received[std::string(id)] = *static_cast<const float*>(value);
    }
    void Process() override {
        Total = 0;
        for (auto& [k, v] : received) Total += v;
    }
};

// Reads a stored "extra" text of its own and refuses an empty one.
struct StrictNode : Node {
    std::string extra;
    void ReadExtra(const nlohmann::json& node) override {
        // A node without the key gets "set", so only a text stored as empty is refused.
        extra = node.value("extra", std::string("set"));
        if (extra.empty()) throw Engine::ArgumentException("the extra text is empty");
    }
};

struct ConditionsStack : StackNode {};

struct TestGraph : GraphAsset {
    int enabledCalls = 0;
    void OnEnabled() override { ++enabledCalls; }
};

inline void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltInTypes();
    // The second name is an older one that still finds this class; saving writes the first.
    NodeTypes::Register<AddNode>("Test.AddNode", {"Test.OldAddNode"});
    NodeTypes::Register<ScaleNode>("Test.ScaleNode");
    NodeTypes::Register<ThrowNode>("Test.ThrowNode");
    NodeTypes::Register<SumNode>("Test.SumNode");
    NodeTypes::Register<StrictNode>("Test.StrictNode");
    StackNodeTypes::Register<ConditionsStack>("Test.ConditionsStack");
    GraphTypes::Register<TestGraph>("Test.TestGraph");
}

} // namespace GraphTest

namespace GraphTest {

// Ports that carry shared objects (no JSON form), as graphs that build objects once do.
struct IThing {
    virtual ~IThing() = default;
    virtual float Value() const = 0;
};
struct Thing : IThing {
    float v;
    explicit Thing(float v) : v(v) {}
    float Value() const override { return v; }
};
// Has no JSON conversion, so ValueOpsOf leaves its read and write null.
struct Unstorable {
    int x = 0;
};

struct MakeThingNode : Node {
    float Seed = 0;
    // A different type from the shared_ptr<IThing> that UseThingNode takes, so an edge between
    // them needs a registered conversion.
    std::shared_ptr<Thing> Out;
    Unstorable Extra;
    static void DeclarePorts(PortTable& p) {
        p.Input("Seed", &MakeThingNode::Seed, {.stored = true}).Output("Out", &MakeThingNode::Out).Output("Extra", &MakeThingNode::Extra);
    }
    void Process() override { Out = std::make_shared<Thing>(Seed); }
};

struct UseThingNode : Node {
    std::shared_ptr<IThing> In;
    // -1 means that no object was received, or that Process has not run yet.
    float Seen = -1;
    static void DeclarePorts(PortTable& p) { p.Input("In", &UseThingNode::In); }
    void Process() override { Seen = In ? In->Value() : -1.0f; }
};

inline void RegisterObjectNodes() {
    static bool done = false;
    if (done) return;
    done = true;
    NodeTypes::Register<MakeThingNode>("Test.MakeThingNode");
    NodeTypes::Register<UseThingNode>("Test.UseThingNode");
}

} // namespace GraphTest
