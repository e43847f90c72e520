// Good scene files, each checked against the world it builds.
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace GoodFileTests {

using namespace Engine;
using namespace SceneDataTesting;
using SceneDataTest::SceneDataFixture;

// Builds scenes from JSON text and compares the resulting objects, components and references with
// what the text says. Most of the work is table driven: each GoodCase carries templates, a scene
// file and a check, and a single parameterized test loads the templates, builds the file and runs
// the check. The tests after the table cover templates made in code, cloning, the order of waking
// and creation hooks, and scenes loaded by name. GoodFiles is declared ahead because GoodCase
// mentions it in its check, while the class itself needs GoodCase as its parameter type.
class GoodFiles;

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores, as GoogleTest requires.
struct GoodCase {
    const char* name;
    std::vector<std::string> templates;
    const char* file;
    // Receives the fixture as well as the scene, for cases that compare against something the
    // fixture owns.
    std::function<void(GoodFiles&, Scene&)> check;
};

// The using declarations make the fixture's lookup helpers public here, because the check lambdas
// are not members and could not reach them otherwise.
class GoodFiles : public SceneDataFixture, public ::testing::WithParamInterface<GoodCase> {
public:
    using SceneDataFixture::At;
    using SceneDataFixture::ComponentAt;
    Handle<Sample> key() const { return brassKey; }
};

// The anchor names the id "hub" inside this same template, so each instance has to point it at its
// own Hub.
const char* const kWheel = R"({ "format": 1, "template": "wheel", "root":
  { "name": "Wheel", "position": [0, 0.5, 0],
    "components": [ { "type": "Test.Probe", "fields": { "count": 1, "label": "wheel", "anchor": "hub" } } ],
    "children": [ { "name": "Hub", "id": "hub", "components": [ { "type": "Test.Marker", "fields": { "note": "hub" } } ] } ] } })";

// Uses the wheel twice. Front overrides count from 1 to 2 and Back keeps 1; an override without a
// path applies to the instance's root. The anchor goes through the id of a nested instance and
// then by path to an object inside it.
const char* const kCart = R"({ "format": 1, "template": "cart", "root":
  { "name": "Cart", "id": "cart",
    "components": [ { "type": "Test.Probe", "fields": { "label": "cart", "anchor": { "object": "front", "path": "Hub" } } } ],
    "children": [
      { "name": "Front", "id": "front", "template": "wheel", "position": [1, 0, 0],
        "overrides": [ { "type": "Test.Probe", "fields": { "count": 2 } } ] },
      { "name": "Back", "template": "wheel", "position": [-1, 0, 0] } ] } })";

