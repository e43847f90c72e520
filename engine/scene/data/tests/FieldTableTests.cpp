// Field tables: registration rules, inherited fields, property access and copies through a table.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace FieldTableTests {

using namespace Engine;
using namespace SceneDataTesting;
using SceneDataTest::SceneDataFixture;

using FieldTableRules = SceneDataFixture;

// Checks field tables from registration to use: lookup by type, name and alias, refused
// registrations, member access, copying, and the type check on values read from a scene file. The
// fixture's component types come with tables, while the small types declared here get theirs, if
// at all, inside a test. FieldTableBuilder chains Field, FormerName and Base calls and finishes
// with Register. Plain must have no table when the refusal test looks for it, whereas the last
// test registers one for it.
struct Plain {
    int a = 0;
    int b = 0;
};
struct PlainBase {
    int a = 0;
};
struct PlainDerived : PlainBase {
    int b = 0;
};
// Has no table of its own, which is why Derived cannot name it as its Base.
class Unregistered : public SceneComponent {};
class Derived final : public Unregistered {};

TEST_F(FieldTableRules, AreFoundByTypeStoredNameAndAlias) {
    const FieldTable* probe = FieldTables::Find<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(FieldTables::Find("Test.Probe, Test"), probe);
    EXPECT_EQ(FieldTables::Find("Test.OldProbe"), probe);
    EXPECT_EQ(FieldTables::Find("Test.Nope"), nullptr);
    // The former name leads to the same field entry as the current one, not to a second entry.
    EXPECT_EQ(probe->FindField("_speed"), probe->FindField("speed"));
    EXPECT_TRUE(probe->isComponent());
    EXPECT_TRUE(TypeRegistry::IsAssignableTo(TypeId::Of<Probe>(), TypeId::Of<Component>()));
    // Inherited fields come first.
    const FieldTable* fancy = FieldTables::Find<FancyMarker>();
    ASSERT_EQ(fancy->fields().size(), 2u);
    EXPECT_EQ(fancy->fields()[0].name, "note");
    EXPECT_TRUE(TypeRegistry::IsAssignableTo(TypeId::Of<FancyMarker>(), TypeId::Of<Marker>()));
}

TEST_F(FieldTableRules, RegistrationRefusesWhatCannotBeRight) {
    // Probe already has a table, and a new name does not make a second one acceptable.
    EXPECT_THROW(FieldTableBuilder<Probe>("Test.ProbeAgain").Register(), InvalidOperationException);
    // FormerName applies to the field added just before it, so b would claim the name a, which is
    // already a field.
    EXPECT_THROW(FieldTableBuilder<Plain>("Test.Plain").Field("a", &Plain::a).Field("b", &Plain::b).FormerName("a").Register(),
                 ArgumentException);
    EXPECT_THROW(FieldTableBuilder<Derived>("Test.Derived").Base<Unregistered>().Register(), ArgumentException);
    // Throws at the call itself, without Register, because no field has been added for the name to
    // belong to.
    EXPECT_THROW(FieldTableBuilder<Plain>("Test.Plain").FormerName("x"), InvalidOperationException);
    // None of the refused ones left a table or a type behind.
    EXPECT_EQ(FieldTables::Find<Plain>(), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Test.Plain"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Test.Derived"), nullptr);
}

// A member declared in a base class needs no table of the base.
TEST_F(FieldTableRules, DataMembersOfABaseClassAreFields) {
    // &PlainDerived::a has the type int PlainBase::*, since a is declared in the base, so Field
    // must accept member pointers of a base class.
    const FieldTable& table = FieldTableBuilder<PlainDerived>("Test.PlainDerived")
                                  .Field("a", &PlainDerived::a)
                                  .Field("b", &PlainDerived::b)
                                  .Register();
    PlainDerived value;
    table.FindField("a")->set(&value, std::any(4));
    table.FindField("b")->set(&value, std::any(5));
    EXPECT_EQ(value.a, 4);
    EXPECT_EQ(std::any_cast<int>(table.FindField("b")->get(&value)), 5);
}

TEST_F(FieldTableRules, FieldsAreTheTypesPropertiesToo) {
    Scene& scene = SceneManager::CreateScene("S");
    Probe* probe = scene.CreateSceneObject("P")->AddComponent<Probe>();
    probe->SetSpeed(3.0f);
    const TypeInfo* info = TypeRegistry::Get<Probe>();
    ASSERT_NE(info, nullptr);
    const MemberInfo* speed = info->FindMember("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetValueAs<float>(probe), 3.0f);
    speed->SetValue(probe, std::any(5.0f));
    EXPECT_EQ(probe->speed(), 5.0f);
    const FieldInfo* label = FieldTables::Find<Probe>()->FindField("label");
    // The std::string is spelled out because std::any("named") would hold a const char* instead.
    label->set(probe, std::any(std::string("named")));
    EXPECT_EQ(probe->label, "named");
    // An int is not converted to text: a value of the wrong type throws.
    EXPECT_THROW(label->set(probe, std::any(3)), InvalidCastException);
}

TEST_F(FieldTableRules, CopyFieldsCopiesEveryReadableField) {
    Scene& scene = SceneManager::CreateScene("S");
    FancyMarker* from = scene.CreateSceneObject("A")->AddComponent<FancyMarker>();
    FancyMarker* to = scene.CreateSceneObject("B")->AddComponent<FancyMarker>();
    // One inherited field and one of its own, so the copy has to cover both halves of the table.
    from->note = "n";
    from->level = 3;
    FieldTables::Find<FancyMarker>()->CopyFields(from, to);
    EXPECT_EQ(to->note, "n");
    EXPECT_EQ(to->level, 3);
}

TEST_F(FieldTableRules, RegisterOnceRunsOnce) {
    int runs = 0;
    FieldTables::RegisterOnce("FieldTableTests.Once", [&] { ++runs; });
    FieldTables::RegisterOnce("FieldTableTests.Once", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // A registration that threw may be tried again.
    EXPECT_THROW(FieldTables::RegisterOnce("FieldTableTests.Throws", [] { throw ArgumentException("no", "x"); }), ArgumentException);
    // The throwing call did not use up its key, so this one runs and takes the count from 1 to 2.
    FieldTables::RegisterOnce("FieldTableTests.Throws", [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

// A polymorphic value must be assignable to the list's base.
TEST_F(FieldTableRules, PolymorphicValuesAreTypeChecked) {
    // Registered so that the reader knows the name and rejects the entry for its type, not as an
    // unknown name.
    FieldTableBuilder<Plain>("Test.PlainValue").Field("a", &Plain::a).Register();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "conditions": [ { "type": "Test.PlainValue", "a": 1 }, { "type": "Test.Condition" } ] } } ] } ] })",
                                       "poly.json", options);
    // One error for each bad entry: the first does not stop the reading of the second.
    ASSERT_EQ(plan->errors().size(), 2u);
    EXPECT_NE(plan->errors()[0].message.find("'Test.PlainValue' is not a Test.Condition"), std::string::npos);
    EXPECT_NE(plan->errors()[1].message.find("cannot be made"), std::string::npos);
}

} // namespace FieldTableTests
