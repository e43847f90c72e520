// Member references: a component and one of its stored members, checked against the component's field
// table when the file is read, read as the member's own type and written only with exactly that type.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/MemberReference.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace MemberReferenceTests {

using namespace Engine;
using SceneDataTest::SceneDataFixture;

// Target of the references under test. Three members are plain fields, while the pressure is
// private and reachable just through its accessor pair, so the tests cover both ways a field table
// can expose a member. It is left open for BigGauge to derive from.
class Gauge : public SceneComponent {
public:
    float level = 0.0f;
    Vector3 drift;
    bool lit = false;
    float Pressure() const { return _pressure; }
    void SetPressure(float value) { _pressure = value; }

private:
    float _pressure = 0.0f;
};

// Adds one int of its own, so a reference can name either a member inherited from Gauge or one
// that Gauge's table doesn't know.
class BigGauge final : public Gauge {
public:
    int ticks = 0;
};

// Reads one member, writes one float member.
class Dial final : public SceneComponent {
public:
    // Takes a member of any listed type; the tests bind it to floats, a vector, a bool and an int.
    MemberReference input;
    // Registered with a float-only codec, so a file that points it at a member of another type is
    // refused on reading.
    MemberReference output;
};

void RegisterTypes() {
    // SetUp calls this before each test, so registration goes through RegisterOnce under a key of
    // its own.
    FieldTables::RegisterOnce("MemberReferenceTests", [] {
        // The order of the fields matters: the unknown-member case expects the error to list
        // "level, drift, lit, pressure" in just this order, without the former name "_level". That
        // former name belongs to the field declared right before it, so "_level" reads the same
        // 2.5 as "level".
        FieldTableBuilder<Gauge>("Test.BoilerGauge")
            .Field("level", &Gauge::level)
            .FormerName("_level")
            .Field("drift", &Gauge::drift)
            .Field("lit", &Gauge::lit)
            .Field("pressure", &Gauge::Pressure, &Gauge::SetPressure)
            .Register();
        // Base<Gauge> is what lets a reference to a big gauge name "level". It works in one
        // direction only: "ticks" on a plain gauge is refused.
        FieldTableBuilder<BigGauge>("Test.BigBoilerGauge").Base<Gauge>().Field("ticks", &BigGauge::ticks).Register();
        // WritableMember<float> puts the type check at read time, with the error on
        // "output.member". CopyFromFields makes a clone of a live dial carry its two references,
        // which the last test depends on.
        FieldTableBuilder<Dial>("Test.BoilerDial")
            .Field("input", &Dial::input)
            .Field("output", &Dial::output, Codecs::WritableMember<float>())
            .CopyFromFields()
            .Register();
    });
}

class MemberReferences : public SceneDataFixture {
protected:
    void SetUp() override {
        // The base goes first, since it sets up the engine, the schema and the read options; the
        // types here must then be registered before a test reads a file that names them.
        SceneDataFixture::SetUp();
        RegisterTypes();
    }

