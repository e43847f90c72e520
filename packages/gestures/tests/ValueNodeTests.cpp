// The gesture-graph nodes that compute with values, make them and take them apart, on graphs loaded
// from their stored form: each input is an exposed parameter read by a parameter node (or a value
// typed into the node), the graph is compiled once, and each case sets the parameters and reads the
// node's outputs on a new frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/GraphLoadException.h"
#include "engine/math/Plane.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/gestures/nodes/MathNode.h"
#include "packages/gestures/nodes/MiscNode.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/nodes/ValueNodes.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace {

using nlohmann::json;
using Engine::Plane;
using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Direction;
using Verrin::Common::PoseData;
using Verrin::Common::Position;
using Verrin::Common::RayData;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphAsset;
using Verrin::Gestures::BehaviorGraphInstance;
using Verrin::Gestures::HandGestureSO;
using Verrin::Gestures::UserFrame;
using Verrin::Gestures::VariablePtr;
using Verrin::Input::FingerCurls;

using EngineTesting::kNaN;
// The expected quotient of 4 / 0, and an input in its own right for the absolute and negate nodes.
constexpr float Inf = std::numeric_limits<float>::infinity();

// The finger curls a test hands to the graph, standing in for a tracked hand.
struct CurlsNode final : Verrin::Gestures::UserDataNode {
    // One static value shared by all nodes of this class. The graph is cloned for each instance,
    // so a test could not easily reach a member of the node that really runs; a static reaches
    // them all.
    static inline FingerCurls curls{};
    VariablePtr<FingerCurls> Curls;
    static void DeclarePorts(Engine::Graphs::PortTable& p) { p.Output("Curls", &CurlsNode::Curls); }
    // The variable's function returns a reference to the static curls and not a copy, which is why
    // nodes that refer into them can see a change in the middle of a frame.
    void Process() override {
        Curls = Verrin::Gestures::Variable::Create([](const UserFrame&) -> const FingerCurls& { return curls; });
    }
};

// Runs in the setup of each test, while the node type table outlives the tests of one process. The
// lookup keeps CurlsNode from being registered a second time under its name.
void RegisterTypes() {
    GestureTest::RegisterTestTypes();
    if (Engine::Graphs::NodeTypes::Get<CurlsNode>() == nullptr)
        Engine::Graphs::NodeTypes::Register<CurlsNode>("ValueNodeTest.Curls");
}

// A gesture graph in its stored form. Parameter(name, kind) adds an exposed parameter of that kind
// ("Float", "Vector", "Position", "Direction", "Pose"; the spatial ones in local space) and the node
// "get <name>" that reads it.
class StoredGraph {
public:
    // The name doubles as the parameter's GUID, and its reading node is called "get " plus the
    // name. Names therefore have to be unique within a graph, and no other node may take such a
    // GUID. For example, Parameter("A", "Float") stores a FloatVariableParameter "A" and a node
    // "get A".
    StoredGraph& Parameter(const std::string& name, const std::string& kind) {
        json parameter = {{"type", "Verrin.Gestures." + kind + "VariableParameter"}, {"guid", name}, {"name", name}};
        // The space setting is stored for these three kinds. Float and Pose parameters are stored
        // without settings.
        if (kind == "Vector" || kind == "Position" || kind == "Direction") parameter["settings"] = {{"space", "Local"}};
        _stored["parameters"].push_back(parameter);
        _stored["nodes"].push_back({{"type", "Verrin.Gestures.VariableParameterNode"},
                                    {"guid", "get " + name},
                                    {"fields", {{"parameterGUID", name}, {"accessor", 0}}}});
        return *this;
    }
    // A node of the class "Verrin.Gestures.<className>" (or any stored name with a dot).
    StoredGraph& Node(const std::string& guid, const std::string& className, json fields = json::object()) {
        // A dot marks a full stored name, such as the test's own "ValueNodeTest.Curls", which is
        // kept as it stands. "AddFloatVariableNode" has none and becomes
        // "Verrin.Gestures.AddFloatVariableNode".
        const std::string type = className.find('.') == std::string::npos ? "Verrin.Gestures." + className : className;
        _stored["nodes"].push_back({{"type", type}, {"guid", guid}, {"fields", std::move(fields)}});
        return *this;
    }
    // A float typed into an input of a node added before.
    StoredGraph& TypeIn(const std::string& guid, const std::string& field, float value) {
        // The node has to be in the list already; a GUID that is not found leaves the graph
        // unchanged without an error. The first value typed into a node creates its
        // "serializedVariables" list, since the JSON library turns a missing entry into an array
        // on push_back.
        for (json& node : _stored["nodes"])
            if (node["guid"] == guid)
                node["serializedVariables"].push_back(
                    {{"type", "Verrin.Gestures.SerializedFloatVariable"}, {"fieldName", field}, {"value", value}});
        return *this;
    }
    // Nothing is looked up here. A wrong node or port name is stored like a right one and can show
    // no earlier than at the load.
    StoredGraph& Edge(const std::string& from, const std::string& output, const std::string& to, const std::string& input) {
        _stored["edges"].push_back({{"outputNode", from}, {"outputPort", output}, {"inputNode", to}, {"inputPort", input}});
        return *this;
    }
    // The parameter's value into a node's input.
    StoredGraph& Feed(const std::string& parameter, const std::string& to, const std::string& input) {
        return Edge("get " + parameter, "output", to, input);
    }
    const json& stored() const { return _stored; }

private:
    // The three lists are made as arrays from the start, so a graph without parameters or edges
    // still stores empty arrays and not missing or null entries.
    json _stored = {{"parameters", json::array()}, {"nodes", json::array()}, {"edges", json::array()}};
};

// A stored graph loaded as a data asset's graph, and an instance of it.
struct LoadedGraph {
    // Owned by this struct and destroyed in its destructor. It stays null until a load has got
    // past the stored graph, which lets a failed Load be followed by another one on the same
    // object.
    BehaviorGraph* owner = nullptr;
    BehaviorGraphInstance instance;

    // Meant for one successful call per object, since a second would replace the owner without
    // destroying the first. The graph asset has to be set before CreateInstance, because the
    // instance is made from it.
    void Load(const json& stored) {
        // If this load throws, neither owner nor instance has been touched yet. The test with the
        // missing shape relies on that when it loads the same object again.
        auto* asset = dynamic_cast<BehaviorGraphAsset*>(
            Engine::Graphs::GraphAsset::Load(stored, "Nodes", BehaviorGraphAsset::StoredTypeName));
        if (asset == nullptr) throw std::runtime_error("not a gesture graph");
        owner = new BehaviorGraph("Nodes");
        owner->SetGraphAsset(asset);
        instance = owner->CreateInstance();
    }
    // The instance is let go before the graph it was created from is destroyed. The members would
    // otherwise be cleaned up after this body, when the owner is already gone.
    ~LoadedGraph() {
        instance = BehaviorGraphInstance();
        if (owner != nullptr) Engine::Object::DestroyImmediate(owner);
    }

    // What an output (or input) port of the instance's node holds.
    template <class T>
    VariablePtr<T> Port(const std::string& guid, const std::string& field) const {
        // Looks in the instance's own clone of the graph, the one that is compiled and evaluated.
        // The owner's node with the same GUID is a different object.
        Engine::Graphs::Node* node = instance.GraphAsset()->FindNode(guid);
        if (node == nullptr) throw std::runtime_error("no node " + guid);
        const Engine::Graphs::PortInfo* port = node->FindPort(field);
        if (port == nullptr) throw std::runtime_error("no port " + field + " on " + guid);
        // The port gives its variable as an untyped address, so the exact type has to be checked
        // before the cast below. Asking for a float on a Vector3 port gives a clear error here.
        if (port->type() != Engine::TypeId::Of<VariablePtr<T>>()) throw std::runtime_error("port " + field + " has another type");
        return *static_cast<VariablePtr<T>*>(port->address);
    }
};

// Two NaNs count as the same, which == would deny. The plain equality is needed for infinities,
// since Inf - Inf is NaN and would fail the tolerance.
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b || std::fabs(a - b) < 1e-5f; }
// The tolerance applies to each component on its own. A NaN in any of them makes its comparison
// false, so the vectors count as different.
bool ValueNear(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance && std::fabs(a.z - b.z) < tolerance;
}
// A quaternion and its negative stand for the same rotation, hence the absolute value. For unit
// quaternions the limit lets through a difference of about half a degree: the half angle with
// cosine 0.99999 is about 0.0045 radians.
bool ValueNear(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f; }
std::string Show(Vector3 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")"; }

