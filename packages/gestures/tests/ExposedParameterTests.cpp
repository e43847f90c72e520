// Exposed variable parameters: the stored default and the variable in force, what writing and reading
// take and give, world-space conversion, thresholds, settings, parameter nodes and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "packages/common/math/Range.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/Threshold.h"
#include "packages/gestures/parameters/DirectionVariableParameter.h"
#include "packages/gestures/parameters/FloatVariableParameter.h"
#include "packages/gestures/parameters/PoseVariableParameter.h"
#include "packages/gestures/parameters/PositionVariableParameter.h"
#include "packages/gestures/parameters/RangeVariableParameter.h"
#include "packages/gestures/parameters/ThresholdVariableParameter.h"
#include "packages/gestures/parameters/VectorVariableParameter.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/ConstantVariable.h"

namespace ExposedParameterTests {

namespace {

using namespace GestureTest;
using Engine::Graphs::ParameterAccessor;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Direction;
using Verrin::Common::PoseScale;
using Verrin::Common::Position;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphAsset;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::BehaviorGraphInstance;
using Verrin::Gestures::FloatVariableParameter;
using Verrin::Gestures::PositionVariableParameter;
using Verrin::Gestures::Space;
using Verrin::Gestures::Threshold;
using Verrin::Gestures::ThresholdVariableParameter;

using RuleTest::At;

// Makes a parameter of the given kind and adds it to the graph under a name. The caller gets the
// very object the graph was given, so stored values and settings can still be changed through it
// before an instance is made.
template <class P>
std::shared_ptr<P> Parameter(BehaviorGraphAsset& graph, const char* name) {
    auto parameter = std::make_shared<P>();
    parameter->name = name;
    graph.AddParameter(parameter);
    return parameter;
}

// Gives each test a BehaviorGraph holding an asset without parameters or nodes. Tests fill `graph`
// first and call Enable, CreateInstance or Evaluate afterwards.
class ExposedParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        graph = new BehaviorGraphAsset();
        owner = new BehaviorGraph("Parameters");
        owner->SetGraphAsset(graph);
    }
    void TearDown() override { Engine::Object::DestroyImmediate(owner); }

    BehaviorGraphAsset* graph = nullptr;
    BehaviorGraph* owner = nullptr;
};

// Follows one parameter through its stored default, an override and back. The frame times keep
// rising because a value is worked out once per timestamp, and a second read at the same time
// would return the old one.
TEST_F(ExposedParameterTest, AnUnsetParameterReadsItsStoredDefaultAfreshOnEachNewFrame) {
    auto speed = Parameter<FloatVariableParameter>(*graph, "Speed");
    speed->SetStoredValue(1.0f);
    // Null here means that no override is set and the stored default is being read.
    EXPECT_EQ(speed->variableInForce(), nullptr);
    EXPECT_FLOAT_EQ(speed->GetValue(At(1.0f)), 1.0f);
    speed->SetStoredValue(2.0f);
    // The default is already 2, but frame time 1.0 was read before the change and keeps its 1.
    // Frame time 1.1 is the first to see 2.
    EXPECT_FLOAT_EQ(speed->GetValue(At(1.0f)), 1.0f) << "once per frame timestamp";
    EXPECT_FLOAT_EQ(speed->GetValue(At(1.1f)), 2.0f);

    // Writing nothing falls back to the stored default again.
    speed->SetValue(5.0f);
    EXPECT_FLOAT_EQ(speed->GetValue(At(1.2f)), 5.0f);
    // Clearing the override brings back 2, the latest stored default; writing 5 had left that
    // default alone.
    speed->SetValue(nullptr);
    EXPECT_EQ(speed->variableInForce(), nullptr);
    EXPECT_FLOAT_EQ(speed->GetValue(At(1.3f)), 2.0f);
    speed->SetValue(5.0f);
    speed->SetValue(nullptr, Engine::TypeId::Of<std::nullptr_t>()); // what SetProperty(name, nullptr) hands on
    EXPECT_FLOAT_EQ(speed->GetValue(At(1.4f)), 2.0f);

    // Reading gives the parameter itself, which follows whatever it holds.
    EXPECT_EQ(speed->Variable().get(), speed.get());
    // The cast takes the parameter to its untyped base first, so that both sides are compared as
    // pointers of the same type.
    EXPECT_EQ(speed->VariableInternal().get(), static_cast<Verrin::Gestures::IVariable<>*>(speed.get()));
}