const GoodCase kGoodCases[] = {
    {"HierarchyAndTransforms", {}, R"({ "format": 1, "scene": "Yard", "objects": [
        { "name": "Tower", "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2], "layer": 4, "tag": "Finish",
          "children": [ { "name": "Door", "position": [0, 0, 1], "static": true,
                          "children": [ { "name": "Knob", "active": false } ] } ] },
        { "name": "Well", "rotation": [0, 0, 0, 2], "layer": "Default" } ] })",
     [](GoodFiles&, Scene& scene) {
         // Only Tower and Well are roots; Door and Knob hang below Tower.
         ASSERT_EQ(scene.rootCount(), 2u);
         SceneObject* tower = GoodFiles::At(scene, "Tower");
         ASSERT_NE(tower, nullptr);
         EXPECT_EQ(tower->transform().localPosition(), Vector3(1, 2, 3));
         EXPECT_EQ(tower->transform().localScale(), Vector3(2, 2, 2));
         // Compared with a tolerance because the angle passes through a quaternion and back.
         EXPECT_NEAR(tower->transform().localEulerAngles().y, 90.0f, 1e-3f);
         EXPECT_EQ(tower->layer(), 4);
         EXPECT_EQ(tower->tag(), "Finish");
         SceneObject* door = GoodFiles::At(scene, "Tower/Door");
         ASSERT_NE(door, nullptr);
         EXPECT_TRUE(door->isStatic());
         // World pose through the parent: rotated 90 degrees about y, scaled by 2.
         EXPECT_NEAR(door->transform().position().x, 3.0f, 1e-4f);
         // Door's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by Tower's
         // (1, 2, 3), giving (3, 2, 3). Without the turn, z would be 5.
         EXPECT_NEAR(door->transform().position().z, 3.0f, 1e-4f);
         SceneObject* knob = GoodFiles::At(scene, "Tower/Door/Knob");
         ASSERT_NE(knob, nullptr);
         EXPECT_FALSE(knob->activeSelf());
         SceneObject* well = GoodFiles::At(scene, "Well");
         ASSERT_NE(well, nullptr);
         // A quaternion of any length is taken as its direction.
         EXPECT_NEAR(well->transform().localRotation().w, 1.0f, 1e-6f);
     }},
    {"EveryCodec", {}, R"({ "scene": "Yard", "objects": [ { "name": "P", "components": [ { "type": "Test.Probe", "fields": {
        "flag": true, "count": -7, "small": 255, "speed": 2.5, "precise": 0.125, "label": "hi",
        "mood": "Angry", "flat": [1, 2], "cell": { "x": 3, "y": -4 }, "point": { "x": 1, "y": 2, "z": 3 },
        "wide": [1, 2, 3, 4], "turn": { "euler": [45, 0, 0] }, "tint": [1, 0.5, 0.25], "mask": ["Default"],
        "numbers": [1, 2, 3.0], "points": [[0, 0, 1], { "x": 1, "y": 0, "z": 0 }], "span": { "min": 1, "max": 2 },
        "conditions": [ { "type": "Test.Above", "threshold": 3 }, { "type": "Test.Named", "name": "n" }, null,
            { "type": "Test.AnyOf", "conditions": [ { "type": "Test.Named", "name": "m" }, null ] } ] } } ] } ] })",
     [](GoodFiles&, Scene& scene) {
         Probe* p = GoodFiles::ComponentAt<Probe>(scene, "P");
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(p->flag);
         EXPECT_EQ(p->count, -7);
         EXPECT_EQ(p->small, 255);
         // Exact comparison is fine here, as 2.5, 0.125 and 0.5 have exact binary forms.
         EXPECT_EQ(p->speed(), 2.5f);
         EXPECT_EQ(p->precise, 0.125);
         EXPECT_EQ(p->label, "hi");
         EXPECT_EQ(p->mood, Mood::Angry);
         EXPECT_EQ(p->flat, Vector2(1, 2));
         // Given as an object with x and y, while flat above is given as an array; vectors may be
         // written either way.
         EXPECT_EQ(p->cell, Vector2Int(3, -4));
         EXPECT_EQ(p->point, Vector3(1, 2, 3));
         EXPECT_EQ(p->wide, Vector4(1, 2, 3, 4));
         EXPECT_NEAR(p->turn.eulerAngles().x, 45.0f, 1e-3f);
         EXPECT_EQ(p->tint.a, 1.0f); // alpha left out
         EXPECT_EQ(p->tint.g, 0.5f);
         EXPECT_EQ(p->mask.value, 1); // "Default" is layer 0
         // The file writes the last number as 3.0, which is accepted for an integer because it has
         // no fraction.
         EXPECT_EQ(p->numbers, (std::vector<int32_t>{1, 2, 3}));
         ASSERT_EQ(p->points.size(), 2u);
         EXPECT_EQ(p->points[1], Vector3(1, 0, 0));
         EXPECT_EQ(p->span.max, 2.0f);
         ASSERT_EQ(p->conditions.size(), 4u);
         // The nested list is read by the same rules as the outer one: its null entry stays in
         // place and is described as such.
         EXPECT_EQ(p->conditions[3]->Describe(), "any of (named m, null)");
         EXPECT_EQ(p->conditions[0]->Describe(), "above 3.000000");
         EXPECT_EQ(p->conditions[1]->Describe(), "named n");
         // A null entry keeps its slot, so the conditions after it do not move up and the size is
         // 4.
         EXPECT_EQ(p->conditions[2], nullptr);
         EXPECT_EQ(p->afterLoads, 1);
     }},
    {"Curves", {}, R"({ "scene": "Yard", "objects": [
        { "name": "Short", "components": [ { "type": "Test.Probe", "fields": { "fade": [[1, 2], [0, 1, 0.5, 0.5]] } } ] },
        { "name": "Long", "components": [ { "type": "Test.Probe", "fields": { "fade": { "keys": [
            { "time": 0, "value": 0 }, { "time": 2, "value": 4, "inTangent": 2, "outTangent": 2 }, [2, 9] ],
            "postWrapMode": "Loop" } } } ] } ] })",
     [](GoodFiles&, Scene& scene) {
         Probe* shortForm = GoodFiles::ComponentAt<Probe>(scene, "Short");
         Probe* longForm = GoodFiles::ComponentAt<Probe>(scene, "Long");
         ASSERT_TRUE(shortForm && longForm);
         // Keys are sorted by time; a two-number key has flat tangents.
         ASSERT_EQ(shortForm->fade.length(), 2);
         // The file lists the key at time 1 first, yet this one, at time 0, comes out ahead. Its
         // four numbers are time 0, value 1 and two tangents of 0.5.
         EXPECT_EQ(shortForm->fade[0], Engine::Keyframe(0, 1, 0.5f, 0.5f));
         EXPECT_EQ(shortForm->fade[1], Engine::Keyframe(1, 2));
         // The bare array form has no place for wrap modes, so Clamp is what a curve gets by
         // default.
         EXPECT_EQ(shortForm->fade.postWrapMode(), Engine::WrapMode::Clamp);
         // Of two keys at one time the first is kept.
         ASSERT_EQ(longForm->fade.length(), 2);
         // The file also has [2, 9] at time 2. It comes second, so it is dropped and the value
         // stays 4 rather than 9.
         EXPECT_EQ(longForm->fade[1], Engine::Keyframe(2, 4, 2, 2));
         EXPECT_EQ(longForm->fade.preWrapMode(), Engine::WrapMode::Clamp);
         EXPECT_EQ(longForm->fade.postWrapMode(), Engine::WrapMode::Loop);
     }},
    {"ReferencesWithinTheFile", {}, R"({ "scene": "Yard", "objects": [
        { "name": "A", "id": "a", "components": [ { "type": "Test.Probe", "id": "probeA",
            "fields": { "target": "b", "anchor": { "object": "c" }, "partner": { "component": "probeB" },
                        "others": [ "b", { "object": "a" }, null ] } } ] },
        { "name": "B", "id": "b", "components": [ { "type": "Test.Marker" }, { "type": "Test.Probe", "id": "probeB",
            "fields": { "partner": "a", "target": null } } ],
          "children": [ { "name": "C", "id": "c" } ] } ] })",
     [](GoodFiles&, Scene& scene) {
         Probe* a = GoodFiles::ComponentAt<Probe>(scene, "A");
         Probe* b = GoodFiles::ComponentAt<Probe>(scene, "B");
         ASSERT_TRUE(a && b);
         // B stands later in the file than A, so a reference may point forward to an object not
         // yet read.
         EXPECT_EQ(a->target.Get(), GoodFiles::At(scene, "B"));
         // The file names an object, and the field's type decides what is taken from it: here its
         // transform.
         EXPECT_EQ(a->anchor.Get(), &GoodFiles::At(scene, "B/C")->transform());
         // Found by the component's own id, not by way of its object.
         EXPECT_EQ(a->partner.Get(), b);
         ASSERT_EQ(a->others.size(), 3u);
         EXPECT_EQ(a->others[0].Get(), b); // the first Probe of B, past its Marker
         EXPECT_EQ(a->others[1].Get(), a);
         // A null in the file leaves the reference unassigned, yet it still takes up a place in
         // the list.
         EXPECT_FALSE(a->others[2].WasAssigned());
         EXPECT_EQ(b->partner.Get(), a);
         EXPECT_FALSE(b->target.WasAssigned());
     }},
    {"FormerFieldNamesAndTypeAliases", {}, R"({ "scene": "Yard", "objects": [
        { "name": "Old", "components": [ { "type": "Test.OldProbe", "fields": { "_speed": 4 } } ] },
        { "name": "Full", "components": [ { "type": "Test.Probe, Test", "fields": { "speed": 5 } } ] },
        { "name": "Fancy", "components": [ { "type": "Test.FancyMarker", "fields": { "note": "inherited", "level": 2 } } ] } ] })",
     [](GoodFiles&, Scene& scene) {
         // Both the type alias and the field's former name are used at once, and the value still
         // reaches speed.
         EXPECT_EQ(GoodFiles::ComponentAt<Probe>(scene, "Old")->speed(), 4.0f);
         EXPECT_EQ(GoodFiles::ComponentAt<Probe>(scene, "Full")->speed(), 5.0f);
         FancyMarker* fancy = GoodFiles::ComponentAt<FancyMarker>(scene, "Fancy");
         ASSERT_NE(fancy, nullptr);
         // The note is declared in Marker and is set through the table of FancyMarker.
         EXPECT_EQ(fancy->note, "inherited");
         EXPECT_EQ(fancy->level, 2);
     }},
    {"TemplatesNestedTwoDeepWithOverrides", {kWheel, kCart}, R"({ "scene": "Yard", "objects": [
        { "name": "Cart A", "id": "cartA", "template": "cart", "position": [5, 0, 0],
          "overrides": [ { "path": "Front", "type": "Test.Probe", "fields": { "count": 3 } },
                         { "path": "Back/Hub", "type": "Test.Marker", "fields": { "note": "back hub" } } ] },
        { "name": "Driver", "components": [ { "type": "Test.Probe",
            "fields": { "anchor": { "object": "cartA", "path": "Front/Hub" }, "partner": { "object": "cartA", "path": "Back" } } } ] } ] })",
     [](GoodFiles&, Scene& scene) {
         SceneObject* cart = GoodFiles::At(scene, "Cart A");
         ASSERT_NE(cart, nullptr);
         // The position and name written on the instance replace those of the template's root.
         EXPECT_EQ(cart->transform().localPosition(), Vector3(5, 0, 0));
         Probe* front = GoodFiles::ComponentAt<Probe>(scene, "Cart A/Front");
         Probe* back = GoodFiles::ComponentAt<Probe>(scene, "Cart A/Back");
         ASSERT_TRUE(front && back);
         // The value passes through three layers: 1 from the wheel, 2 from the cart's override, 3
         // from the scene's, and the outermost wins.
         EXPECT_EQ(front->count, 3); // the scene's override over the cart's
         EXPECT_EQ(back->count, 1);  // the wheel's own
         EXPECT_EQ(front->transform().localPosition(), Vector3(1, 0, 0));
         // The path Back/Hub reaches into the nested wheel and changes that instance only, so the
         // Hub under Front keeps its note.
         EXPECT_EQ(GoodFiles::ComponentAt<Marker>(scene, "Cart A/Back/Hub")->note, "back hub");
         EXPECT_EQ(GoodFiles::ComponentAt<Marker>(scene, "Cart A/Front/Hub")->note, "hub");
         // References inside the templates land on this instance, not on the templates' trees.
         EXPECT_EQ(front->anchor.Get(), &GoodFiles::At(scene, "Cart A/Front/Hub")->transform());
         EXPECT_EQ(GoodFiles::ComponentAt<Probe>(scene, "Cart A")->anchor.Get(), &GoodFiles::At(scene, "Cart A/Front/Hub")->transform());
         Probe* driver = GoodFiles::ComponentAt<Probe>(scene, "Driver");
         // A reference from outside names the instance by its id and then walks down by path,
         // through the cart into the nested wheel.
         EXPECT_EQ(driver->anchor.Get(), &GoodFiles::At(scene, "Cart A/Front/Hub")->transform());
         EXPECT_EQ(driver->partner.Get(), back);
         EXPECT_EQ(front->afterLoads, 1); // once, after the overrides
     }},
    {"AdditionsInsideAnInstance", {kWheel}, R"({ "scene": "Yard", "objects": [
        { "name": "W", "template": "wheel", "components": [ { "type": "Test.FancyMarker", "fields": { "level": 1 } } ],
          "add": [ { "path": "Hub", "components": [ { "type": "Test.Probe", "fields": { "label": "added", "target": "cap" } } ],
                     "children": [ { "name": "Cap", "id": "cap" } ] } ] } ] })",
     [](GoodFiles&, Scene& scene) {
         // A component listed on the instance itself joins those that the template gives its root.
         EXPECT_EQ(GoodFiles::ComponentAt<FancyMarker>(scene, "W")->level, 1);
         Probe* added = GoodFiles::ComponentAt<Probe>(scene, "W/Hub");
         ASSERT_NE(added, nullptr);
         EXPECT_EQ(added->label, "added");
         // The id "cap" belongs to a child that the same addition brings in, so added objects must
         // exist before references are resolved.
         EXPECT_EQ(added->target.Get(), GoodFiles::At(scene, "W/Hub/Cap"));
     }},
    {"TemplateDataAssetAndTypeReferences", {kWheel}, R"({ "scene": "Yard", "objects": [
        { "name": "S", "components": [ { "type": "Test.Probe", "fields": { "spawn": "wheel", "sample": "Brass Key" } } ] } ] })",
     [](GoodFiles& self, Scene& scene) {
         Probe* p = GoodFiles::ComponentAt<Probe>(scene, "S");
         // The field refers to the template itself, not to an instance of it.
         EXPECT_EQ(p->spawn.Get(), TemplateLibrary::Find("wheel"));
         // The asset is named by "Brass Key" in the file and must be the very object the fixture
         // holds.
         EXPECT_EQ(p->sample.Get(), self.key().Get());
     }},
};