class ValueNodes : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }

    // Loads the graph and compiles its instance on a first frame.
    void Compile(const StoredGraph& stored) {
        // Loading comes first, then one evaluation on a new frame. The ASSERT leaves just this
        // helper when it fails; the test that called it goes on and reports its own failures.
        graph.Load(stored.stored());
        ASSERT_TRUE(graph.instance.Evaluate(Next())) << "a graph without conditions is detected";
    }
    template <class V>
    void Set(const std::string& parameter, V value) {
        // Sets the value on the instance, not on the stored graph. V has to suit the parameter's
        // kind, and since outputs are cached for a frame, a Next() belongs between Set and Read.
        graph.instance.SetProperty(parameter, value);
    }
    // A new moment: every cached output computes again.
    const UserFrame& Next() {
        // Moving the timestamp is all that makes a frame new here. The same frame object is handed
        // out each time, so a reference kept from an earlier call shows the later time as well.
        history.frame.Timestamp += 0.01f;
        return history.frame;
    }
    template <class T>
    T Read(const std::string& guid, const std::string& output) {
        // Reads on the current frame without moving it on, so several reads after one Next() see
        // the same moment. T has to be the port's exact type, or Port throws.
        return graph.Port<T>(guid, output)->GetValue(history.frame);
    }

    LoadedGraph graph;
    GestureTest::ScriptedUserHistory history;
};

// ---- registration ----