// Values are accepted as a typed variable, a function of the frame or an untyped variable whose
// value type fits. The rest must throw and leave the earlier value in force.
TEST_F(ExposedParameterTest, WritingTakesAVariableOrAValueOfTheTypeAndRefusesTheRest) {
    auto speed = Parameter<FloatVariableParameter>(*graph, "Speed");
    auto threshold = Parameter<ThresholdVariableParameter>(*graph, "Limit");
    auto icon = Parameter<PositionVariableParameter>(*graph, "Icon");
    BehaviorGraphInstance instance = owner->CreateInstance();
    const UserFrame frame = At(1.0f);

    instance.SetProperty("Speed", std::make_shared<Verrin::Gestures::ConstantVariable<float>>(3.0f));
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Speed")->GetValue(frame), 3.0f);
    // Read on the same frame as the constant before it, so a newly set variable takes effect
    // without waiting for a new timestamp. At time 1.0 the function gives 1.0 * 2 = 2.
    instance.SetProperty("Speed", [](const UserFrame& f) { return f.Timestamp * 2.0f; });
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Speed")->GetValue(frame), 2.0f);
    // The variable is passed without its value type, so the parameter has to find out at run time
    // that it yields a float. A threshold parameter takes a float variable here, not a Threshold.
    const std::shared_ptr<Verrin::Gestures::IVariable<>> untyped = Verrin::Gestures::Variable::Create(4.0f);
    instance.SetProperty("Limit", untyped);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Limit")->GetValue(frame), 4.0f);

    struct Refused {
        const char* parameter;
        std::string expected;
    };
    // The exact texts matter. "Limit" reports float because that is the value type of a threshold
    // parameter, and an int is not converted to float even though C++ would do so implicitly.
    const Refused cases[] = {
        {"Speed", "int is neither a IVariable<float> nor a float."},
        {"Limit", "int is neither a IVariable<float> nor a float."},
        {"Icon", "int is neither a IVariable<Position> nor a Position."},
    };
    for (const Refused& c : cases) {
        try {
            instance.SetProperty(c.parameter, 7);
            // Reached only if SetProperty did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.parameter << " took an int";
        } catch (const Engine::InvalidCastException& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
    // A variable of another value type, even untyped, is refused too, and nothing changes.
    EXPECT_THROW(instance.SetProperty("Speed", Verrin::Gestures::Variable::Create(Vector3::one())), Engine::InvalidCastException);
    const std::shared_ptr<Verrin::Gestures::IVariable<>> hand = Verrin::Gestures::Variable::Create(Hand::Left);
    EXPECT_THROW(instance.SetProperty("Limit", hand), Engine::InvalidCastException);
    // At time 2.0 the function set earlier gives 2.0 * 2 = 4, which shows that it is still in
    // force after the refused writes.
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Speed")->GetValue(At(2.0f)), 4.0f);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Limit")->GetValue(frame), 4.0f);

    // The contract without the value type keeps only variables of it.
    speed->SetVariableInternal(hand);
    speed->SetVariableInternal(nullptr);
    EXPECT_EQ(speed->variableInForce(), nullptr);
}

// A play space moved to (1, 0, 2), turned a quarter about up and scaled by 2.
UserFrame Moved(float t) {
    UserFrame frame = At(t);
    // To go from world to local, a position loses the origin, is turned back and is halved. World
    // (3, 1, 2) less (1, 0, 2) is (2, 1, 0); the turn about up leaves its height alone, so the
    // local height is 0.5.
    frame.PlaySpace = PoseScale(Position(1, 0, 2), Quaternion::AngleAxis(90.0f, Vector3::up()), 2.0f);
    return frame;
}

// Compares by distance with a small absolute tolerance, since turning by a quaternion and back
// leaves rounding errors. Positions and directions are converted to Vector3 on the way in.
bool ParameterNear(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-5f; }