TEST_P(GoodFiles, BuildsTheWorldItDescribes) {
    LoadTemplates(GetParam().templates);
    // Counted after the templates are loaded and before the build, so the last check shows that
    // building a scene neither adds templates nor removes them.
    const std::size_t liveTemplates = TemplateLibrary::Ids().size();
    Scene* scene = Build(GetParam().file);
    ASSERT_NE(scene, nullptr);
    GetParam().check(*this, *scene);
    EXPECT_EQ(TemplateLibrary::Ids().size(), liveTemplates);
}

// The lambda names each test after its case, so a failure shows the case's name instead of an
// index.
INSTANTIATE_TEST_SUITE_P(SceneReader, GoodFiles, ::testing::ValuesIn(kGoodCases),
                         [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

using SceneFileInstances = SceneDataFixture;

// A template made in code is cloned, and its overrides land on the clone.
TEST_F(SceneFileInstances, TemplateMadeInCodeIsClonedWithOverrides) {
    ObjectTemplate* lamp = ObjectTemplate::Create("Lamp");
    lamp->root().AddComponent<Probe>()->count = 7;
    // Parented to the template's root, so that it is part of what gets cloned and can be reached
    // by the path "Shade".
    SceneObject::Create("Shade", &lamp->root().transform())->AddComponent<Marker>()->note = "shade";
    // The id given here is the one the file uses in its "template" entry.
    TemplateLibrary::Add("lamp", *lamp);
    Scene* scene = Build(R"({ "scene": "Yard", "objects": [ { "name": "Lamp 1", "template": "lamp", "position": [0, 3, 0],
        "overrides": [ { "path": "Shade", "type": "Test.Marker", "fields": { "note": "red" } } ] } ] })");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ComponentAt<Probe>(*scene, "Lamp 1")->count, 7);
    EXPECT_EQ(ComponentAt<Marker>(*scene, "Lamp 1/Shade")->note, "red");
    // The override wrote "red" to the clone only; the template's own Shade keeps its note, so
    // later instances start from "shade".
    EXPECT_EQ(lamp->root().transform().Find("Shade")->sceneObject().GetComponent<Marker>()->note, "shade");
    EXPECT_EQ(At(*scene, "Lamp 1")->transform().localPosition(), Vector3(0, 3, 0));
}