// Each node class as editors list it: menu path, title, colour, and its ports as "inputs > outputs",
// each port by field name, with ":label" where the label differs.
TEST(ValueNodeTypes, EveryNodeIsRegisteredWithItsMenuPathTitleColourAndPorts) {
    RegisterTypes();
    // Picks the colour that is expected: that of MathNode or that of MiscNode. It need not match
    // the menu path: the nodes under "Direction/" are of the Math kind, those under "Unpack/" of
    // the Misc kind.
    enum Kind { Math, Misc };
    struct Row {
        const char* className;
        const char* menuPath;
        const char* title;
        Kind kind;
        const char* ports;
    };
    // The ports stand in the order of their declaration, and the comparison keeps to that order.
    // In "Vector:Vector3 > Magnitude" the input's field is Vector and its label Vector3. Edges and
    // typed values are stored by field name, so a renamed field would break stored graphs while a
    // changed label would not.
    const Row rows[] = {
        {"AbsoluteVariableNode", "Math/Absolute", "Absolute", Math, "Value > Absolute"},
        {"AddFloatVariableNode", "Math/Add (Float)", "Add", Math, "A B > Sum"},
        {"AddVector3VariableNode", "Math/Add (Vector3)", "Add", Math, "A B > Sum"},
        {"SubtractFloatVariableNode", "Math/Subtract (Float)", "Subtract", Math, "A B > Out"},
        {"SubtractVector3VariableNode", "Math/Subtract (Vector3)", "Subtract", Math, "A B > Out"},
        {"MultiplyFloatVariableNode", "Math/Multiply (Float)", "Multiply", Math, "A B > Out"},
        {"MultiplyVectorFloatVariableNode", "Math/Multiply (Vector3)", "Multiply", Math, "Vector Multiplier > Out"},
        {"DivideVariableNode", "Math/Divide (Float)", "Divide", Math, "A B > Out"},
        {"DifferenceVariableNode", "Math/Difference", "Difference", Math, "A B > Difference"},
        {"NegateVariableNode", "Math/Negate", "Negate", Math, "Value > Negative"},
        {"MaxFloatVariableNode", "Math/Max (Float)", "Max", Math, "A B > Max"},
        {"MinFloatVariableNode", "Math/Min (Float)", "Min", Math, "A B > Min"},
        {"LerpFloatVariableNode", "Math/Lerp (Float)", "Lerp", Math, "A B T > Out"},
        {"LerpVector3VariableNode", "Math/Lerp (Vector3)", "Lerp", Math, "A B T > Out"},
        {"InverseLerpFloatVariableNode", "Math/Inverse Lerp (Float)", "Inverse Lerp", Math, "T A B > Out"},
        {"VectorMagnitudeNode", "Math/Magnitude (Vector3)", "Magnitude", Math, "Vector:Vector3 > Magnitude"},
        {"Vector3NormalizeVariableNode", "Math/Normalize (Vector3)", "Normalize", Math, "Vector3 > Normalized"},
        {"DistanceBetweenVariableNode", "Math/Distance", "Distance", Math, "A B > Distance"},
        {"HeightDifferenceVariableNode", "Math/Height Difference", "Height Difference", Math, "A B > Difference"},
        {"DirectionBetweenVariableNode", "Math/Direction Between", "Direction Between", Math, "From To > Direction"},
        {"AngleBetweenVariableNode", "Math/Angle", "Angle Between", Math, "A B > Angle"},
        {"SignedAngleBetweenVariableNode", "Math/Signed Angle Between", "Signed Angle Between", Math, "From To Axis > Angle"},
        {"DotProductVariableNode", "Math/Dot", "Dot", Math, "A B > Product"},
        {"CrossProductVariableNode", "Math/Cross", "Cross", Math, "A B > Product"},
        {"InvertDirectionVariableNode", "Math/Invert (Direction)", "Invert", Math, "Direction > Inverted"},
        {"ProjectOnPlaneVariableNode", "Math/Project On Plane", "Project On Plane", Math, "Vector PlaneNormal:Plane Normal > Projected"},
        {"ClosestPointOnLineVariableNode", "Math/Closest Point On Line", "Closest Point On Line", Math, "Point Start End > Closest"},
        {"ClosestPointOnPlaneVariableNode", "Math/Closest Point On Plane", "Closest Point On Plane", Math, "Point Plane > Closest"},
        {"PlaneDistanceVariableNode", "Math/Plane Distance", "Plane Distance", Math, "Plane Position > Distance"},
        {"PlaneReflectVariableNode", "Math/Plane Reflect", "Plane Reflect", Math, "Plane Vector > Reflected"},
        {"PoseCircularMotionVariableNode", "Math/Pose Circular Motion", "Pose Circular Motion", Math, "Pose > CircleRay:Circle Ray"},
        {"PositionRelativeToRayVariableNode", "Math/Position Relative to Ray", "Position Relative to Ray", Math, "Ray Point Up > Relative"},
        {"RayAngleVariableNode", "Math/Ray Look At Angle", "Ray Look At Angle", Math, "Ray Position > Angle"},
        {"RaysFacingAngleVariableNode", "Math/Rays Facing Angle", "Rays Facing Angle", Math, "A B > Angle"},
        {"RayRayDistanceVariableNode", "Math/Ray Ray Distance", "Ray Ray Distance", Math, "A B > Distance"},
        {"ForwardDirectionVariableNode", "Direction/Forward", "Forward", Math, "Rotation > DirectionOutput:Direction"},
        {"BackDirectionVariableNode", "Direction/Back", "Back", Math, "Rotation > DirectionOutput:Direction"},
        {"UpDirectionVariableNode", "Direction/Up", "Up", Math, "Rotation > DirectionOutput:Direction"},
        {"DownDirectionVariableNode", "Direction/Down", "Down", Math, "Rotation > DirectionOutput:Direction"},
        {"RightDirectionVariableNode", "Direction/Right", "Right", Math, "Rotation > DirectionOutput:Direction"},
        {"LeftDirectionVariableNode", "Direction/Left", "Left", Math, "Rotation > DirectionOutput:Direction"},
        {"PlaneVariableNode", "Misc/Plane", "Plane", Misc, "Position Normal > Plane"},
        {"PoseVariableNode", "Misc/Pose", "Pose", Misc, "Position Rotation > Pose"},
        {"RayVariableNode", "Misc/Ray", "Ray", Misc, "Position Direction > Ray"},
        {"HandGestureResemblanceVariableNode", "Misc/Hand Gesture Resemblance", "Hand Gesture Resemblance", Misc,
         "FingerCurls:Finger Curls > Resemblance"},
        {"IsDetectedVariableNode", "Misc/Is Detected", "Is Detected", Misc, "> IsDetected:Is Detected"},
        {"PoseDataSplitNode", "Unpack/Unpack Pose", "Unpack", Misc, "Pose > Position Rotation Velocity AngularVelocity:Angular Velocity"},
        {"UnpackRayVariableNode", "Unpack/Unpack Ray", "Unpack", Misc, "Ray > Origin Direction"},
        {"UnpackFingerCurlsVariableNode", "Unpack/Unpack Finger Curls", "Unpack", Misc,
         "FingerCurls:Finger Curls > Thumb Index Middle Ring Little"},
        {"Vector3SplitNode", "Unpack/Vector3", "Unpack", Misc, "Vector > X Y Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        const std::string storedName = std::string("Verrin.Gestures.") + row.className;
        const Engine::Graphs::NodeTypeInfo* info = Engine::Graphs::NodeTypes::Find(storedName);
        // Ends the test at the first class that is not registered, since info is read right after.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->menuPath, row.menuPath);
        EXPECT_EQ(info->title, row.title);
        std::string inputs, outputs;
        // One pass sorts the ports into the two lists by direction and keeps the declared order
        // within each. A label is added just when it is set: "PlaneNormal:Plane Normal", but plain
        // "Vector".
        for (const Engine::Graphs::PortDeclaration& port : info->ports.ports()) {
            std::string& list = port.direction == Engine::Graphs::PortDirection::Input ? inputs : outputs;
            if (!list.empty()) list += " ";
            list += port.fieldName;
            if (!port.options.displayName.empty()) list += ":" + port.options.displayName;
        }
        // The space before the arrow belongs to the inputs. A node without any, such as the Is
        // Detected one, therefore begins with "> ".
        EXPECT_EQ((inputs.empty() ? "" : inputs + " ") + "> " + outputs, row.ports);
        std::unique_ptr<Engine::Graphs::Node> node = Engine::Graphs::NodeTypes::Create(storedName);
        // The colour is asked of a node made from the table and not of the registration entry, so
        // this also shows that each listed class can be created by its stored name.
        EXPECT_EQ(node->color(), row.kind == Math ? Verrin::Gestures::MathNode::NodeColor : Verrin::Gestures::MiscNode::NodeColor);
        EXPECT_TRUE(node->isRenamable());
    }
}

// ---- arithmetic ----

TEST_F(ValueNodes, FloatArithmeticOfTwoInputs) {
    StoredGraph stored;
    stored.Parameter("A", "Float").Parameter("B", "Float");
    // Each class name serves as the node's GUID too, which works because each class appears once.
    // All seven nodes hang on the same two parameters, so one Set of A and B serves them all.
    for (const char* node : {"AddFloatVariableNode", "SubtractFloatVariableNode", "MultiplyFloatVariableNode",
                             "DivideVariableNode", "DifferenceVariableNode", "MaxFloatVariableNode", "MinFloatVariableNode"})
        stored.Node(node, node).Feed("A", node, "A").Feed("B", node, "B");
    Compile(stored);

    struct Case {
        float a, b, sum, minus, product, quotient, difference, max, min;
    };
    // Difference is the distance between the inputs, without a sign: for -3 and 1.5 subtracting
    // gives -4.5 and the difference 4.5. Dividing 4 by 0 gives infinity and no error. A comparison
    // with NaN is false, and max and min then fall to B: NaN and 1 give 1, while 1 and NaN give
    // NaN.
    const Case cases[] = {
        {2, 5, 7, -3, 10, 0.4f, 3, 5, 2},
        {-3, 1.5f, -1.5f, -4.5f, -4.5f, -2, 4.5f, 1.5f, -3},
        {4, 0, 4, 4, 0, Inf, 4, 4, 0},
        {-1, -1, -2, 0, 1, 1, 0, -1, -1},
        // Max and min give B whenever either is not a number.
        {kNaN, 1, kNaN, kNaN, kNaN, kNaN, kNaN, 1, 1},
        {1, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        Set("A", c.a);
        Set("B", c.b);
        Next();
        // Compared through Same, because an ordinary float comparison would reject the NaN rows
        // even where the node is right.
        EXPECT_PRED2(Same, Read<float>("AddFloatVariableNode", "Sum"), c.sum);
        EXPECT_PRED2(Same, Read<float>("SubtractFloatVariableNode", "Out"), c.minus);
        EXPECT_PRED2(Same, Read<float>("MultiplyFloatVariableNode", "Out"), c.product);
        EXPECT_PRED2(Same, Read<float>("DivideVariableNode", "Out"), c.quotient);
        EXPECT_PRED2(Same, Read<float>("DifferenceVariableNode", "Difference"), c.difference);
        EXPECT_PRED2(Same, Read<float>("MaxFloatVariableNode", "Max"), c.max);
        EXPECT_PRED2(Same, Read<float>("MinFloatVariableNode", "Min"), c.min);
    }
}

TEST_F(ValueNodes, AbsoluteAndNegate) {
    Compile(StoredGraph()
                .Parameter("Value", "Float")
                .Node("abs", "AbsoluteVariableNode")
                .Node("neg", "NegateVariableNode")
                .Feed("Value", "abs", "Value")
                .Feed("Value", "neg", "Value"));
    struct Case {
        float value, absolute, negative;
    };
    // Exact comparison is enough, as both operations just change a sign. Negating 0 may give -0,
    // which compares equal to 0, and negative infinity becomes positive infinity in both outputs.
    for (const Case& c : {Case{-2.5f, 2.5f, 2.5f}, Case{3, 3, -3}, Case{0, 0, 0}, Case{-Inf, Inf, Inf}}) {
        Set("Value", c.value);
        Next();
        EXPECT_EQ(Read<float>("abs", "Absolute"), c.absolute) << c.value;
        EXPECT_EQ(Read<float>("neg", "Negative"), c.negative) << c.value;
    }
}

TEST_F(ValueNodes, LerpClampsItsFactorAndInverseLerpIsZeroBetweenEqualEnds) {
    Compile(StoredGraph()
                .Parameter("A", "Float")
                .Parameter("B", "Float")
                .Parameter("T", "Float")
                .Node("lerp", "LerpFloatVariableNode")
                .Node("inverse", "InverseLerpFloatVariableNode")
                .Feed("A", "lerp", "A")
                .Feed("B", "lerp", "B")
                .Feed("T", "lerp", "T")
                .Feed("A", "inverse", "A")
                .Feed("B", "inverse", "B")
                .Feed("T", "inverse", "T"));
    // T plays two parts: the factor for the lerp and the value to be placed between A and B for
    // the inverse. One row therefore tests two unrelated questions.
    struct Case {
        float a, b, t, lerp, inverse;
    };
    // In the first row the lerp gives 0 + 10 * 0.25 = 2.5 and the inverse 0.25 / 10 = 0.025. With
    // A = 4, B = 2 and T = 3 the inverse is (3 - 4) / (2 - 4) = 0.5, so the ends may come in
    // either order. With equal ends the division would be by zero, and 0 is given in its place.
    const Case cases[] = {
        {0, 10, 0.25f, 2.5f, 0.025f},  //
        {2, 4, 3, 4, 0.5f},            // T past 1 gives B; T within A..B its place there
        {2, 4, 1.5f, 4, 0},            //
        {2, 4, -1, 2, 0},              // T below 0 gives A; T below A gives 0
        {2, 4, 5, 4, 1},               // T above B gives 1
        {4, 2, 3, 2, 0.5f},            // B below A
        {3, 3, 3, 3, 0},               // equal ends: 0 for every T
        {3, 3, 10, 3, 0},              //
        {3, 3, -10, 3, 0},             //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.t));
        Set("A", c.a);
        Set("B", c.b);
        Set("T", c.t);
        Next();
        EXPECT_FLOAT_EQ(Read<float>("lerp", "Out"), c.lerp);
        EXPECT_FLOAT_EQ(Read<float>("inverse", "Out"), c.inverse);
    }
}

TEST_F(ValueNodes, VectorArithmetic) {
    Compile(StoredGraph()
                .Parameter("A", "Vector")
                .Parameter("B", "Vector")
                .Parameter("M", "Float")
                .Node("add", "AddVector3VariableNode")
                .Node("sub", "SubtractVector3VariableNode")
                .Node("mul", "MultiplyVectorFloatVariableNode")
                .Node("lerp", "LerpVector3VariableNode")
                .Feed("A", "add", "A")
                .Feed("B", "add", "B")
                .Feed("A", "sub", "A")
                .Feed("B", "sub", "B")
                .Feed("A", "mul", "Vector")
                .Feed("M", "mul", "Multiplier")
                .Feed("A", "lerp", "A")
                .Feed("B", "lerp", "B")
                .Feed("M", "lerp", "T"));
    struct Case {
        Vector3 a, b;
        float m;
        Vector3 sum, minus, product, lerp;
    };
    // M is both the multiplier and the lerp factor. At 0.5 the lerp gives 1 + (4 - 1) * 0.5 = 2.5
    // in x. At 1.5 the product goes on growing while the lerp stops at B, and at -1 the product
    // turns round while the lerp stops at A.
    const Case cases[] = {
        {{1, 2, 3}, {4, -2, 0.5f}, 0.5f, {5, 0, 3.5f}, {-3, 4, 2.5f}, {0.5f, 1, 1.5f}, {2.5f, 0, 1.75f}},
        {{1, 2, 3}, {4, -2, 0.5f}, 1.5f, {5, 0, 3.5f}, {-3, 4, 2.5f}, {1.5f, 3, 4.5f}, {4, -2, 0.5f}},
        {{1, 2, 3}, {4, -2, 0.5f}, -1, {5, 0, 3.5f}, {-3, 4, 2.5f}, {-1, -2, -3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        Set("A", c.a);
        Set("B", c.b);
        Set("M", c.m);
        Next();
        EXPECT_TRUE(ValueNear(Read<Vector3>("add", "Sum"), c.sum));
        EXPECT_TRUE(ValueNear(Read<Vector3>("sub", "Out"), c.minus));
        EXPECT_TRUE(ValueNear(Read<Vector3>("mul", "Out"), c.product));
        EXPECT_TRUE(ValueNear(Read<Vector3>("lerp", "Out"), c.lerp)) << Show(Read<Vector3>("lerp", "Out"));
    }
}

// Values typed into the nodes stand for their unconnected inputs; a connected input beside them
// still reads its edge.
TEST_F(ValueNodes, ValuesTypedIntoUnconnectedInputs) {
    StoredGraph stored;
    stored.Parameter("V", "Vector");
    // A is typed in before B, yet order does not matter: each value carries the name of its field.
    // The GUID has to be that of a node already added, here the one made at the start of the same
    // chain.
    stored.Node("mul", "MultiplyFloatVariableNode").TypeIn("mul", "A", 3).TypeIn("mul", "B", 4);
    stored.Node("div", "DivideVariableNode").TypeIn("div", "A", 1).TypeIn("div", "B", 8);
    stored.Node("diff", "DifferenceVariableNode").TypeIn("diff", "A", 1).TypeIn("diff", "B", 8);
    stored.Node("max", "MaxFloatVariableNode").TypeIn("max", "A", -1).TypeIn("max", "B", -2);
    stored.Node("min", "MinFloatVariableNode").TypeIn("min", "A", -1).TypeIn("min", "B", -2);
    // The typed factor is clamped like a connected one: 1.5 counts as 1, which gives B, 10. The
    // inverse lerp below has equal ends typed in and gives 0 even for T = 7.
    stored.Node("lerp", "LerpFloatVariableNode").TypeIn("lerp", "A", 0).TypeIn("lerp", "B", 10).TypeIn("lerp", "T", 1.5f);
    stored.Node("inverse", "InverseLerpFloatVariableNode").TypeIn("inverse", "T", 7).TypeIn("inverse", "A", 2).TypeIn("inverse", "B", 2);
    stored.Node("scale", "MultiplyVectorFloatVariableNode").TypeIn("scale", "Multiplier", 2).Feed("V", "scale", "Vector");
    // Both ends come from V, so the result is V for any factor. What this shows is that a typed
    // factor and two edges work together in one node.
    stored.Node("vlerp", "LerpVector3VariableNode").TypeIn("vlerp", "T", 0.25f).Feed("V", "vlerp", "A").Feed("V", "vlerp", "B");
    Compile(stored);
    Set("V", Vector3(1, -2, 0.5f));
    Next();
    // These results can be held exactly as floats, 1 / 8 = 0.125 among them, so no tolerance is
    // needed.
    EXPECT_EQ(Read<float>("mul", "Out"), 12.0f);
    EXPECT_EQ(Read<float>("div", "Out"), 0.125f);
    EXPECT_EQ(Read<float>("diff", "Difference"), 7.0f);
    EXPECT_EQ(Read<float>("max", "Max"), -1.0f);
    EXPECT_EQ(Read<float>("min", "Min"), -2.0f);
    EXPECT_EQ(Read<float>("lerp", "Out"), 10.0f);
    EXPECT_EQ(Read<float>("inverse", "Out"), 0.0f);
    EXPECT_TRUE(ValueNear(Read<Vector3>("scale", "Out"), {2, -4, 1}));
    EXPECT_TRUE(ValueNear(Read<Vector3>("vlerp", "Out"), {1, -2, 0.5f}));
}

TEST_F(ValueNodes, AnInputLeftEmptyFailsWhereItIsFirstEvaluatedNotAtTheCompile) {
    // B has neither an edge nor a typed value. The compile still succeeds, because no condition of
    // this graph asks for the sum.
    Compile(StoredGraph().Parameter("A", "Float").Node("add", "AddFloatVariableNode").Feed("A", "add", "A"));
    Set("A", 1.0f);
    Next();
    // The missing input comes to light when the sum is computed. A graph can thus load, compile
    // and be detected, and fail later at the first read of such an output.
    EXPECT_THROW(Read<float>("add", "Sum"), Engine::NullReferenceException);
}

// ---- vectors and angles ----

TEST_F(ValueNodes, VectorMeasures) {
    Compile(StoredGraph()
                .Parameter("U", "Vector")
                .Parameter("V", "Vector")
                .Node("length", "VectorMagnitudeNode")
                .Node("unit", "Vector3NormalizeVariableNode")
                .Node("height", "HeightDifferenceVariableNode")
                .Node("towards", "DirectionBetweenVariableNode")
                .Node("project", "ProjectOnPlaneVariableNode")
                .Feed("U", "length", "Vector")
                .Feed("U", "unit", "Vector3")
                .Feed("U", "height", "A")
                .Feed("V", "height", "B")
                .Feed("U", "towards", "From")
                .Feed("V", "towards", "To")
                .Feed("U", "project", "Vector")
                .Feed("V", "project", "PlaneNormal"));
    struct Case {
        Vector3 u, v;
        float length;
        Vector3 unit;
        float height;
        Vector3 towards, projected;
    };
    // In the first row the plane normal is (3, 0, 0), not of unit length, and the projection still
    // removes just the x part: (3, 4, 0) becomes (0, 4, 0). The height difference has no sign, as
    // the last row shows, where -2 against 0 gives 2. With a zero normal the vector comes back
    // unchanged.
    const Case cases[] = {
        {{3, 4, 0}, {3, 0, 0}, 5, {0.6f, 0.8f, 0}, 4, {0, -1, 0}, {0, 4, 0}},
        {{1, 2, 3}, {0, 2, 0}, std::sqrt(14.0f), Vector3(1, 2, 3) / std::sqrt(14.0f), 0, Vector3(-1, 0, -3) / std::sqrt(10.0f), {1, 0, 3}},
        // A vector too short to normalise, ends too close for a direction, a zero plane normal.
        {{0, 1e-6f, 0}, {0, 0, 0}, 1e-6f, {0, 0, 0}, 1e-6f, {0, 0, 0}, {0, 1e-6f, 0}},
        {{1, -2, 3}, {0, 0, 0}, std::sqrt(14.0f), Vector3(1, -2, 3) / std::sqrt(14.0f), 2, Vector3(-1, 2, -3) / std::sqrt(14.0f), {1, -2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.u) + " " + Show(c.v));
        Set("U", c.u);
        Set("V", c.v);
        Next();
        // This comparison is relative to the size of the value, so the row with length 0.000001 is
        // really tested. An absolute tolerance of 0.00001 would also accept 0 there.
        EXPECT_FLOAT_EQ(Read<float>("length", "Magnitude"), c.length);
        EXPECT_TRUE(ValueNear(Read<Vector3>("unit", "Normalized"), c.unit));
        EXPECT_FLOAT_EQ(Read<float>("height", "Difference"), c.height);
        EXPECT_TRUE(ValueNear(Read<Vector3>("towards", "Direction"), c.towards)) << Show(Read<Vector3>("towards", "Direction"));
        EXPECT_TRUE(ValueNear(Read<Vector3>("project", "Projected"), c.projected)) << Show(Read<Vector3>("project", "Projected"));
    }
}

// The direction inputs are fed from vector parameters through the port adaptors.
TEST_F(ValueNodes, AnglesAndProductsOfDirections) {
    Compile(StoredGraph()
                .Parameter("A", "Vector")
                .Parameter("B", "Vector")
                .Parameter("Axis", "Vector")
                .Node("angle", "AngleBetweenVariableNode")
                .Node("signed", "SignedAngleBetweenVariableNode")
                .Node("dot", "DotProductVariableNode")
                .Node("cross", "CrossProductVariableNode")
                .Node("invert", "InvertDirectionVariableNode")
                .Feed("A", "angle", "A")
                .Feed("B", "angle", "B")
                .Feed("A", "signed", "From")
                .Feed("B", "signed", "To")
                .Feed("Axis", "signed", "Axis")
                .Feed("A", "dot", "A")
                .Feed("B", "dot", "B")
                .Feed("A", "cross", "A")
                .Feed("B", "cross", "B")
                .Feed("A", "invert", "Direction"));
    struct Case {
        Vector3 a, b, axis;
        float angle, signedAngle, dot;
        Vector3 cross;
    };
    // The signed angle takes its sign from the side of the axis on which the cross product lies.
    // From x to z the cross product is (0, -1, 0), against the axis (0, 1, 0), so the result is
    // -90. Opposite vectors have a zero cross product and give +180. Dot and cross use the vectors
    // as given: (2, 0, 0) and (3, 3, 0) give 6 and (0, 0, 6). A zero vector gives an angle of 0.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 90, -90, 0, {0, -1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90, 90, 0, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90, 90, 0, {0, 0, 1}},
        {{2, 0, 0}, {3, 3, 0}, {0, 0, -1}, 45, -45, 6, {0, 0, 6}},
        {{1, 0, 0}, {-2, 0, 0}, {0, 1, 0}, 180, 180, -2, {0, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.a) + " " + Show(c.b));
        Set("A", c.a);
        Set("B", c.b);
        Set("Axis", c.axis);
        Next();
        // Angles are in degrees and get a wider tolerance, since an arc cosine magnifies rounding
        // errors near 0 and 180 degrees.
        EXPECT_NEAR(Read<float>("angle", "Angle"), c.angle, 1e-3f);
        EXPECT_NEAR(Read<float>("signed", "Angle"), c.signedAngle, 1e-3f);
        EXPECT_FLOAT_EQ(Read<float>("dot", "Product"), c.dot);
        EXPECT_TRUE(ValueNear(Read<Direction>("cross", "Product"), c.cross));
        // Inverting keeps the length: (2, 0, 0) becomes (-2, 0, 0) and is not normalised on the
        // way.
        EXPECT_TRUE(ValueNear(Read<Direction>("invert", "Inverted"), -c.a));
    }
}

TEST_F(ValueNodes, DistanceAndTheClosestPointOfASegment) {
    Compile(StoredGraph()
                .Parameter("P", "Position")
                .Parameter("Start", "Position")
                .Parameter("End", "Position")
                .Node("distance", "DistanceBetweenVariableNode")
                .Node("closest", "ClosestPointOnLineVariableNode")
                .Feed("P", "distance", "A")
                .Feed("Start", "distance", "B")
                .Feed("P", "closest", "Point")
                .Feed("Start", "closest", "Start")
                .Feed("End", "closest", "End"));
    struct Case {
        Position p, start, end;
        float distance;
        Position closest;
    };
    // The place along the segment is dot(P - Start, End - Start) over the squared length, held to
    // 0..1. For P = (1, 1, 0) that is 2 / 4 = 0.5, so (1, 0, 0); for x = 5 it is 10 / 4, held to
    // 1. A segment of no length would divide by zero, and its start is given. The distance is
    // measured to Start alone, so End has no part in it.
    const Case cases[] = {
        {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, std::sqrt(2.0f), {1, 0, 0}},
        {{5, 1, 0}, {0, 0, 0}, {2, 0, 0}, std::sqrt(26.0f), {2, 0, 0}},   // past the end
        {{-3, 0, 4}, {0, 0, 0}, {2, 0, 0}, 5, {0, 0, 0}},                 // before the start
        {{1, 2, 3}, {1, 1, 1}, {1, 1, 1}, std::sqrt(5.0f), {1, 1, 1}},    // a segment of no length
    };
    for (const Case& c : cases) {
        Set("P", c.p);
        Set("Start", c.start);
        Set("End", c.end);
        Next();
        EXPECT_FLOAT_EQ(Read<float>("distance", "Distance"), c.distance);
        EXPECT_TRUE(ValueNear(Read<Position>("closest", "Closest"), c.closest)) << Show(Read<Position>("closest", "Closest"));
    }
}

// ---- planes and rays ----

// A plane made by the plane node feeds the three plane nodes.
TEST_F(ValueNodes, PlanesThroughAPointAndWhatIsMeasuredAgainstThem) {
    Compile(StoredGraph()
                .Parameter("On", "Vector")
                .Parameter("Normal", "Vector")
                .Parameter("X", "Vector")
                .Node("plane", "PlaneVariableNode")
                .Node("closest", "ClosestPointOnPlaneVariableNode")
                .Node("distance", "PlaneDistanceVariableNode")
                .Node("reflect", "PlaneReflectVariableNode")
                .Feed("On", "plane", "Position")
                .Feed("Normal", "plane", "Normal")
                .Edge("plane", "Plane", "closest", "Plane")
                .Edge("plane", "Plane", "distance", "Plane")
                .Edge("plane", "Plane", "reflect", "Plane")
                .Feed("X", "closest", "Point")
                .Feed("X", "distance", "Position")
                .Feed("X", "reflect", "Vector"));
    struct Case {
        Vector3 on, normal, x;
        Vector3 planeNormal;
        float planeDistance;
        Vector3 closest;
        float distance;
        Vector3 reflected;
    };
    // The normal is brought to unit length, and the plane's distance is -dot(normal, On), here -1
    // for a plane through y = 1. A point at y = 5 is then 5 - 1 = 4 above it, and a point at y =
    // -1 gives -2, so the distance has a sign. Reflecting treats X as a vector and ignores where
    // the plane lies: (3, 5, 1) becomes (3, -5, 1), not (3, -3, 1).
    const Case cases[] = {
        {{0, 1, 0}, {0, 2, 0}, {3, 5, 1}, {0, 1, 0}, -1, {3, 1, 1}, 4, {3, -5, 1}},
        {{0, 1, 0}, {0, 2, 0}, {1, -1, 0}, {0, 1, 0}, -1, {1, 1, 0}, -2, {1, 1, 0}},
        {{2, 7, -1}, {-3, 0, 0}, {0, 0, 0}, {-1, 0, 0}, 2, {2, 0, 0}, 2, {0, 0, 0}},
        // A normal shorter than 0.00001: the zero plane, which every point lies on and which mirrors
        // nothing.
        {{2, 7, -1}, {0, 5e-6f, 0}, {3, 5, 1}, {0, 0, 0}, 0, {3, 5, 1}, 0, {3, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.on) + " " + Show(c.normal) + " " + Show(c.x));
        Set("On", c.on);
        Set("Normal", c.normal);
        Set("X", c.x);
        Next();
        // Read as a whole plane, to check what the plane node made before looking at the three
        // nodes that depend on it. A fault in the plane then shows here first.
        const Plane plane = Read<Plane>("plane", "Plane");
        EXPECT_TRUE(ValueNear(plane.normal(), c.planeNormal));
        EXPECT_FLOAT_EQ(plane.distance(), c.planeDistance);
        EXPECT_TRUE(ValueNear(Read<Vector3>("closest", "Closest"), c.closest)) << Show(Read<Vector3>("closest", "Closest"));
        EXPECT_FLOAT_EQ(Read<float>("distance", "Distance"), c.distance);
        EXPECT_TRUE(ValueNear(Read<Vector3>("reflect", "Reflected"), c.reflected));
    }
}

// Two rays made by ray nodes: a point seen from the first, how the two face each other and how near
// they pass; the second ray taken apart again.
TEST_F(ValueNodes, RaysMadeFromAPointAndADirection) {
    Compile(StoredGraph()
                .Parameter("OriginA", "Position")
                .Parameter("DirectionA", "Direction")
                .Parameter("OriginB", "Position")
                .Parameter("DirectionB", "Direction")
                .Parameter("Point", "Position")
                .Node("a", "RayVariableNode")
                .Node("b", "RayVariableNode")
                .Node("look", "RayAngleVariableNode")
                .Node("facing", "RaysFacingAngleVariableNode")
                .Node("apart", "RayRayDistanceVariableNode")
                .Node("parts", "UnpackRayVariableNode")
                .Feed("OriginA", "a", "Position")
                .Feed("DirectionA", "a", "Direction")
                .Feed("OriginB", "b", "Position")
                .Feed("DirectionB", "b", "Direction")
                .Edge("a", "Ray", "look", "Ray")
                .Feed("Point", "look", "Position")
                .Edge("a", "Ray", "facing", "A")
                .Edge("b", "Ray", "facing", "B")
                .Edge("a", "Ray", "apart", "A")
                .Edge("b", "Ray", "apart", "B")
                .Edge("b", "Ray", "parts", "Ray"));
    struct Case {
        Position originA;
        Direction directionA;
        Position originB;
        Direction directionB;
        Position point;
        float look, facing, apart;
    };
    // The look angle lies between the ray's direction and the line from its origin to the point:
    // behind the ray it is 180, and at the origin itself 0. For the facing angle, the last row has
    // the first ray 18.4 degrees off the line between the origins and the second 71.5651; the
    // result is the second, which is also the larger.
    const Case cases[] = {
        // Facing each other along z; the point 45 degrees off the first ray.
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, -1}, {1, 0, 1}, 45, 0, 0},
        // The second looks aside; the segments cross one metre apart.
        {{0, 0, 0}, {2, 0, 0}, {1, 1, -1}, {0, 0, 2}, {-1, 0, 0}, 180, 54.7356f, 1},
        // Parallel segments two metres apart.
        {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 0, 0}, 0, 90, 2},
        // The second segment passes beyond the end of the first: segments, not lines.
        {{0, 0, 0}, {1, 0, 0}, {3, 0, -1}, {0, 0, 2}, {5, 0, 0}, 0, 71.5651f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.originB) + " " + Show(c.directionB));
        Set("OriginA", c.originA);
        Set("DirectionA", c.directionA);
        Set("OriginB", c.originB);
        Set("DirectionB", c.directionB);
        Set("Point", c.point);
        Next();
        const RayData a = Read<RayData>("a", "Ray");
        // The length matters because the ray distance treats a ray as a segment from its origin to
        // origin plus direction. A normalised direction would shorten the segments of length 2
        // used in the table.
        EXPECT_EQ(a, RayData(c.originA, c.directionA)) << "the direction keeps its length";
        EXPECT_NEAR(Read<float>("look", "Angle"), c.look, 1e-3f);
        EXPECT_NEAR(Read<float>("facing", "Angle"), c.facing, 1e-3f);
        // In the last row the first segment ends at x = 1 and the second crosses z = 0 at x = 3,
        // which leaves 2 between them, while the endless lines would meet.
        EXPECT_NEAR(Read<float>("apart", "Distance"), c.apart, 1e-5f);
        // Compared exactly: taking the ray apart has to give back just what the ray node was fed,
        // with nothing computed in between.
        EXPECT_EQ(Read<Position>("parts", "Origin"), c.originB);
        EXPECT_EQ(Read<Direction>("parts", "Direction"), c.directionB);
    }
}