// Covers the three kinds of value that convert differently: a position is moved, turned and
// scaled, a vector is turned and scaled, and a direction is only turned. A parameter set to local
// space is the control that must not change at all.
TEST_F(ExposedParameterTest, AWorldSpaceParameterIsLocalInsideTheGraphAndWorldOutside) {
    auto icon = Parameter<PositionVariableParameter>(*graph, "Icon");
    auto aim = Parameter<Verrin::Gestures::DirectionVariableParameter>(*graph, "Aim");
    auto size = Parameter<Verrin::Gestures::VectorVariableParameter>(*graph, "Size");
    auto local = Parameter<PositionVariableParameter>(*graph, "Local");
    // Set before CreateInstance, so that the instance is made from a graph that already has this
    // setting.
    local->Settings()->Space = Space::Local;
    EXPECT_EQ(icon->Settings()->Space, Space::World) << "the space of a new parameter";
    BehaviorGraphInstance instance = owner->CreateInstance();

    const UserFrame frame = Moved(1.0f);
    const Quaternion inverse = Quaternion::Inverse(frame.PlaySpace.Rotation);
    // No frame is passed when a property is set, so the conversion has to wait until the value is
    // read and uses the play space of the frame given then.
    instance.SetProperty("Icon", Position(3, 1, 2));
    instance.SetProperty("Aim", Direction(1, 0, 0));
    instance.SetProperty("Size", Vector3(0, 4, 0));
    instance.SetProperty("Local", Position(3, 1, 2));
    // Read back by name: the world values.
    EXPECT_TRUE(ParameterNear(instance.GetProperty<Position>("Icon")->GetValue(frame), Vector3(3, 1, 2)));
    EXPECT_TRUE(ParameterNear(instance.GetProperty<Direction>("Aim")->GetValue(frame), Vector3(1, 0, 0)));
    EXPECT_TRUE(ParameterNear(instance.GetProperty<Vector3>("Size")->GetValue(frame), Vector3(0, 4, 0)));
    EXPECT_TRUE(ParameterNear(instance.GetProperty<Position>("Local")->GetValue(frame), Vector3(3, 1, 2)));
    // Inside the graph (the parameter itself, as a parameter node passes it on): the local values.
    BehaviorGraphAsset* clone = instance.GraphAsset();
    // The instance has its own graph asset, so its parameters are looked up there by name instead
    // of through the pointers used to build the graph.
    auto* cloneIcon = dynamic_cast<PositionVariableParameter*>(clone->FindParameterByName("Icon"));
    auto* cloneAim = dynamic_cast<Verrin::Gestures::DirectionVariableParameter*>(clone->FindParameterByName("Aim"));
    auto* cloneSize = dynamic_cast<Verrin::Gestures::VectorVariableParameter*>(clone->FindParameterByName("Size"));
    auto* cloneLocal = dynamic_cast<PositionVariableParameter*>(clone->FindParameterByName("Local"));
    // Here (2, 1, 0) is the world position less the play space origin, and 0.5 undoes the scale of
    // 2.
    EXPECT_TRUE(ParameterNear(cloneIcon->GetValue(frame), inverse * Vector3(2, 1, 0) * 0.5f));
    // Neither the origin nor the scale enters, so the direction keeps its length of 1.
    EXPECT_TRUE(ParameterNear(cloneAim->GetValue(frame), inverse * Vector3(1, 0, 0)));
    // The length 4 is halved to 2 by the scale, but the origin is not subtracted, as it would be
    // for a position.
    EXPECT_TRUE(ParameterNear(cloneSize->GetValue(frame), inverse * Vector3(0, 2, 0)));
    EXPECT_TRUE(ParameterNear(cloneLocal->GetValue(frame), Vector3(3, 1, 2)));

    // Set by type, the value is stored as it is.
    instance.SetProperty(Position(3, 1, 2));
    // Icon, the Position parameter added first, received the value, and no conversion was applied
    // although its space is World. The frame time is new because Icon was already read at 1.0.
    EXPECT_TRUE(ParameterNear(cloneIcon->GetValue(Moved(2.0f)), Vector3(3, 1, 2)));
}