// A component type with CopyFromFields is cloned with its fields.
TEST_F(SceneFileInstances, TablesGiveCopiesToTypesWithoutOne) {
    LoadTemplates({R"({ "template": "m", "root": { "name": "M", "components": [
        { "type": "Test.FancyMarker", "fields": { "note": "n", "level": 4 } } ] } })"});
    SceneObject* live = Instantiate(*TemplateLibrary::Find("m"));
    ASSERT_NE(live, nullptr);
    // Copies the live object, not the template, so the fields have to survive two copies in a row.
    SceneObject* copy = Instantiate(*live);
    ASSERT_NE(copy, nullptr);
    FancyMarker* fancy = copy->GetComponent<FancyMarker>();
    ASSERT_NE(fancy, nullptr);
    EXPECT_EQ(fancy->note, "n");
    EXPECT_EQ(fancy->level, 4);
}

// Built into a scene that is loaded already, objects wake once the whole file is built: fields,
// overrides and after-load callbacks first.
TEST_F(SceneFileInstances, ObjectsBuiltIntoALoadedSceneWakeWhenComplete) {
    // This template is made in code and the next one is read from text, so that both kinds are
    // tested for waking too early.
    ObjectTemplate* lamp = ObjectTemplate::Create("Lamp");
    lamp->root().AddComponent<Probe>()->count = 7;
    TemplateLibrary::Add("lamp", *lamp);
    LoadTemplates({R"({ "template": "post", "root": { "name": "Post", "components": [ { "type": "Test.Probe",
        "fields": { "count": 1 } } ] } })"});
    Scene* scene = Build(R"({ "scene": "Yard", "objects": [
        { "name": "Plain", "components": [ { "type": "Test.Probe", "fields": { "count": 2 } } ] },
        { "name": "Lamp 1", "template": "lamp", "overrides": [ { "type": "Test.Probe", "fields": { "count": 3 } } ] },
        { "name": "Post 1", "template": "post", "overrides": [ { "type": "Test.Probe", "fields": { "count": 4 } } ] },
        { "name": "Off", "active": false, "components": [ { "type": "Test.Probe" } ] } ] })");
    ASSERT_NE(scene, nullptr);
    // The case depends on this: objects added to a loaded scene could wake as soon as they are
    // created, before their fields are set.
    ASSERT_TRUE(scene->isLoaded());
    for (const char* name : {"Plain", "Lamp 1", "Post 1"}) {
        Probe* probe = ComponentAt<Probe>(*scene, name);
        ASSERT_NE(probe, nullptr) << name;
        EXPECT_TRUE(probe->sceneObject().activeInHierarchy()) << name;
        // Awake must have seen the final counts of 2, 3 and 4. Waking before the overrides would
        // have recorded 7 for Lamp 1 and 1 for Post 1.
        EXPECT_EQ(probe->countAtAwake, probe->count) << name;
        // The after-load callback ran exactly once, and did so before Awake.
        EXPECT_EQ(probe->afterLoadsAtAwake, 1) << name;
    }
    // The object is inactive, so its Awake has not run and -1 is still in place.
    EXPECT_EQ(ComponentAt<Probe>(*scene, "Off")->countAtAwake, -1);
    EXPECT_FALSE(At(*scene, "Off")->activeSelf());
    // Holding objects back from waking must not leave the shared template switched off, or later
    // clones would start out inactive.
    EXPECT_TRUE(lamp->root().activeSelf());
}