    // A boiler with a gauge (id "gauge") and a big gauge below it, and a dial with the given fields.
    static std::string Boiler(const std::string& dialFields) {
        // The argument is spliced in as the value of "fields", so it must be a complete JSON
        // object with its braces. The two gauges hold different levels, 2.5 and 9, so a reference
        // bound to the wrong one shows up in the value read.
        return R"({ "scene": "Works", "objects": [
            { "name": "Boiler", "id": "boiler", "components": [ { "type": "Test.BoilerGauge", "id": "gauge",
                "fields": { "level": 2.5, "drift": [3, 4, 0], "lit": true, "pressure": 7 } } ],
              "children": [ { "name": "Big", "id": "big", "components": [ { "type": "Test.BigBoilerGauge", "id": "bigGauge",
                "fields": { "level": 9, "ticks": 4 } } ] } ] },
            { "name": "Dial", "components": [ { "type": "Test.BoilerDial", "fields": )" +
               dialFields + R"( } ] } ] })";
    }
};

TEST_F(MemberReferences, AFileReferenceReadsTheMemberAsItsOwnType) {
    struct Case {
        const char* name;
        const char* input;
        const char* object;
        // The type held here picks the checks as well as the value, so each literal must have the
        // member's exact type: 2.5f for a float, 4 for an int.
        std::any expected;
    };
    const Case cases[] = {
        {"a float field", R"({"component": "gauge", "member": "level"})", "Boiler", 2.5f},
        {"a former name", R"({"component": "gauge", "member": "_level"})", "Boiler", 2.5f},
        {"a vector", R"({"component": "gauge", "member": "drift"})", "Boiler", Vector3(3, 4, 0)},
        {"a boolean", R"({"component": "gauge", "member": "lit"})", "Boiler", true},
        {"a property", R"({"component": "gauge", "member": "pressure"})", "Boiler", 7.0f},
        {"an inherited member", R"({"component": "bigGauge", "member": "level"})", "Big", 9.0f},
        {"an own member of a derived table", R"({"component": "bigGauge", "member": "ticks"})", "Big", 4},
        {"an object: its first component with the member", R"({"object": "big", "member": "ticks"})", "Big", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wraps the case's reference into the dial's fields, giving for example {"input":
        // {"component": "gauge", "member": "level"}}.
        Scene* scene = Build(Boiler(std::string(R"({"input": )") + c.input + "}"));
        ASSERT_NE(scene, nullptr);
        const MemberReference& input = ComponentAt<Dial>(*scene, "Dial")->input;
        ASSERT_TRUE(input.IsBound());
        EXPECT_EQ(&input.component()->sceneObject(), At(*scene, std::string(c.object) == "Boiler" ? "Boiler" : "Boiler/Big"));
        // The pointer form of any_cast gives null on a mismatch instead of throwing, so the chain
        // finds the held type. Whatever is not a float, vector or bool counts as an int; a case of
        // a further type needs a branch here and a value check below.
        EXPECT_EQ(input.type(), [&] {
            if (std::any_cast<float>(&c.expected)) return TypeId::Of<float>();
            if (std::any_cast<Vector3>(&c.expected)) return TypeId::Of<Vector3>();
            if (std::any_cast<bool>(&c.expected)) return TypeId::Of<bool>();
            return TypeId::Of<int>();
        }());
        // One of these four blocks runs for each case. ReadAs returns an optional, so an empty
        // result fails the comparison too.
        if (const float* f = std::any_cast<float>(&c.expected)) {
            EXPECT_EQ(input.ReadAs<float>(), *f);
        }
        if (const Vector3* v = std::any_cast<Vector3>(&c.expected)) {
            EXPECT_EQ(input.ReadAs<Vector3>(), *v);
        }
        if (const bool* b = std::any_cast<bool>(&c.expected)) {
            EXPECT_EQ(input.ReadAs<bool>(), *b);
        }
        if (const int* i = std::any_cast<int>(&c.expected)) {
            EXPECT_EQ(input.ReadAs<int>(), *i);
        }
        // Asking for another type gives nothing rather than a converted value.
        EXPECT_FALSE(input.ReadAs<double>().has_value());
        // Build makes a scene named "Built" on each pass, so this one is unloaded before the next
        // case.
        SceneManager::UnloadScene(*scene);
    }
}

TEST_F(MemberReferences, AFloatIsWrittenOnlyIntoAFloatMember) {
    // The input is bound to a vector on purpose, to have a bound reference that must refuse a
    // float. The output names the accessor-backed member, so its write has to go through
    // SetPressure.
    Scene* scene = Build(Boiler(R"({"input": {"component": "gauge", "member": "drift"},
                                    "output": {"component": "gauge", "member": "pressure"}})"));
    ASSERT_NE(scene, nullptr);
    Dial* dial = ComponentAt<Dial>(*scene, "Dial");
    Gauge* gauge = ComponentAt<Gauge>(*scene, "Boiler");
    EXPECT_TRUE(dial->output.Write(1.25f));
    EXPECT_EQ(gauge->Pressure(), 1.25f);
    EXPECT_EQ(dial->output.ReadAs<float>(), 1.25f);
    // The vector member takes no float, and a double is no float.
    EXPECT_FALSE(dial->input.Write(1.0f));
    // The literal 2.0 is a double; it is refused, not narrowed, and the pressure stays at the 1.25
    // written before.
    EXPECT_FALSE(dial->output.Write(2.0));
    EXPECT_EQ(gauge->drift, Vector3(3, 4, 0));
    EXPECT_EQ(gauge->Pressure(), 1.25f);
}

TEST_F(MemberReferences, AReferenceThatDoesNotResolveRefusesTheFile) {
    struct Case {
        const char* name;
        const char* fields;
        // Path of the error inside the dial's fields. It is "input.member" when the member's name
        // is missing, empty, unlisted on the named component or of the wrong type, and plain
        // "input" when the reference as a whole finds no component.
        const char* field;
        // Part of the expected message, matched as a substring, so a case quotes only the words
        // that matter to it.
        const char* message;
    };
    const Case cases[] = {
        {"unknown member", R"({"input": {"component": "gauge", "member": "depth"}})", "input.member",
         "Test.BoilerGauge has no member 'depth' (its members: level, drift, lit, pressure)"},
        {"a derived table's member on the base", R"({"input": {"component": "gauge", "member": "ticks"}})", "input.member",
         "has no member 'ticks'"},
        {"object without the member", R"({"input": {"object": "boiler", "member": "depth"}})", "input",
         "the object 'Boiler' has no component with a member 'depth'"},
        {"unknown component", R"({"input": {"component": "valve", "member": "level"}})", "input", "valve"},
        {"no member named", R"({"input": {"component": "gauge"}})", "input.member", "names its member"},
        {"an empty member name", R"({"input": {"component": "gauge", "member": ""}})", "input.member", "names its member"},
        {"no component named", R"({"input": {"member": "level"}})", "input", "names its component"},
        {"a stray key", R"({"input": {"component": "gauge", "member": "level", "scale": 2}})", "input.scale",
         "not a member of a member reference"},
        {"not an object", R"({"input": "gauge"})", "input", "expected a member"},
        {"a float output on a vector", R"({"output": {"component": "gauge", "member": "drift"}})", "output.member",
         "the member 'drift' of Test.BoilerGauge is a"},
        {"a float output on a bool", R"({"output": {"component": "gauge", "member": "lit"}})", "output.member", "not a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is only read, never built: a bad reference must already be refused at this
        // stage, with its place in the file recorded.
        auto plan = SceneReader::ReadScene(Boiler(c.fields), "works.json", options);
        ASSERT_FALSE(plan->ok());
        ASSERT_FALSE(plan->errors().empty());
        // Only the first error is compared, so each case should contain a single mistake.
        const SceneFileError& error = plan->errors().front();
        EXPECT_EQ(error.file, "works.json");
        EXPECT_EQ(error.object, "Dial");
        EXPECT_EQ(error.component, "Test.BoilerDial");
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST_F(MemberReferences, AGoneComponentReadsAsUnbound) {
    // An explicit null is accepted for a reference and leaves it unbound, which gives the test a
    // never-bound output beside an input that loses its target.
    Scene* scene = Build(Boiler(R"({"input": {"component": "gauge", "member": "level"}, "output": null})"));
    ASSERT_NE(scene, nullptr);
    Dial* dial = ComponentAt<Dial>(*scene, "Dial");
    EXPECT_FALSE(dial->output.IsBound());
    EXPECT_FALSE(dial->output.Write(1.0f));
    // Destroys the component alone; the boiler object and the dial stay alive. From here on the
    // input must answer like the null output, with no type, no value and a refused write.
    Object::DestroyImmediate(ComponentAt<Gauge>(*scene, "Boiler"));
    EXPECT_FALSE(dial->input.IsBound());
    EXPECT_FALSE(dial->input.type());
    EXPECT_FALSE(dial->input.Read().has_value());
    EXPECT_FALSE(dial->input.ReadAs<float>().has_value());
    EXPECT_FALSE(dial->input.Write(1.0f));
}

TEST_F(MemberReferences, CodeBindsOnlyAListedMember) {
    SceneObject* object = SceneObject::Create("Gauge");
    // A BigGauge is used so that binding "level" from code also has to look through the base
    // table.
    auto* gauge = object->AddComponent<BigGauge>();
    gauge->level = 3.0f;
    MemberReference level(*gauge, "level");
    EXPECT_EQ(level.member(), "level");
    EXPECT_EQ(level.ReadAs<float>(), 3.0f);
    EXPECT_TRUE(level.Write(4.0f));
    EXPECT_EQ(gauge->level, 4.0f);
    // From code there is no file to report against, so an unlisted name throws from the
    // constructor and no unbound reference is made.
    EXPECT_THROW(MemberReference(*gauge, "depth"), ArgumentException);
}

// A tank whose dial reads its own gauge.
const char* const kTank = R"({ "template": "tank", "root": { "name": "Tank",
    "components": [ { "type": "Test.BoilerGauge", "id": "own", "fields": { "level": 1 } },
                    { "type": "Test.BoilerDial", "fields": { "input": { "component": "own", "member": "level" },
                                                        "output": { "component": "own", "member": "pressure" } } } ] } })";

TEST_F(MemberReferences, EachTemplateInstanceRefersToItsOwnCopy) {
    // An empty scene is loaded first, so that the instances made without a parent have an active
    // scene to be placed in.
    SceneManager::RegisterScene("Works", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Works"));
    LoadTemplates({kTank});
    ObjectTemplate* tank = TemplateLibrary::Find("tank");
    ASSERT_NE(tank, nullptr);
    SceneObject* first = Instantiate(*tank);
    SceneObject* second = Instantiate(*tank);
    ASSERT_TRUE(first && second);
    // A clone of a live instance is copied through the field table and remapped into the clone.
    SceneObject* clone = Instantiate(*second);
    ASSERT_NE(clone, nullptr);
    // Compares component identity, not values: had the second instance or the clone kept a
    // reference to its source's gauge, the pointers would differ even though the levels might
    // match. Only the dial's table asks for a copy from its fields, so the cloned gauge's values
    // are not checked.
    for (SceneObject* instance : {first, second, clone}) {
        Dial* dial = instance->GetComponent<Dial>();
        EXPECT_EQ(dial->input.component(), instance->GetComponent<Gauge>());
        EXPECT_EQ(dial->output.component(), instance->GetComponent<Gauge>());
    }
}

} // namespace MemberReferenceTests