// Builds a graph that detects a hand height greater than the limit, where the limit itself depends
// on the last detection. That gives hysteresis: the same height can be detected on the way down
// and not on the way up.
TEST_F(ExposedParameterTest, AThresholdFollowsWhetherItsGraphWasLastDetected) {
    auto hand = Parameter<Verrin::Gestures::HandVariableParameter>(*graph, "Hand");
    auto limit = Parameter<ThresholdVariableParameter>(*graph, "Limit");
    auto unused = Parameter<ThresholdVariableParameter>(*graph, "Unused");
    limit->SetStoredValue(Threshold{1.0f, 0.8f});
    unused->SetStoredValue(Threshold{5.0f, 6.0f});
    auto& getHand = AddParameterNode(*graph, *hand, ParameterAccessor::Get);
    auto& getLimit = AddParameterNode(*graph, *limit, ParameterAccessor::Get);
    auto& pose = graph->AddNode<HandPoseNode>();
    auto& height = graph->AddNode<HeightNode>();
    auto& above = graph->AddNode<GreaterThanNode>();
    graph->Connect(getHand, "output", pose, "Hand");
    graph->Connect(pose, "Pose", height, "Vector");
    graph->Connect(height, "Height", above, "A");
    graph->Connect(getLimit, "output", above, "B");
    graph->Enable();
    // Listing the comparison node here makes its result the condition that the graph evaluates.
    graph->conditionsStack()->nodeGUIDs.push_back(above.GUID());
    // The threshold is not yet tied to a graph, even after Enable. The link appears in the course
    // of the evaluations below, and only for a parameter that a node uses.
    EXPECT_EQ(limit->GraphAsset(), nullptr);

    ScriptedUserHistory history;
    // `limit` is the threshold expected after the evaluation, so it is the one that the next
    // step's height is compared with.
    struct Step {
        float height;
        bool detected;
        float limit;
    };
    // Up past 1 m, then down to 0.8 m before it lets go.
    const Step steps[] = {{0.9f, false, 1.0f}, {1.1f, true, 0.8f}, {0.9f, true, 0.8f}, {0.7f, false, 1.0f}, {0.9f, false, 1.0f}};
    for (const Step& s : steps) {
        history.SetHandHeight(Hand::Left, s.height);
        EXPECT_EQ(BehaviorGraphExtensions::Evaluate(*owner, history), s.detected) << s.height;
        // The time must move on before the limit is read, since the value for the old timestamp
        // was fixed before the new detection result was known. The next step evaluates at this
        // same time.
        history.frame.Timestamp += 0.01f;
        EXPECT_FLOAT_EQ(limit->GetValue(history.frame), s.limit) << s.height;
        // Stays at its undetected value of 5 even on the steps where the graph is detected,
        // because it is not tied to the graph.
        EXPECT_FLOAT_EQ(unused->GetValue(history.frame), 5.0f) << "no parameter node uses it";
    }
    EXPECT_EQ(limit->GraphAsset(), graph);
    EXPECT_EQ(unused->GraphAsset(), nullptr);
}

// Speed has a Set node with a connected input and Untouched has one without. Only the connected
// node may replace what the caller set on the instance.
TEST_F(ExposedParameterTest, ASetParameterNodeOverridesWhatWasSetBeforeTheCompile) {
    auto speed = Parameter<FloatVariableParameter>(*graph, "Speed");
    auto untouched = Parameter<FloatVariableParameter>(*graph, "Untouched");
    untouched->SetStoredValue(9.0f);
    auto& compare = graph->AddNode<GreaterThanNode>();
    compare.TypeIn<Verrin::Gestures::SerializedFloatVariable>("A", 2.0f);
    auto& subtract = graph->AddNode<SubtractNode>();
    subtract.TypeIn<Verrin::Gestures::SerializedFloatVariable>("A", 10.0f);
    subtract.TypeIn<Verrin::Gestures::SerializedFloatVariable>("B", 3.0f);
    // The node's input is 10 - 3 = 7, the value expected for Speed below.
    graph->Connect(subtract, "Result", AddParameterNode(*graph, *speed, ParameterAccessor::Set), "input");
    AddParameterNode(*graph, *untouched, ParameterAccessor::Set); // nothing connected
    graph->Enable();

    BehaviorGraphInstance instance = owner->CreateInstance();
    // Set before the first Evaluate, so both values are in place when the graph is compiled.
    instance.SetProperty("Speed", 1.0f).SetProperty("Untouched", 4.0f);
    const UserFrame frame = At(1.0f);
    instance.Evaluate(frame);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Speed")->GetValue(frame), 7.0f);
    // Neither the unconnected Set node nor the stored default of 9 displaces the 4 set by the
    // caller.
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Untouched")->GetValue(frame), 4.0f);
    // After the compile a property set takes effect from the next evaluation.
    instance.SetProperty("Speed", 1.0f);
    // Read at a later time because the 7 was already read at time 1.0.
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Speed")->GetValue(At(2.0f)), 1.0f);
}