// A creation hook sees the component's fields and its object's components as the file gives them, in a
// scene, in a template's own tree, in a nested instance and in an instance made by Instantiate.
TEST_F(SceneFileInstances, CreationHooksRunOnceEveryFieldIsSet) {
    // The probe comes before the witness here. The object Plain below has them the other way
    // round, so its hook must also see a component listed after its own.
    LoadTemplates({R"({ "template": "witness", "root": { "name": "Witness", "components": [
        { "type": "Test.Probe" }, { "type": "Test.CreationWitness", "fields": { "level": 5 } } ] } })"});
    Scene* scene = Build(R"({ "scene": "Yard", "objects": [
        { "name": "Plain", "components": [ { "type": "Test.CreationWitness", "fields": { "level": 2 } },
                                          { "type": "Test.Probe" } ] },
        { "name": "Nested", "template": "witness",
          "overrides": [ { "type": "Test.CreationWitness", "fields": { "level": 3 } } ] } ] })");
    ASSERT_NE(scene, nullptr);
    ObjectTemplate* witness = TemplateLibrary::Find("witness");
    ASSERT_NE(witness, nullptr);
    // Made directly from the template without a scene file, so no override applies and the level
    // stays 5.
    SceneObject* made = Instantiate(*witness);
    ASSERT_NE(made, nullptr);
    struct Case {
        const char* what;
        CreationWitness* witness;
        int level;
    };
    // Each expected level is the final one for its route: 2 from the scene, 5 from the template, 3
    // where the override replaces 5, and 5 again for the plain instance.
    for (const Case& c : {Case{"scene", ComponentAt<CreationWitness>(*scene, "Plain"), 2},
                          Case{"template", witness->root().GetComponent<CreationWitness>(), 5},
                          Case{"nested", ComponentAt<CreationWitness>(*scene, "Nested"), 3},
                          Case{"instantiated", made->GetComponent<CreationWitness>(), 5}}) {
        ASSERT_NE(c.witness, nullptr) << c.what;
        EXPECT_EQ(c.witness->levelAtCreation, c.level) << c.what;
        EXPECT_EQ(c.witness->componentsAtCreation, 3) << c.what; // transform, probe, witness
    }
}

using SceneFileLoads = SceneDataFixture;

TEST_F(SceneFileLoads, ARegisteredFileLoadsAndWakes) {
    // Only registers the text under a name; the scene is built when LoadScene asks for that name.
    SceneReader::RegisterSceneText("Yard", R"({ "scene": "Yard", "objects": [ { "name": "P", "components": [
        { "type": "Test.Probe", "fields": { "count": 2 } } ] } ] })", "yard.json", options);
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    Scene* active = SceneManager::GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->name(), "Yard");
    EXPECT_TRUE(active->isLoaded());
    SceneObject* p = SceneObject::Find("P");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->activeInHierarchy());
    EXPECT_EQ(p->GetComponent<Probe>()->count, 2);
    // Loading it again builds it afresh.
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    // The second load replaces the first scene instead of adding another beside it.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    // A single Probe means that the objects of the first load are gone and the text was built once
    // more, not twice.
    EXPECT_EQ(SceneManager::FindObjectsOfType<Probe>().size(), 1u);
}

} // namespace GoodFileTests