TEST_F(ValueNodes, APositionRelativeToARayTakesWorldUpUnlessAnUpIsConnected) {
    // The two nodes share one ray and one point and differ in a single edge, the one to Up. Unlike
    // the inputs of the add node, an unconnected Up is no error.
    Compile(StoredGraph()
                .Parameter("Origin", "Position")
                .Parameter("Along", "Direction")
                .Parameter("Point", "Position")
                .Parameter("Up", "Direction")
                .Node("ray", "RayVariableNode")
                .Node("worldUp", "PositionRelativeToRayVariableNode")
                .Node("ownUp", "PositionRelativeToRayVariableNode")
                .Feed("Origin", "ray", "Position")
                .Feed("Along", "ray", "Direction")
                .Edge("ray", "Ray", "worldUp", "Ray")
                .Edge("ray", "Ray", "ownUp", "Ray")
                .Feed("Point", "worldUp", "Point")
                .Feed("Point", "ownUp", "Point")
                .Feed("Up", "ownUp", "Up"));
    // A ray from (1, 0, 0) looking along +x; the other up is +z.
    Set("Origin", Position(1, 0, 0));
    // A length of 3 shows that the direction is used for its heading alone: a point 3 ahead comes
    // out at z = 3, not at 1.
    Set("Along", Direction(3, 0, 0));
    Set("Up", Direction(0, 0, 1));
    struct Case {
        Position point, withWorldUp, withOwnUp;
    };
    // The result is given in axes where z runs along the ray, y along the up and x along up cross
    // forward. With world up and forward +x, x runs along world -z, so a point offset by +2 in z
    // lands at x = -2. With +z as up, x runs along world +y, and the point offset by 2 in y lands
    // at x = 2.
    const Case cases[] = {
        {{4, 0, 0}, {0, 0, 3}, {0, 0, 3}},   // straight ahead
        {{1, 2, 0}, {0, 2, 0}, {2, 0, 0}},   // world up
        {{1, 0, 2}, {-2, 0, 0}, {0, 2, 0}},  // the other up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.point));
        Set("Point", c.point);
        Next();
        EXPECT_TRUE(ValueNear(Read<Position>("worldUp", "Relative"), c.withWorldUp)) << Show(Read<Position>("worldUp", "Relative"));
        EXPECT_TRUE(ValueNear(Read<Position>("ownUp", "Relative"), c.withOwnUp)) << Show(Read<Position>("ownUp", "Relative"));
    }
}