TEST_F(ExposedParameterTest, TypeNamesAndSettings) {
    struct Named {
        std::shared_ptr<Engine::Graphs::ExposedParameter> parameter;
        const char* shortType;
        Engine::TypeId valueType;
    };
    using Verrin::Gestures::VariablePtr;
    // Float and Threshold share the value type VariablePtr<float>, so only the short type name
    // tells those two apart.
    const Named cases[] = {
        {std::make_shared<FloatVariableParameter>(), "Float", Engine::TypeId::Of<VariablePtr<float>>()},
        {std::make_shared<Verrin::Gestures::DirectionVariableParameter>(), "Direction", Engine::TypeId::Of<VariablePtr<Direction>>()},
        {std::make_shared<PositionVariableParameter>(), "Position", Engine::TypeId::Of<VariablePtr<Position>>()},
        {std::make_shared<Verrin::Gestures::VectorVariableParameter>(), "Vector3", Engine::TypeId::Of<VariablePtr<Vector3>>()},
        {std::make_shared<Verrin::Gestures::HandVariableParameter>(), "Hand", Engine::TypeId::Of<VariablePtr<Hand>>()},
        {std::make_shared<Verrin::Gestures::PoseVariableParameter>(), "PoseData", Engine::TypeId::Of<VariablePtr<PoseData>>()},
        {std::make_shared<Verrin::Gestures::RangeVariableParameter>(), "Range",
         Engine::TypeId::Of<VariablePtr<Verrin::Common::Range>>()},
        {std::make_shared<ThresholdVariableParameter>(), "Threshold", Engine::TypeId::Of<VariablePtr<float>>()},
    };
    for (const Named& c : cases) {
        EXPECT_EQ(c.parameter->shortType(), c.shortType);
        EXPECT_EQ(c.parameter->GetValueType(), c.valueType) << c.shortType;
    }

    // The parameter is a temporary that is gone after this statement, so the settings object must
    // be able to outlive it. The cast below checks that its class is the float one.
    auto settings = std::make_shared<FloatVariableParameter>()->CreateSettings();
    auto* floats = dynamic_cast<Verrin::Gestures::FloatSettings*>(settings.get());
    ASSERT_NE(floats, nullptr);
    EXPECT_EQ(floats->mode, Verrin::Gestures::FloatMode::Default);
    EXPECT_EQ(floats->min, 0.0f);
    EXPECT_EQ(floats->max, 1.0f);

    Verrin::Gestures::FloatSettings a, b;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.max = 2.0f;
    EXPECT_FALSE(a.Equals(b));
    // Copying `a` back before each change leaves a single field different, so each inequality is
    // down to that field alone.
    b = a;
    b.mode = Verrin::Gestures::FloatMode::Slider;
    EXPECT_FALSE(a.Equals(b));
    b = a;
    b.isHidden = true;
    EXPECT_FALSE(a.Equals(b));
    Verrin::Gestures::DirectionSettings direction, sameDirection;
    Verrin::Gestures::PositionSettings position;
    EXPECT_TRUE(direction.Equals(sameDirection));
    EXPECT_EQ(direction.GetHashCode(), sameDirection.GetHashCode());
    // Both objects still have their default values, so the difference in class is enough to make
    // them unequal.
    EXPECT_FALSE(direction.Equals(position)) << "settings of another class";
    sameDirection.Space = Space::Local;
    EXPECT_FALSE(direction.Equals(sameDirection));
    EXPECT_FALSE(a.Equals(direction));
}

