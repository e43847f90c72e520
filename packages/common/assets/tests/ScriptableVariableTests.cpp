/*
 * Pins down how a scriptable variable behaves: one object holding a field for every kind of value,
 * plus a kind that decides which conversion gives its field's value. The first group of tests
 * works on variables directly, covering conversion, storing by run-time type, wrappers that
 * forward to another variable, and JSON storage that refers to objects by registry key. The second
 * group attaches sync components to a scene object, steps the frame loop and checks what was
 * copied from a component's member into the variable. Both fixtures reset the global state they
 * use before and after each test, because registry keys and scene objects would otherwise carry
 * over.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/ScriptableVariable.h"
#include "packages/common/assets/ScriptableVariableSync.h"
#include "packages/common/assets/ScriptableVariableUtil.h"
#include "packages/common/assets/ScriptableVariableWrapper.h"

namespace ScriptableVariableTests {

using namespace Verrin::Common;
using Engine::AnimationCurve;
using Engine::Bounds;
using Engine::Color;
using Engine::Quaternion;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
using K = ScriptableVariableType;
using nlohmann::json;

namespace {

// A type derived from Engine::Object, needed to tell an exact Engine::Object* from a derived
// pointer. Inside a std::any the two are different types: the utility maps the first to
// ObjectReference and a Texture* to String.
class Texture : public Engine::Object {
public:
    Texture() : Engine::Object("texture") {}
};

// Every field holds something other than its default.
void FillAll(ScriptableVariable& v, Engine::Object* object) {
    // The numbers here are repeated in Conversions() and in the round-trip test, so a change must
    // be made in all of them. For example 7, 2.5 and 0x24 are compared literally there.
    v.SetIntValue(7);
    v.SetBoolValue(true);
    v.SetFloatValue(2.5f);
    v.SetStringValue("text");
    v.SetColorValue({0.1f, 0.2f, 0.3f, 0.4f});
    v.SetObjectValue(object);
    // Bits 2 and 5 (4 + 32 = 36), so a mask is not confused with the integer 7 or with a plain
    // layer index.
    v.SetLayerMaskValue(0x24);
    v.SetVector2Value({1, 2});
    v.SetVector3Value({1, 2, 3});
    v.SetVector4Value({1, 2, 3, 4});
    v.SetRectValue({1, 2, 3, 4});
    // A straight line from (0, 0) to (1, 2), which gives 1.0 at time 0.5; the round-trip test
    // evaluates it at that point after loading.
    v.SetAnimationCurveValue(std::make_shared<AnimationCurve>(AnimationCurve::Linear(0, 0, 1, 2)));
    // The second argument is the full size, so the stored extents are half of it: a size of 2
    // gives 1 on each axis.
    v.SetBoundsValue(Bounds({1, 2, 3}, {2, 2, 2}));
    auto gradient = std::make_shared<Gradient>();
    gradient->colorKeys = {{Color::red(), 0.0f}, {Color::blue(), 1.0f}};
    gradient->alphaKeys = {{1.0f, 0.0f}, {0.5f, 1.0f}};
    gradient->mode = GradientMode::Fixed;
    v.SetGradientValue(gradient);
    v.SetQuaternionValue({0.5f, 0.5f, 0.5f, 0.5f});
}

// The kind each conversion answers to, and whether it currently gives a non-default value.
struct Conversion {
    // Compared with the variable's current kind: the conversion must give its value when the two
    // are equal and must not when they differ.
    K kind;
    std::function<bool(const ScriptableVariable&)> givesValue;
};

// Each check assumes a variable prepared by FillAll, since it compares with the values set there
// or with a default-constructed value. ObjectReference has no entry, so under that kind every
// check in the table must be false.
std::vector<Conversion> Conversions() {
    return {
        {K::Integer, [](const ScriptableVariable& v) { return static_cast<int32_t>(v) == 7; }},
        {K::Boolean, [](const ScriptableVariable& v) { return static_cast<bool>(v); }},
        {K::Float, [](const ScriptableVariable& v) { return static_cast<float>(v) == 2.5f; }},
        {K::String, [](const ScriptableVariable& v) { return static_cast<std::string>(v) == "text"; }},
        {K::Color, [](const ScriptableVariable& v) { return !static_cast<Color>(v).ExactlyEquals(Color()); }},
        {K::LayerMask, [](const ScriptableVariable& v) { return static_cast<Engine::LayerMask>(v).value == 0x24; }},
        {K::Vector2, [](const ScriptableVariable& v) { return static_cast<Vector2>(v) == Vector2(1, 2); }},
        {K::Vector3, [](const ScriptableVariable& v) { return static_cast<Vector3>(v) == Vector3(1, 2, 3); }},
        {K::Vector4, [](const ScriptableVariable& v) { return static_cast<Vector4>(v) == Vector4(1, 2, 3, 4); }},
        {K::Rect, [](const ScriptableVariable& v) { return static_cast<Rect>(v) == Rect(1, 2, 3, 4); }},
        {K::AnimationCurve, [](const ScriptableVariable& v) { return static_cast<std::shared_ptr<AnimationCurve>>(v) != nullptr; }},
        {K::Bounds, [](const ScriptableVariable& v) { return !(static_cast<Bounds>(v) == Bounds()); }},
        {K::Gradient, [](const ScriptableVariable& v) { return static_cast<std::shared_ptr<Gradient>>(v) != nullptr; }},
        {K::Quaternion, [](const ScriptableVariable& v) { return !static_cast<Quaternion>(v).ExactlyEquals(Quaternion()); }},
    };
}

// Tests register their own local objects under keys, and those objects end with the test body.
// Clearing the registry on both sides keeps one test's keys from being found by the next, even if
// an earlier user of the registry left some behind.
class ScriptableVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose and examine them through LogCapture; the echo
        // would only fill the test output with expected messages.
        Engine::Log::SetEchoToStderr(false);
        AssetRegistry::Clear();
    }
    void TearDown() override { AssetRegistry::Clear(); }
};

} // namespace

// Tries 16 kinds against 14 conversions. With the kind Float, for instance, only the float check
// may succeed, although the integer field still holds 7 and the text field "text". ObjectReference
// and the number 7, which names no kind, must make every conversion give something other than the
// filled value.
TEST_F(ScriptableVariableTest, ConversionsGiveTheValueOnlyForTheChosenKind) {
    Texture texture;
    ScriptableVariable variable("all");
    FillAll(variable, &texture);
    for (const K kind : {K::Integer, K::Boolean, K::Float, K::String, K::Color, K::ObjectReference, K::LayerMask,
                         K::Vector2, K::Vector3, K::Vector4, K::Rect, K::AnimationCurve, K::Bounds, K::Gradient,
                         K::Quaternion, static_cast<K>(7)}) {
        // Changes the kind only. The fields are filled once before the loop, so each round also
        // shows that earlier changes of kind erased nothing.
        variable.SetVariableType(kind);
        for (const Conversion& c : Conversions())
            EXPECT_EQ(c.givesValue(variable), c.kind == kind) << "kind " << static_cast<int>(kind) << ", conversion "
                                                              << static_cast<int>(c.kind);
    }
    // The fields keep what they hold whatever the kind.
    EXPECT_EQ(variable.ObjectValue(), &texture);
    EXPECT_EQ(variable.IntValue(), 7);
}

TEST_F(ScriptableVariableTest, AFloatOfTwoAndAHalfConvertsToItselfAndToIntZero) {
    ScriptableVariable variable;
    variable.SetVariableType(K::Float);
    variable.SetFloatValue(2.5f);
    EXPECT_EQ(static_cast<float>(variable), 2.5f);
    // Zero, not 2: a conversion for another kind gives the default and does not convert the number
    // that is held.
    EXPECT_EQ(static_cast<int32_t>(variable), 0);
    EXPECT_EQ(variable.name(), "ScriptableVariable");
}

// Two forms of SetValue are exercised. The std::any form goes by the exact type inside, while the
// typed form also takes text literals and pointers or handles to classes derived from
// Engine::Object. Either way only the matching field changes; the kind has to be set separately.
TEST_F(ScriptableVariableTest, SetValueStoresByRunTimeTypeAndNeverChangesTheKind) {
    Texture texture;
    // Shared pointers, so the cases can tell two outcomes apart: passing the pointer must store
    // that same object, while passing the curve by value needs only an equal one.
    auto curve = std::make_shared<AnimationCurve>(AnimationCurve::Constant(0, 1, 3));
    auto gradient = std::make_shared<Gradient>();
    struct Case {
        const char* name;
        std::function<void(ScriptableVariable&)> set;
        std::function<bool(const ScriptableVariable&)> stored;
    };
    const Case cases[] = {
        {"int", [](auto& v) { v.SetValue(std::any(int32_t{9})); }, [](const auto& v) { return v.IntValue() == 9; }},
        {"bool", [](auto& v) { v.SetValue(std::any(true)); }, [](const auto& v) { return v.BoolValue(); }},
        {"float", [](auto& v) { v.SetValue(std::any(1.5f)); }, [](const auto& v) { return v.FloatValue() == 1.5f; }},
        {"string", [](auto& v) { v.SetValue(std::any(std::string("s"))); }, [](const auto& v) { return v.StringValue() == "s"; }},
        {"text literal", [](auto& v) { v.SetValue("lit"); }, [](const auto& v) { return v.StringValue() == "lit"; }},
        {"color", [](auto& v) { v.SetValue(std::any(Color::red())); }, [](const auto& v) { return v.ColorValue() == Color::red(); }},
        {"object", [&](auto& v) { v.SetValue(std::any(static_cast<Engine::Object*>(&texture))); },
         [&](const auto& v) { return v.ObjectValue() == &texture; }},
        {"derived object pointer", [&](auto& v) { v.SetValue(&texture); }, [&](const auto& v) { return v.ObjectValue() == &texture; }},
        {"derived object handle", [&](auto& v) { v.SetValue(Engine::Handle<Texture>(&texture)); },
         [&](const auto& v) { return v.ObjectValue() == &texture; }},
        {"layer mask", [](auto& v) { v.SetValue(std::any(Engine::LayerMask(3))); }, [](const auto& v) { return v.LayerMaskValue().value == 3; }},
        {"vector2", [](auto& v) { v.SetValue(std::any(Vector2(5, 6))); }, [](const auto& v) { return v.Vector2Value() == Vector2(5, 6); }},
        {"vector3", [](auto& v) { v.SetValue(std::any(Vector3(5, 6, 7))); }, [](const auto& v) { return v.Vector3Value() == Vector3(5, 6, 7); }},
        {"vector4", [](auto& v) { v.SetValue(std::any(Vector4(5, 6, 7, 8))); }, [](const auto& v) { return v.Vector4Value() == Vector4(5, 6, 7, 8); }},
        {"rect", [](auto& v) { v.SetValue(std::any(Rect(5, 6, 7, 8))); }, [](const auto& v) { return v.RectValue() == Rect(5, 6, 7, 8); }},
        {"shared curve", [&](auto& v) { v.SetValue(std::any(curve)); }, [&](const auto& v) { return v.AnimationCurveValue() == curve; }},
        {"curve by value", [&](auto& v) { v.SetValue(std::any(*curve)); }, [&](const auto& v) { return *v.AnimationCurveValue() == *curve; }},
        {"bounds", [](auto& v) { v.SetValue(std::any(Bounds({1, 1, 1}, {4, 4, 4}))); },
         [](const auto& v) { return v.BoundsValue() == Bounds({1, 1, 1}, {4, 4, 4}); }},
        {"gradient", [&](auto& v) { v.SetValue(std::any(gradient)); }, [&](const auto& v) { return v.GradientValue() == gradient; }},
        {"quaternion", [](auto& v) { v.SetValue(std::any(Quaternion::identity())); },
         [](const auto& v) { return v.QuaternionValue().ExactlyEquals(Quaternion::identity()); }},
    };
    for (const Case& c : cases) {
        // A new variable for each case, so a value stored by an earlier case cannot satisfy this
        // one's check.
        ScriptableVariable variable;
        variable.SetVariableType(K::Integer);
        variable.SetIntValue(4);
        c.set(variable);
        EXPECT_TRUE(c.stored(variable)) << c.name;
        EXPECT_EQ(variable.VariableType(), K::Integer) << c.name;
    }

    // A 3D vector on an Integer variable: the int conversion still reads the old integer.
    ScriptableVariable variable;
    // The kind is not set here, so reading 4 back through the int conversion also shows that a new
    // variable starts as Integer.
    variable.SetIntValue(4);
    variable.SetValue(std::any(Vector3(1, 2, 3)));
    EXPECT_EQ(variable.Vector3Value(), Vector3(1, 2, 3));
    EXPECT_EQ(static_cast<int32_t>(variable), 4);
}

// Storing demands an exact type match: no widening or narrowing from int64_t, int16_t, uint32_t or
// double takes place. Null pointers and empty handles do not clear a field either; they leave the
// earlier value in place.
TEST_F(ScriptableVariableTest, SetValueIgnoresOtherTypesAndNulls) {
    Texture texture;
    ScriptableVariable variable;
    FillAll(variable, &texture);
    // The serialized form covers the kind and the stored fields together, so a single comparison
    // at the end notices a change to any of them.
    const json before = Engine::Json::Serialize(variable);
    struct Other {};
    const std::any ignored[] = {
        std::any(),
        std::any(int64_t{5}),
        std::any(2.0),
        std::any(int16_t{3}),
        std::any(uint32_t{3}),
        std::any(Other{}),
        std::any(static_cast<Engine::Object*>(nullptr)),
        std::any(std::shared_ptr<AnimationCurve>()),
        std::any(std::shared_ptr<Gradient>()),
        std::any(Engine::Handle<Engine::Object>()),
        std::any(static_cast<Texture*>(&texture)), // derived pointers are recognised only by the typed form
    };
    for (const std::any& value : ignored) variable.SetValue(value);
    // These two use the typed form, where the static type is known although the pointer is null.
    // Null text must be caught before a std::string is made from it, as that construction is
    // undefined.
    variable.SetValue(static_cast<Texture*>(nullptr));
    variable.SetValue(static_cast<const char*>(nullptr));
    EXPECT_EQ(Engine::Json::Serialize(variable), before);
}

// The lookup depends on the type inside the std::any, not on its value, so a null curve pointer
// still maps to AnimationCurve. Types without a kind of their own, such as double, int16_t or
// Texture*, fall back to String.
TEST_F(ScriptableVariableTest, TheUtilityMapsExactTypesToKindsAndKindsToTypes) {
    Texture texture;
    struct Case {
        const char* name;
        std::any value;
        K kind;
    };
    const Case cases[] = {
        {"int", int32_t{1}, K::Integer},
        {"bool", false, K::Boolean},
        {"float", 1.0f, K::Float},
        {"string", std::string(), K::String},
        {"color", Color(), K::Color},
        {"object", static_cast<Engine::Object*>(&texture), K::ObjectReference},
        {"texture", &texture, K::String},
        {"16-bit integer", int16_t{1}, K::String},
        {"double", 1.0, K::String},
        {"layer mask", Engine::LayerMask(), K::LayerMask},
        {"vector2", Vector2(), K::Vector2},
        {"vector3", Vector3(), K::Vector3},
        {"vector4", Vector4(), K::Vector4},
        {"rect", Rect(), K::Rect},
        {"curve", std::shared_ptr<AnimationCurve>(), K::AnimationCurve},
        {"bounds", Bounds(), K::Bounds},
        {"gradient", std::shared_ptr<Gradient>(), K::Gradient},
        {"quaternion", Quaternion(), K::Quaternion},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptableVariableUtil::ToScriptableVariableType(c.value), c.kind) << c.name;
    // An empty std::any has no type to look up, so it is refused instead of getting the String
    // fallback.
    EXPECT_THROW(ScriptableVariableUtil::ToScriptableVariableType(std::any()), Engine::ArgumentNullException);

    EXPECT_EQ(ScriptableVariableUtil::ToType(K::Float), Engine::TypeId::Of<float>());
    EXPECT_EQ(ScriptableVariableUtil::ToType(K::ObjectReference), Engine::TypeId::Of<Engine::Object>());
    EXPECT_EQ(ScriptableVariableUtil::ToType(K::Gradient), Engine::TypeId::Of<Gradient>());
    // These numbers lie between or outside the defined kinds. The reverse mapping answers them
    // with a null type id and does not throw.
    for (int gap : {7, 12, 13, 18, -1}) EXPECT_TRUE(ScriptableVariableUtil::ToType(static_cast<K>(gap)).IsNull()) << gap;
}

// Two wrappers share one variable and a third wraps the first, so a write through any route must
// be visible through the others. Reading 4.0 from the outermost wrapper takes two steps: to first,
// then to speed.
TEST_F(ScriptableVariableTest, AWrapperReadsAndWritesTheVariableItStandsFor) {
    ScriptableVariable speed("speed");
    ScriptableVariableWrapper first("first", &speed);
    ScriptableVariableWrapper second("second", &speed);
    ScriptableVariableWrapper ofWrapper("of wrapper", &first);

    first.SetVariableType(K::Float);
    first.SetFloatValue(4.0f);
    EXPECT_EQ(speed.VariableType(), K::Float);
    EXPECT_EQ(speed.FloatValue(), 4.0f);
    EXPECT_EQ(second.FloatValue(), 4.0f);
    EXPECT_EQ(static_cast<float>(ofWrapper), 4.0f);

    // Storing text fills the string field of the shared variable but leaves its kind at Float,
    // which is why the string conversion afterwards gives empty text while StringValue() gives
    // "fast".
    second.SetValue(std::any(std::string("fast")));
    EXPECT_EQ(speed.StringValue(), "fast");
    EXPECT_EQ(first.StringValue(), "fast");
    EXPECT_EQ(static_cast<std::string>(first), ""); // the kind is still Float

    // Its own fields stay untouched.
    EXPECT_EQ(static_cast<const ScriptableVariable&>(first).ScriptableVariable::FloatValue(), 0.0f);
}

// Reads, writes and conversions all throw when there is no target; none falls back to the
// wrapper's own fields. A target destroyed later counts the same as one that was never set.
TEST_F(ScriptableVariableTest, AWrapperWithoutAVariableFailsOnEveryAccess) {
    ScriptableVariableWrapper empty("empty");
    EXPECT_THROW(empty.FloatValue(), Engine::NullReferenceException);
    EXPECT_THROW(empty.SetIntValue(1), Engine::NullReferenceException);
    EXPECT_THROW(static_cast<int32_t>(empty), Engine::NullReferenceException);
    {
        // Created with new because DestroyImmediate ends its life; a local object would be
        // destroyed a second time at the end of the block.
        auto* gone = new ScriptableVariable("gone");
        empty.SetScriptableVariable(gone);
        Engine::Object::DestroyImmediate(gone);
    }
    EXPECT_THROW(empty.VariableType(), Engine::NullReferenceException);
}

// Forwarding around a loop would never reach a real variable, so a loop is refused when the target
// is set. Both the direct case (a to a) and the indirect one (a to b, which already forwards to a)
// are covered, and a keeps its null target.
TEST_F(ScriptableVariableTest, AWrapperCannotStandForItself) {
    ScriptableVariableWrapper a("a");
    ScriptableVariableWrapper b("b", &a);
    EXPECT_THROW(a.SetScriptableVariable(&a), Engine::ArgumentException);
    EXPECT_THROW(a.SetScriptableVariable(&b), Engine::ArgumentException);
    EXPECT_EQ(a.scriptableVariable(), nullptr);
}

TEST_F(ScriptableVariableTest, StoredFieldsRoundTrip) {
    Texture texture;
    // An object reference is stored as its registry key, so the texture must be registered before
    // serializing, and still be registered when loading turns the key back into the same pointer.
    AssetRegistry::Register("textures/stone", texture);
    ScriptableVariable variable("all");
    FillAll(variable, &texture);
    variable.SetVariableType(K::Gradient);

    const json stored = Engine::Json::Serialize(variable);
    // The kind is stored as its number, so renumbering the enumeration would change the meaning of
    // data already stored.
    EXPECT_EQ(stored["_variableType"], 16);
    EXPECT_EQ(stored["_objectValue"], "textures/stone");
    EXPECT_EQ(stored["_layerMaskValue"], 0x24);
    EXPECT_EQ(stored["_rectValue"], (json{{"x", 1.0}, {"y", 2.0}, {"width", 3.0}, {"height", 4.0}}));
    EXPECT_EQ(stored["_boundsValue"]["extents"], (json{{"x", 1.0}, {"y", 1.0}, {"z", 1.0}}));

    ScriptableVariable loaded("loaded");
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_EQ(Engine::Json::Serialize(loaded), stored);
    EXPECT_EQ(loaded.ObjectValue(), &texture);
    EXPECT_EQ(loaded.VariableType(), K::Gradient);
    // Compares the contents through the pointers, so the loaded gradient need not be the same
    // object as the original.
    EXPECT_EQ(*loaded.GradientValue(), *variable.GradientValue());
    EXPECT_EQ(loaded.AnimationCurveValue()->Evaluate(0.5f), 1.0f);

    // Null curves and gradients stay null.
    ScriptableVariable plain;
    ScriptableVariable plainLoaded;
    Engine::Json::Deserialize(Engine::Json::Serialize(plain), plainLoaded);
    EXPECT_EQ(plainLoaded.AnimationCurveValue(), nullptr);
    EXPECT_EQ(plainLoaded.GradientValue(), nullptr);
}

// Two levels of failure are told apart. An unknown kind number or asset key is logged and loading
// continues; a value of the wrong shape throws, and then nothing from that document may be
// applied.
TEST_F(ScriptableVariableTest, BadStoredDataIsLoggedOrRefusedAndLosesNothing) {
    ScriptableVariable variable("v");
    variable.SetIntValue(3);

    {
        Engine::LogCapture log;
        Engine::Json::Deserialize(json{{"_variableType", 12}, {"_objectValue", "no/such/asset"}}, variable);
        // One error for the kind 12, which names nothing, and one for the key that no asset is
        // registered under.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
        EXPECT_EQ(static_cast<int>(variable.VariableType()), 12); // kept as stored
        EXPECT_EQ(variable.ObjectValue(), nullptr);
        // The document has no _intValue, and a field that is absent keeps what it held, so the 3
        // set at the start survives.
        EXPECT_EQ(variable.IntValue(), 3);
        EXPECT_EQ(Engine::Json::Serialize(variable)["_variableType"], 12);
    }

    const json before = Engine::Json::Serialize(variable);
    // Each document pairs a valid integer with one malformed value: text for a float, a vector
    // without z, curve keys that are not an array, a colour key with only a time. If fields were
    // applied one by one, the integer could turn from 3 to 9 before the failure; the comparison
    // with the earlier state rules that out.
    const json cases[] = {
        json{{"_intValue", 9}, {"_floatValue", "fast"}},
        json{{"_intValue", 9}, {"_vector3Value", {{"x", 1}, {"y", 2}}}},
        json{{"_intValue", 9}, {"_animationCurveValue", {{"keys", 3}}}},
        json{{"_intValue", 9}, {"_gradientValue", {{"colorKeys", {{{"time", 0}}}}}}},
    };
    for (const json& bad : cases) {
        EXPECT_THROW(Engine::Json::Deserialize(bad, variable), json::exception) << bad.dump();
        EXPECT_EQ(Engine::Json::Serialize(variable), before) << bad.dump();
    }
}

// A wrapper's target is saved as a registry key, so the target has to be registered before the
// wrapper is serialized.
TEST_F(ScriptableVariableTest, AWrapperStoresItsVariableByKey) {
    ScriptableVariable speed("speed");
    AssetRegistry::Register("variables/speed", speed);
    ScriptableVariableWrapper wrapper("wrapper", &speed);
    AssetRegistry::Register("variables/wrapper", wrapper);

    const json stored = Engine::Json::Serialize(wrapper);
    EXPECT_EQ(stored["_scriptableVariable"], "variables/speed");
    EXPECT_TRUE(stored.contains("_floatValue")); // its own fields are stored too

    ScriptableVariableWrapper loaded("loaded");
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_EQ(loaded.scriptableVariable(), &speed);

    // Data that would make a wrapper stand for itself is refused with a message.
    ScriptableVariableWrapper other("other", &wrapper);
    AssetRegistry::Register("variables/other", other);
    Engine::LogCapture log;
    // Only the target key differs from valid data. Since other already forwards to wrapper,
    // loading it into wrapper would close a loop. Setting such a target in code throws, but
    // loading logs an error and leaves the target null, dropping the earlier link to speed.
    json cycle = stored;
    cycle["_scriptableVariable"] = "variables/other";
    Engine::Json::Deserialize(cycle, wrapper);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "would stand for itself"));
    EXPECT_EQ(wrapper.scriptableVariable(), nullptr);
}

// ---- sync component -----------------------------------------------------------------------------

namespace {

// Holds one field in a base class, so that member lookup has to go beyond the component's own
// type.
class GaugeBase : public Engine::SceneComponent {
public:
    int32_t baseCount = 0;
};

// Offers a sync component different sorts of member: public fields, a private field, a read-only
// computed property and a double, which syncing does not support.
class Gauge : public GaugeBase {
public:
    float level = 0.0f;
    std::string label;
    Engine::Vector3 offset;
    void SetHidden(int32_t value) { _hidden = value; }
    float Doubled() const { return level * 2.0f; }
    double precise = 0.0;

    static void Register() {
        // The type registry lasts longer than one test while SetUp calls this before each, so a
        // second call must not register the names again.
        if (Engine::TypeRegistry::Get<Gauge>() != nullptr) return;
        Engine::TypeBuilder<GaugeBase>("Tests.SyncGaugeBase").Base<Engine::SceneComponent>().Field("baseCount", &GaugeBase::baseCount).Register();
        Engine::TypeBuilder<Gauge>("Tests.SyncGauge")
            .Base<GaugeBase>()
            .Field("level", &Gauge::level)
            .Field("label", &Gauge::label)
            .Field("offset", &Gauge::offset)
            .Field("_hidden", &Gauge::_hidden)
            .Field("precise", &Gauge::precise)
            .Property("doubled", &Gauge::Doubled)
            .Register();
    }

private:
    // Private, yet Register can hand its member pointer to the builder because it is itself a
    // member of the class. SetHidden exists so that a test can give it a value.
    int32_t _hidden = 0;
};

// Registered nowhere.
class Unregistered : public Engine::SceneComponent {
public:
    // Shares its name with a field of Gauge, so a failed lookup is due to the unregistered type
    // and not to the name. The value 1 would show up in the variable, which the test expects to
    // stay at 0.
    float level = 1.0f;
};

// Adds a scene object with a Gauge to the base fixture. All sync components made here write to the
// one variable, which is a fixture member and therefore still exists while TearDown resets the
// application.
class SyncTest : public ScriptableVariableTest {
protected:
    void SetUp() override {
        ScriptableVariableTest::SetUp();
        Engine::Application::Reset();
        Gauge::Register();
        object = Engine::SceneObject::Create("gauge");
        gauge = object->AddComponent<Gauge>();
    }
    void TearDown() override {
        Engine::Application::Reset();
        ScriptableVariableTest::TearDown();
    }
    ScriptableVariableSync* Sync(Engine::Component* component, std::string member) {
        return object->AddComponent<ScriptableVariableSync>(component, std::move(member), &variable);
    }
    // Runs one step of 0.02 seconds; the tests expect a single step to be enough for a sync
    // component to copy its member.
    static void Frame() { Engine::FrameLoop::Step(0.02f); }

    Engine::SceneObject* object = nullptr;
    Gauge* gauge = nullptr;
    ScriptableVariable variable{"synced"};
};

} // namespace

TEST_F(SyncTest, FindsFieldsAndPropertiesOfTheTypeAndItsBases) {
    gauge->level = 1.5f;
    gauge->baseCount = 4;
    gauge->SetHidden(9);
    struct Case {
        const char* member;
        std::function<bool(const ScriptableVariable&)> stored;
    };
    const Case cases[] = {
        {"level", [](const auto& v) { return v.FloatValue() == 1.5f; }},
        {"doubled", [](const auto& v) { return v.FloatValue() == 3.0f; }},
        {"_hidden", [](const auto& v) { return v.IntValue() == 9; }},
        {"baseCount", [](const auto& v) { return v.IntValue() == 4; }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored, so the value checked below must come from this
        // case's frame.
        variable.SetFloatValue(0.0f);
        variable.SetIntValue(0);
        ScriptableVariableSync* sync = Sync(gauge, c.member);
        // The member is already resolved before the first frame. ASSERT stops the test here, as
        // the later checks mean little without it.
        ASSERT_NE(sync->memberInfo(), nullptr) << c.member;
        Frame();
        EXPECT_TRUE(c.stored(variable)) << c.member;
        // Without this the sync for "level" would keep writing 1.5 to the same float field in
        // which the next case expects the 3.0 of "doubled".
        Engine::Object::DestroyImmediate(sync);
    }
}

// Two syncs share the variable without conflict because the member's type picks the field: the
// float goes to one and the text to another. An outside write to the float lasts until the next
// frame, while one to the text lasts until the component's own text changes.
TEST_F(SyncTest, PlainValuesAreStoredEveryFrameTextOnlyWhenItChanges) {
    Sync(gauge, "level");
    Sync(gauge, "label");
    gauge->level = 2.0f;
    gauge->label = "low";
    Frame();
    EXPECT_EQ(variable.FloatValue(), 2.0f);
    EXPECT_EQ(variable.StringValue(), "low");

    // Someone else writes the variable: the float is put back at once, the unchanged text is not.
    variable.SetFloatValue(9.0f);
    variable.SetStringValue("other");
    Frame();
    EXPECT_EQ(variable.FloatValue(), 2.0f);
    EXPECT_EQ(variable.StringValue(), "other");

    gauge->label = "high";
    Frame();
    EXPECT_EQ(variable.StringValue(), "high");
    EXPECT_EQ(variable.VariableType(), K::Integer); // never changed by syncing
}

// A double is not narrowed to float: the variable keeps its 1.0 although the member holds 3.0.
TEST_F(SyncTest, MembersOfUnsupportedTypesAreIgnored) {
    Sync(gauge, "precise");
    gauge->precise = 3.0;
    variable.SetFloatValue(1.0f);
    Frame();
    EXPECT_EQ(variable.FloatValue(), 1.0f);
}

TEST_F(SyncTest, StaysIdleWithoutComponentMemberOrRegisteredType) {
    auto* unregistered = object->AddComponent<Unregistered>();
    struct Case {
        const char* name;
        Engine::Component* component;
        const char* member;
    };
    const Case cases[] = {
        {"no component", nullptr, "level"},
        {"unknown member", gauge, "missing"},
        {"unregistered type", unregistered, "level"},
    };
    for (const Case& c : cases) {
        // Starts before the sync component is created, so messages from its creation count as well
        // as those from the frame.
        Engine::LogCapture log;
        ScriptableVariableSync* sync = Sync(c.component, c.member);
        Frame();
        EXPECT_EQ(sync->memberInfo(), nullptr) << c.name;
        EXPECT_EQ(log.Entries().size(), 0u) << c.name;
        EXPECT_EQ(variable.FloatValue(), 0.0f) << c.name;
        Engine::Object::DestroyImmediate(sync);
    }
}

TEST_F(SyncTest, StopsOnceTheComponentIsDestroyed) {
    Sync(gauge, "level");
    gauge->level = 5.0f;
    // Shows that the sync works while the gauge exists; otherwise the unchanged value after its
    // destruction would prove nothing.
    Frame();
    EXPECT_EQ(variable.FloatValue(), 5.0f);
    Engine::Object::DestroyImmediate(gauge);
    // Moves the value away from 5.0, so a late copy of the destroyed gauge's level would be
    // noticed.
    variable.SetFloatValue(0.0f);
    Engine::LogCapture log;
    Frame();
    EXPECT_EQ(variable.FloatValue(), 0.0f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

} // namespace ScriptableVariableTests