// ---- directions ----

TEST_F(ValueNodes, DirectionNodesGiveTheirDirectionTurnedByAConnectedRotation) {
    const char* names[] = {"Forward", "Back", "Up", "Down", "Right", "Left"};
    StoredGraph stored;
    stored.Parameter("Pose", "Pose");
    // Makes two nodes of each class, one left alone and one fed by the pose. The names "fixed "
    // and "turned " plus the direction are how the loop below finds them again.
    for (const char* name : names) {
        const std::string className = std::string(name) + "DirectionVariableNode";
        stored.Node(std::string("fixed ") + name, className).Node(std::string("turned ") + name, className);
        // The pose's rotation reaches the Rotation input through the pose-to-rotation adaptor.
        stored.Feed("Pose", std::string("turned ") + name, "Rotation");
    }
    Compile(stored);
    struct Case {
        const char* name;
        Direction fixed, turned;  // turned: 90 degrees about the vertical axis
    };
    // Turning by 90 degrees about the vertical takes +z to +x and +x to -z, and leaves up and down
    // as they are.
    const Case cases[] = {
        {"Forward", {0, 0, 1}, {1, 0, 0}}, {"Back", {0, 0, -1}, {-1, 0, 0}}, {"Up", {0, 1, 0}, {0, 1, 0}},
        {"Down", {0, -1, 0}, {0, -1, 0}},  {"Right", {1, 0, 0}, {0, 0, -1}}, {"Left", {-1, 0, 0}, {0, 0, 1}},
    };
    // The position is far from the origin on purpose: it must have no effect on a direction.
    Set("Pose", PoseData(Position(5, 5, 5), Quaternion::Euler(0, 90, 0)));
    // The second pass changes just the time, so the outputs are computed again from the same pose
    // and have to come out the same.
    for (int frame = 0; frame < 2; ++frame) {
        Next();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Without a rotation the constant comes straight through and can be compared exactly.
            // The turned ones go through a quaternion and carry rounding errors.
            EXPECT_EQ(Read<Direction>(std::string("fixed ") + c.name, "DirectionOutput"), c.fixed);
            EXPECT_TRUE(ValueNear(Read<Direction>(std::string("turned ") + c.name, "DirectionOutput"), c.turned));
        }
    }
    // The turned direction follows the rotation from frame to frame; the fixed one never moves.
    Set("Pose", PoseData(Position::zero(), Quaternion::Euler(-90, 0, 0)));
    Next();
    EXPECT_TRUE(ValueNear(Read<Direction>("turned Forward", "DirectionOutput"), {0, 1, 0}));
    EXPECT_EQ(Read<Direction>("fixed Forward", "DirectionOutput"), Direction(0, 0, 1));
}