// Compares both fields without a tolerance. Equal thresholds must also have equal hash codes,
// which takes care for NaN and for the two zeros.
TEST(ThresholdTest, EqualityIsExactButNotANumberEqualsItself) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Threshold a, b;
        bool equal;
    };
    // 2.0000002f is the next float above 2, so the smallest possible step already counts as
    // different. Zero and minus zero are equal despite their different bits, and NaN matches NaN,
    // which the built-in float comparison would deny.
    const Case cases[] = {
        {{1, 2}, {1, 2}, true},       {{1, 2}, {2, 1}, false},     {{1, 2}, {1, 2.0000002f}, false},
        {{nan, 2}, {nan, 2}, true},   {{0.0f, 1}, {-0.0f, 1}, true}, {{nan, 2}, {1, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.WhenUndetected << ", " << c.a.WhenDetected;
        // Hash codes are compared for equal pairs only, since unequal values are allowed to
        // collide.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
}

// Loads one parameter of each kind, reads the values through the owner, then saves and loads
// again. Some fields are left out of the stored text on purpose to show what they fall back to.
TEST_F(ExposedParameterTest, EveryParameterKindIsStoredAndReadBack) {
    const char* stored = R"({
      "parameters": [
        {"type": "Verrin.Gestures.FloatVariableParameter", "guid": "f", "name": "Float", "value": 0.5,
         "settings": {"isHidden": true, "mode": "Slider", "min": -1, "max": 2}},
        {"type": "Verrin.Gestures.DirectionVariableParameter", "guid": "d", "name": "Direction", "value": [0, 1, 0],
         "settings": {"space": "Local"}},
        {"type": "Verrin.Gestures.PositionVariableParameter", "guid": "p", "name": "Position", "value": [1, 2, 3]},
        {"type": "Verrin.Gestures.VectorVariableParameter", "guid": "v", "name": "Vector", "value": [4, 5, 6]},
        {"type": "Verrin.Gestures.HandVariableParameter", "guid": "h", "name": "Hand", "value": "Right"},
        {"type": "Verrin.Gestures.PoseVariableParameter", "guid": "pose", "name": "Pose",
         "value": {"position": [1, 0, 0], "lostTracking": true}},
        {"type": "Verrin.Gestures.RangeVariableParameter", "guid": "r", "name": "Range", "value": {"min": 0.2, "max": 0.8}},
        {"type": "Verrin.Gestures.ThresholdVariableParameter", "guid": "t", "name": "Threshold",
         "value": {"whenUndetected": 0.04, "whenDetected": 0.02}}
      ]
    })";
    // The stored text names no graph type at its top level, so the type name is passed in. The
    // second load below manages without it, from the saved form.
    Engine::Graphs::GraphAsset* loaded =
        Engine::Graphs::GraphAsset::Load(nlohmann::json::parse(stored), "Stored", BehaviorGraphAsset::StoredTypeName);
    auto* asset = dynamic_cast<BehaviorGraphAsset*>(loaded);
    ASSERT_NE(asset, nullptr);
    // Replaces the asset given in SetUp, so that the reads by name below go to the loaded
    // parameters.
    owner->SetGraphAsset(asset);
    const UserFrame frame = At(1.0f);
    EXPECT_FLOAT_EQ(owner->GetProperty<float>("Float", frame), 0.5f);
    EXPECT_EQ(Vector3(owner->GetProperty<Direction>("Direction", frame)), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3(owner->GetProperty<Position>("Position", frame)), Vector3(1, 2, 3));
    EXPECT_EQ(owner->GetProperty<Vector3>("Vector", frame), Vector3(4, 5, 6));
    EXPECT_EQ(owner->GetProperty<Hand>("Hand", frame), Hand::Right);
    const PoseData pose = owner->GetProperty<PoseData>("Pose", frame);
    EXPECT_EQ(Vector3(pose.Position), Vector3(1, 0, 0));
    // The stored pose has no rotation, and a missing one reads as identity.
    EXPECT_TRUE(pose.Rotation.ExactlyEquals(Quaternion::identity()));
    EXPECT_TRUE(pose.LostTracking);
    EXPECT_EQ(owner->GetProperty<Verrin::Common::Range>("Range", frame), Verrin::Common::Range(0.2f, 0.8f));
    // Nothing has been evaluated or detected, so the threshold reads as its undetected value, 0.04
    // and not 0.02.
    EXPECT_FLOAT_EQ(owner->GetProperty<float>("Threshold", frame), 0.04f);
    const auto* floats = dynamic_cast<FloatVariableParameter*>(asset->FindParameterByName("Float"))->Settings();
    EXPECT_TRUE(floats->isHidden);
    EXPECT_EQ(floats->mode, Verrin::Gestures::FloatMode::Slider);
    EXPECT_FLOAT_EQ(floats->min, -1.0f);

    const nlohmann::json saved = asset->Save();
    Engine::Graphs::GraphAsset* again = Engine::Graphs::GraphAsset::Load(saved, "Again");
    // Saving the reloaded asset must reproduce the same JSON, so nothing that Save writes is lost
    // or altered by Load.
    EXPECT_EQ(again->Save(), saved);
    EXPECT_EQ(saved["parameters"][1]["settings"]["space"], "Local");
    // Parameters are saved in their stored order, so index 2 is Position. It was stored without
    // settings, and the default space is written out explicitly.
    EXPECT_EQ(saved["parameters"][2]["settings"]["space"], "World");
    // This asset was never given to a BehaviorGraph, so TearDown does not reach it and the test
    // destroys it itself.
    Engine::Object::DestroyImmediate(again);
}

} // namespace

} // namespace ExposedParameterTests