// ---- values made and taken apart ----

TEST_F(ValueNodes, PosesMadeAndTakenApart) {
    // The pose node gets its position from one parameter and its rotation from another, so a
    // mix-up of its inputs would show.
    Compile(StoredGraph()
                .Parameter("At", "Vector")
                .Parameter("Pose", "Pose")
                .Parameter("V", "Vector")
                .Node("pose", "PoseVariableNode")
                .Node("parts", "PoseDataSplitNode")
                .Node("xyz", "Vector3SplitNode")
                .Feed("At", "pose", "Position")
                .Feed("Pose", "pose", "Rotation")
                .Feed("Pose", "parts", "Pose")
                .Feed("V", "xyz", "Vector"));
    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    // Velocity and angular velocity differ in axis, sign and size, so outputs that were swapped
    // could not pass.
    const PoseData moving(Position(1, 2, 3), turn, Direction(0.5f, 0, 0), Direction(0, 0, -2), false);
    Set("At", Vector3(-1, 0, 4));
    Set("Pose", moving);
    Set("V", Vector3(7, -8, 9));
    Next();
    const Pose pose = Read<Pose>("pose", "Pose");
    // The position has to be that of "At". The Pose parameter, connected for its rotation, holds
    // (1, 2, 3), which must not leak into the result.
    EXPECT_TRUE(ValueNear(pose.position, {-1, 0, 4}));
    // Uses the quaternion overload, which accepts either sign of the same rotation. The parts of
    // the pose that are handed through unchanged are compared exactly below.
    EXPECT_TRUE(ValueNear(pose.rotation, turn));
    EXPECT_EQ(Read<Position>("parts", "Position"), moving.Position);
    EXPECT_TRUE(ValueNear(Read<Quaternion>("parts", "Rotation"), turn));
    EXPECT_EQ(Read<Direction>("parts", "Velocity"), moving.Velocity);
    EXPECT_EQ(Read<Direction>("parts", "AngularVelocity"), moving.AngularVelocity);
    EXPECT_EQ(Read<float>("xyz", "X"), 7.0f);
    EXPECT_EQ(Read<float>("xyz", "Y"), -8.0f);
    EXPECT_EQ(Read<float>("xyz", "Z"), 9.0f);
}

// The gesture's state as the graph's own conditions see it: during an evaluation, the result of the
// evaluation before; each instance reads its own clone.
TEST_F(ValueNodes, IsDetectedTellsTheGraphsPreviousResult) {
    // Loaded without Compile, because Compile would already evaluate once. Without conditions that
    // result would be true, and the first value seen would then be 1 and not 0.
    graph.Load(StoredGraph().Node("state", "IsDetectedVariableNode").stored());
    LoadedGraph other;
    other.Load(StoredGraph().Node("state", "IsDetectedVariableNode").stored());

    // An additional condition answers as scripted and notes what the node says while it is asked.
    struct Script {
        const LoadedGraph* graph;
        std::vector<bool> answers;
        std::vector<float> seen;
    };
    auto addScript = [](Script& script) {
        // Added to the instance's clone, so each script belongs to one instance, and before the
        // first evaluation, since that is when the graph is compiled. The script is captured by
        // reference and has to outlive the last Evaluate.
        script.graph->instance.GraphAsset()->AddAdditionalCondition(
            std::make_shared<Verrin::Gestures::DynamicCondition>([&script](const UserFrame& frame) {
                script.seen.push_back(script.graph->Port<float>("state", "IsDetected")->GetValue(frame));
                // The value seen has just been pushed, so size() - 1 is the number of this
                // evaluation, counted from 0. This relies on the condition being asked exactly
                // once per Evaluate; an extra call would run ahead in the answers.
                return script.answers[script.seen.size() - 1];
            }));
    };
    Script mine{&graph, {true, false, false, true, true}, {}};
    Script theirs{&other, {false, false, true, true, false}, {}};
    addScript(mine);
    addScript(theirs);
    // Both instances are evaluated in turn on the same frame. Their scripts differ, so a result
    // shared between them would show in the lists compared at the end.
    for (std::size_t i = 0; i < mine.answers.size(); ++i) {
        const UserFrame& frame = Next();
        EXPECT_EQ(graph.instance.Evaluate(frame), mine.answers[i]);
        EXPECT_EQ(other.instance.Evaluate(frame), theirs.answers[i]);
        // Cached for the frame: read again after the evaluation it still says what the condition saw.
        EXPECT_EQ(graph.Port<float>("state", "IsDetected")->GetValue(frame), mine.seen.back());
    }
    // The answers moved one place on, with 0 in front: true, false, false, true, true is seen as
    // 0, 1, 0, 0, 1. The last answer is not seen by any condition.
    EXPECT_EQ(mine.seen, (std::vector<float>{0, 1, 0, 0, 1}));
    EXPECT_EQ(theirs.seen, (std::vector<float>{0, 0, 0, 1, 1}));
}

// ---- finger curls and hand shapes ----

class HandShapeNodes : public ValueNodes {
protected:
    // The registry is shared by the whole process, so it is emptied before the shape is
    // registered. This has to happen before any graph is loaded, because a shape is looked up by
    // name at the load.
    void SetUp() override {
        ValueNodes::SetUp();
        Verrin::Common::AssetRegistry::Clear();
        fist = new HandGestureSO("Fist");
        // All five fingers get the same range, 0.8 to 1, so the expected resemblance can be worked
        // out with one rule for each finger.
        for (HandGestureSO::FingerRange* finger :
             {&fist->_thumbRange, &fist->_indexRange, &fist->_middleRange, &fist->_ringRange, &fist->_littleRange})
            *finger = HandGestureSO::FingerRange(Verrin::Common::Range(0.8f, 1.0f), true);
        Verrin::Common::AssetRegistry::Register("Fist", *fist);
    }
    // The check for null is for the test that destroys the shape itself and clears the pointer.
    // The loaded graph is a member and is still alive at this point, so from here on its shape
    // node must not be evaluated.
    void TearDown() override {
        if (fist != nullptr) Engine::Object::DestroyImmediate(fist);
        Verrin::Common::AssetRegistry::Clear();
    }
    // Builds one graph for all the tests here: the curls go to the resemblance node "shape" and to
    // the node "fingers" that takes them apart. The argument holds the stored fields of "shape",
    // where "HandGesture" names the asset; an empty object leaves it unnamed.
    static StoredGraph Curls(json resemblanceFields) {
        StoredGraph stored;
        stored.Node("curls", "ValueNodeTest.Curls")
            .Node("shape", "HandGestureResemblanceVariableNode", std::move(resemblanceFields))
            .Node("fingers", "UnpackFingerCurlsVariableNode")
            .Edge("curls", "Curls", "shape", "FingerCurls")
            .Edge("curls", "Curls", "fingers", "FingerCurls");
        return stored;
    }
    // Writes the static that all curl nodes read, whichever graph or instance they are in. It
    // lasts beyond the test, so a test sets it before reading.
    static void Hold(FingerCurls curls) { CurlsNode::curls = curls; }

    HandGestureSO* fist = nullptr;
};

TEST_F(HandShapeNodes, TheFingersAndHowCloselyTheyResembleTheNamedShape) {
    Compile(Curls({{"HandGesture", "Fist"}}));
    // The node is taken from the instance and not from the owner: the reference to the shape has
    // to survive the cloning, and still point to the same asset, not to a copy of it.
    EXPECT_EQ(static_cast<Verrin::Gestures::HandGestureResemblanceVariableNode*>(graph.instance.GraphAsset()->FindNode("shape"))
                  ->HandGesture.Get(),
              fist)
        << "the instance's clone names the same shape";
    struct Case {
        FingerCurls curls;
        float resemblance;
    };
    // The resemblance is the average over the fingers. In the second row each finger gives 0.4 /
    // 1.0 = 0.4. In the third two fingers give 1 and three give 0, so 2 / 5 = 0.4, where taking
    // the smallest or the product would give 0.
    const Case cases[] = {
        {{{0.9f, 0.9f, 1.0f, 0.8f, 0.85f}}, 1},
        {{{0.4f, 0.4f, 0.4f, 0.4f, 0.4f}}, 0.4f},  // below the range: the curl over the range's maximum
        {{{1.0f, 1.0f, 0.0f, 0.0f, 0.0f}}, 0.4f},
    };
    for (const Case& c : cases) {
        Hold(c.curls);
        Next();
        EXPECT_FLOAT_EQ(Read<float>("shape", "Resemblance"), c.resemblance);
        const char* fingers[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
        // The names stand in the order of the stored values: Thumb is 0 and Little is 4.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Read<float>("fingers", fingers[i]), c.curls.Values[static_cast<std::size_t>(i)]) << fingers[i];
    }
    // The fingers refer into the curls: a change shows without a new frame.
    CurlsNode::curls.Values[2] = 0.25f;
    EXPECT_EQ(Read<float>("fingers", "Middle"), 0.25f);
}

TEST_F(HandShapeNodes, AShapeMissingAtLoadOrEvaluationOrUnregisteredAtSaveIsAClearError) {
    try {
        // The load throws before the graph object takes anything over, which lets the same fixture
        // member be compiled further down. The message has to name both the node and the asset, so
        // that the place in a large graph can be found.
        graph.Load(Curls({{"HandGesture", "Claw"}}).stored());
        ADD_FAILURE() << "a shape that is not loaded was accepted";
    } catch (const Engine::Graphs::GraphLoadException& e) {
        EXPECT_NE(std::string(e.what()).find("'shape'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No hand shape asset named 'Claw'"), std::string::npos) << e.what();
    }

    // No name at all is a different case from a wrong one: the graph loads and evaluates, and the
    // error waits until the resemblance is read.
    LoadedGraph none;
    none.Load(Curls(json::object()).stored());
    ASSERT_TRUE(none.instance.Evaluate(Next()));
    EXPECT_THROW(none.Port<float>("shape", "Resemblance")->GetValue(history.frame), Engine::NullReferenceException);

    Compile(Curls({{"HandGesture", "Fist"}}));
    // Destroyed while the compiled instance still names it. The pointer is cleared at once, so
    // that TearDown does not destroy the shape a second time.
    Engine::Object::DestroyImmediate(fist);
    fist = nullptr;
    // A new frame, so that the resemblance has to be computed again and meets the missing shape.
    Next();
    EXPECT_THROW(Read<float>("shape", "Resemblance"), Engine::NullReferenceException);

    HandGestureSO loose("Loose");
    // Changes the node of the owner's graph, as that is the one saved, not the instance's clone.
    // The shape is stored by its registered name, and "Loose" was not registered, so there is
    // nothing to write and Save throws.
    static_cast<Verrin::Gestures::HandGestureResemblanceVariableNode*>(graph.owner->GraphAsset()->FindNode("shape"))->HandGesture = &loose;
    EXPECT_THROW(graph.owner->GraphAsset()->Save(), Engine::InvalidOperationException);
}

// The shape and the graph that names it load as data assets of one batch, the graph listed first.
TEST_F(HandShapeNodes, AGraphDataAssetNamesAShapeLoadedBesideIt) {
    Verrin::Common::DataAssetLoader loader;
    Verrin::Gestures::AddGestureAssetTypes(loader);
    // The stored graph is embedded as it is under "graph", in the same form that LoadedGraph loads
    // directly.
    json graphAsset = {{"type", "BehaviorGraph"}, {"name", "Pointing"}, {"graph", Curls({{"HandGesture", "Point"}}).stored()}};
    json shape = json::parse(R"({"type": "HandGestureSO", "name": "Point",
        "_indexRange": {"_shouldOverride": true, "_value": {"min": 0, "max": 0.2}}})");
    // The graph comes first in the list although it needs "Point", which is not loaded yet when
    // its entry is reached. The name can thus be settled no earlier than when the shape is there
    // too.
    std::vector<Engine::Object*> loaded = loader.LoadText(json::array({graphAsset, shape}).dump(), "test");
    ASSERT_EQ(loaded.size(), 2u);
    auto* pointing = Verrin::Common::AssetRegistry::Find<BehaviorGraph>("Pointing");
    ASSERT_NE(pointing, nullptr);
    BehaviorGraphInstance instance = pointing->CreateInstance();
    // The shape sets a range for the index finger alone, 0 to 0.2, and 0.1 lies within it. The
    // other fingers are fully curled and must not count, so the resemblance below is exactly 1.
    Hold({{1, 0.1f, 1, 1, 1}});
    ASSERT_TRUE(instance.Evaluate(Next()));
    auto* node = static_cast<Verrin::Gestures::HandGestureResemblanceVariableNode*>(instance.GraphAsset()->FindNode("shape"));
    EXPECT_EQ(node->Resemblance->GetValue(history.frame), 1.0f);
    // Let go before the graph it came from is destroyed in the next line, the same order as in
    // LoadedGraph's destructor.
    instance = BehaviorGraphInstance();
    for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
}

// ---- circular motion ----

class CircleNode : public BodyMotion::ScriptedBody {};

TEST_F(CircleNode, AHandCirclingGivesItsCircleAsARayFromTheCentre) {
    // Called here because this fixture does not derive from ValueNodes, whose setup does it for
    // the other tests.
    RegisterTypes();
    LoadedGraph graph;
    graph.Load(StoredGraph()
                   .Parameter("Pose", "Pose")
                   .Node("circle", "PoseCircularMotionVariableNode")
                   .Feed("Pose", "circle", "Pose")
                   .stored());
    // The parameter gets a function of the frame and not a fixed pose. A node that looks back at
    // older frames then gets the right hand as it was in each of them.
    graph.instance.SetProperty("Pose", [](const UserFrame& frame) { return frame.LocalRight; });

    const Vector3 centre{0.1f, 1.3f, 0.4f};
    const float radius = 0.2f, framesPerTurn = 40.0f, pi = 3.14159265f;
    // Angular speed in radians per second: a full turn over the time that 40 frames take. It has
    // to agree with the step of theta, or positions and velocities would describe different
    // motions.
    const float omega = 2.0f * pi / (framesPerTurn * BodyMotion::Dt);
    // 120 frames at 40 to a turn make three full circles.
    for (int i = 0; i < 120; ++i) {
        const float theta = 2.0f * pi * static_cast<float>(i) / framesPerTurn;
        SetHand(Verrin::Common::Hand::Right, centre + radius * Vector3(std::cos(theta), std::sin(theta), 0));
        // The derivative of the position set above. At i = 10, a quarter turn, the hand is at the
        // centre plus (0, 0.2, 0) and moves along -x at radius * omega.
        SetVelocity(radius * omega * Vector3(-std::sin(theta), std::cos(theta), 0));
        // Closes the frame, so the hand's pose and velocity have to be set before it. The graph is
        // evaluated on each new frame, as it would be while a user moves.
        const UserFrame& frame = Append();
        ASSERT_TRUE(graph.instance.Evaluate(frame));
    }
    // An offset of 0 gives the newest frame, the one the last evaluation in the loop ran on.
    const RayData circle = graph.Port<RayData>("circle", "CircleRay")->GetValue(history->GetFrame(0.0f));
    EXPECT_TRUE(ValueNear(circle.Origin, centre, 1e-3f)) << Show(circle.Origin);
    // The ray carries the whole circle: its origin is the centre, its direction the axis, and the
    // length of the direction the radius.
    EXPECT_NEAR(circle.Direction.magnitude(), radius, 1e-3f);
    // The circle lies in the xy plane, so the axis runs along z with the whole length in that
    // component. The sign is left open: either sense of the axis passes.
    EXPECT_NEAR(std::fabs(circle.Direction.z), radius, 1e-3f) << "the axis is at right angles to the circle";
}

} // namespace
