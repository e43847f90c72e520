// Broken scene files: each refused whole, with an error naming the file, object, component and field,
// nothing created, and a load of it leaving the current scene as it was.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace BrokenFileTests {

using namespace Engine;
using namespace SceneDataTesting;
using SceneDataTest::SceneDataFixture;

// One broken file and the error it must cause. Rows are plain strings so that the table below
// needs no set-up.
struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores. For rows without a text it also picks what Deep generates.
    const char* name;
    // Null for the rows whose text is too long to write out; Deep makes those.
    const char* file;
    // What one of the errors must say (empty: anything); message is a part of it.
    const char* object;
    // Compared whole with the type name as the file spells it, even when no such type is
    // registered.
    const char* component;
    // Compared whole, including the position inside a list or value, such as points[1] or
    // conditions[0].level.
    const char* field;
    // Searched for within the error's text, so a row quotes just the telling part and survives
    // changes to the rest of the wording.
    const char* message;
};

// The Probe sits on the root and Hub has no components. That lets the rows tell a path that does
// not exist (Rim) from one that exists but lacks the component (Hub).
const char* const kWheel = R"({ "template": "wheel", "root": { "name": "Wheel",
    "components": [ { "type": "Test.Probe" } ], "children": [ { "name": "Hub" } ] } })";

// Each row is run by both parameterized tests. Where two places clash, the row names the later
// one: the id 'x' on A and then on B is reported for B. Range rows step just past the limit, such
// as 256 for a field of 0..255 and layer 32 for 0..31.
const BrokenCase kBrokenCases[] = {
    {"BadJson", R"({ "scene": "Yard", "objects": [ )", "", "", "", "not JSON"},
    {"NotAnObjectList", R"({ "scene": "Yard", "objects": { "name": "A" } })", "", "", "", "'objects' is a list"},
    {"UnknownTopLevelKey", R"({ "scene": "Yard", "objects": [], "extra": 1 })", "", "", "", "no key 'extra'"},
    {"WrongFormat", R"({ "format": 2, "scene": "Yard", "objects": [] })", "", "", "", "format must be 1"},
    {"ObjectWithoutName", R"({ "objects": [ { "id": "x" } ] })", "?", "", "", "needs a 'name'"},
    {"UnknownObjectKey", R"({ "objects": [ { "name": "A", "colour": 1 } ] })", "A", "", "", "no key 'colour'"},
    {"UnknownType", R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
        "components": [ { "type": "Test.Nope" } ] } ] } ] })", "A/B", "Test.Nope", "", "no component type"},
    {"ValueTypeIsNoComponent", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Above" } ] } ] })",
     "A", "Test.Above", "", "no component type"},
    {"AbstractComponent", R"({ "objects": [ { "name": "A", "components": [ { "type": "Engine.Behaviour" } ] } ] })",
     "A", "Engine.Behaviour", "", "no component type"},
    {"UnknownField", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "count": 1, "nope": 2 } } ] } ] })", "A", "Test.Probe", "nope", "has no field 'nope'"},
    {"FieldGivenTwiceByFormerName", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "speed": 1, "_speed": 2 } } ] } ] })", "A", "Test.Probe", "", "given twice"},
    {"WrongValueKind", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "count": "three" } } ] } ] })", "A", "Test.Probe", "count", "whole number"},
    {"FractionForInteger", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "count": 1.5 } } ] } ] })", "A", "Test.Probe", "count", "whole number"},
    {"IntegerOutOfRange", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "small": 256 } } ] } ] })", "A", "Test.Probe", "small", "outside 0..255"},
    {"FloatOutOfRange", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "speed": 1e39 } } ] } ] })", "A", "Test.Probe", "speed", "range of a float"},
    {"EnumNameNotInTable", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "mood": "Sad" } } ] } ] })", "A", "Test.Probe", "mood", "'Sad' is not one of Calm, Angry"},
    {"EnumNumberNotInTable", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "mood": 3 } } ] } ] })", "A", "Test.Probe", "mood", "3 is not a value"},
    {"CurveKeyOfThreeNumbers", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "fade": [[0, 1, 2]] } } ] } ] })", "A", "Test.Probe", "fade", "[time, value]"},
    {"CurveKeyWithoutValue", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "fade": [{ "time": 0 }] } } ] } ] })", "A", "Test.Probe", "fade", "needs its time and value"},
    {"CurveKeyMemberUnknown", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "fade": [{ "time": 0, "value": 1, "weight": 2 }] } } ] } ] })", "A", "Test.Probe", "fade",
     "'weight' is not a member of a key"},
    {"CurveWithoutKeys", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "fade": { "postWrapMode": "Loop" } } } ] } ] })", "A", "Test.Probe", "fade", "needs its keys"},
    {"CurveWrapModeUnknown", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "fade": { "keys": [], "preWrapMode": "Bounce" } } } ] } ] })", "A", "Test.Probe", "fade",
     "expected a wrap mode"},
    {"VectorOfWrongLength", R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })", "A", "", "position", "[x, y, z]"},
    {"ZeroQuaternion", R"({ "objects": [ { "name": "A", "rotation": [0, 0, 0, 0] } ] })", "A", "", "rotation", "non-zero"},
    {"RotationAndEuler", R"({ "objects": [ { "name": "A", "rotation": [0, 0, 0, 1], "euler": [0, 0, 0] } ] })", "A", "", "",
     "not both"},
    {"LayerOutOfRange", R"({ "objects": [ { "name": "A", "layer": 32 } ] })", "A", "", "layer", "outside 0..31"},
    {"UnknownLayerName", R"({ "objects": [ { "name": "A", "layer": "Nowhere" } ] })", "A", "", "layer", "not a layer name"},
    {"ListElementOfWrongKind", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "points": [[0, 0, 0], [1, "x", 0]] } } ] } ] })", "A", "Test.Probe", "points[1]", "'y' is not a number"},
    {"MissingReference", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "target": "ghost" } } ] } ] })", "A", "Test.Probe", "target", "no object has the id 'ghost'"},
    {"MissingReferenceInAList", R"({ "objects": [ { "name": "A", "id": "a", "components": [ { "type": "Test.Probe",
        "fields": { "others": ["a", "ghost"] } } ] } ] })", "A", "Test.Probe", "others[1]", "no object has the id 'ghost'"},
    {"ComponentReferenceOfWrongType", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Test.Marker", "id": "m" }, { "type": "Test.Probe", "fields": { "partner": { "component": "m" } } } ] } ] })",
     "A", "Test.Probe", "partner", "is a Test.Marker, not a"},
    {"ObjectWithoutTheComponent", R"({ "objects": [ { "name": "A", "id": "a" }, { "name": "B", "components": [
        { "type": "Test.Probe", "fields": { "partner": "a" } } ] } ] })", "B", "Test.Probe", "partner", "has no component"},
    {"DuplicateObjectId", R"({ "objects": [ { "name": "A", "id": "x" }, { "name": "B", "id": "x" } ] })", "B", "", "",
     "the id 'x' is used twice"},
    {"DuplicateComponentId", R"({ "objects": [ { "name": "A", "id": "x", "components": [ { "type": "Test.Marker", "id": "x" } ] } ] })",
     "A", "Test.Marker", "", "the id 'x' is used twice"},
    {"UnknownTemplate", R"({ "objects": [ { "name": "A", "template": "nope" } ] })", "A", "", "template", "no template has the id 'nope'"},
    {"OverridePathNotInTemplate", R"({ "objects": [ { "name": "W", "template": "wheel",
        "overrides": [ { "path": "Rim", "type": "Test.Probe", "fields": {} } ] } ] })", "W", "Test.Probe", "",
     "has no object at 'Rim'"},
    {"OverrideOfAComponentTheTemplateLacks", R"({ "objects": [ { "name": "W", "template": "wheel",
        "overrides": [ { "path": "Hub", "type": "Test.Probe", "fields": {} } ] } ] })", "W", "Test.Probe", "",
     "has no Test.Probe at 'Hub'"},
    {"OverrideWithUnknownField", R"({ "objects": [ { "name": "W", "template": "wheel",
        "overrides": [ { "type": "Test.Probe", "fields": { "nope": 1 } } ] } ] })", "W", "Test.Probe", "nope", "no field"},
    {"PathIntoPlainObject", R"({ "objects": [ { "name": "A", "id": "a", "children": [ { "name": "B" } ] },
        { "name": "C", "components": [ { "type": "Test.Probe", "fields": { "target": { "object": "a", "path": "B" } } } ] } ] })",
     "C", "Test.Probe", "target", "only into a template instance"},
    {"PathNotInInstance", R"({ "objects": [ { "name": "W", "id": "w", "template": "wheel" },
        { "name": "C", "components": [ { "type": "Test.Probe", "fields": { "target": { "object": "w", "path": "Rim" } } } ] } ] })",
     "C", "Test.Probe", "target", "has no object at 'Rim'"},
    {"MissingDataAsset", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "sample": "Silver Key" } } ] } ] })", "A", "Test.Probe", "sample", "no data asset has the id 'Silver Key'"},
    {"DataAssetOfWrongType", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "sample": "Copper Coin" } } ] } ] })", "A", "Test.Probe", "sample", "'Copper Coin' is not a"},
    {"TemplateFieldUnknown", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "spawn": "nope" } } ] } ] })", "A", "Test.Probe", "spawn", "no template has the id 'nope'"},
    {"PolymorphicUnknownType", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "conditions": [ { "type": "Test.Nope" } ] } } ] } ] })", "A", "Test.Probe", "conditions[0]",
     "no value type"},
    {"PolymorphicUnknownField", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "conditions": [ { "type": "Test.Above", "level": 1 } ] } } ] } ] })", "A", "Test.Probe",
     "conditions[0].level", "no field 'level'"},
    {"TypeReferenceUnknown", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "conditionType": "Test.Nope" } } ] } ] })", "A", "Test.Probe", "conditionType", "no type is registered"},
    {"TypeReferenceOfWrongBase", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "conditionType": "Test.Marker" } } ] } ] })", "A", "Test.Probe", "conditionType",
     "'Test.Marker' is not a Test.Condition"},
    {"PackageCodecRefuses", R"({ "objects": [ { "name": "A", "components": [ { "type": "Test.Probe",
        "fields": { "span": { "min": 3, "max": 1 } } } ] } ] })", "A", "Test.Probe", "span", "min is above max"},
    {"EnabledIsNotABool", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Test.Probe", "enabled": "no" } ] } ] })", "A", "Test.Probe", "enabled", "true or false"},
    {"TreeTooDeep", nullptr, "", "", "", "the tree is deeper than 64 levels"},
    {"ValueTooDeep", nullptr, "A", "Test.Probe", "", "the value nests deeper than 64 levels"},
};

// Writes a file nested 80 deep, well past the limit of 64 that the two rows expect to hit. One
// form nests objects, the other nests values inside a single field.
std::string Deep(const std::string& name) {
    std::string text = R"({ "objects": [ )";
    // Chosen by the row's name, so renaming that row would silently switch it to the other text.
    if (name == "TreeTooDeep") {
        // Each round leaves an object and its children list open, so the matching round below
        // closes a list and an object, in that order.
        for (int i = 0; i < 80; ++i) text += R"({ "name": "N", "children": [ )";
        for (int i = 0; i < 80; ++i) text += "] }";
    } else {
        text += R"({ "name": "A", "components": [ { "type": "Test.Probe", "fields": { "conditions": [ )";
        // AnyOf holds conditions of its own, which lets the value grow while the tree stays one
        // object deep. The tree limit therefore cannot be what refuses this file.
        for (int i = 0; i < 80; ++i) text += R"({ "type": "Test.AnyOf", "conditions": [ )";
        for (int i = 0; i < 80; ++i) text += "] }";
        // Closes, from the inside out, the conditions list, the fields, the component, the
        // components list and object A.
        text += " ] } } ] }";
    }
    // Closes the objects list and the file, which both forms share.
    return text + " ] }";
}

class BrokenFiles : public SceneDataFixture, public ::testing::WithParamInterface<BrokenCase> {
protected:
    // A row without a text has one generated from its name.
    std::string Text() const { return GetParam().file != nullptr ? GetParam().file : Deep(GetParam().name); }

    // All the columns must fit the same error; an object from one error and a message from another
    // do not add up to a match.
    static bool Matches(const SceneFileError& e, const BrokenCase& c) {
        // An empty column is recognised by its first character and matches anything. The file name
        // is checked for every row, so it must equal the one the tests pass in.
        return e.file == "broken.json" && (c.object[0] == '\0' || e.object == c.object) &&
               (c.component[0] == '\0' || e.component == c.component) && (c.field[0] == '\0' || e.field == c.field) &&
               e.message.find(c.message) != std::string::npos;
    }
};

TEST_P(BrokenFiles, AreRefusedWholeNamingTheFault) {
    // Loaded for every row because some instantiate it. Without it those rows would fail for an
    // unknown template and not for the fault they are about.
    LoadTemplates({kWheel});
    // Counted after the template is loaded, so its own objects do not blur the comparison below.
    const std::size_t live = ObjectTable::LiveCount();
    auto plan = SceneReader::ReadScene(Text(), "broken.json", options);
    EXPECT_FALSE(plan->ok());
    bool named = false;
    std::string all;
    for (const SceneFileError& e : plan->errors()) {
        // One matching error is enough, since a single fault may bring others with it.
        named = named || Matches(e, GetParam());
        // All errors are gathered so that a failed match shows what was reported instead.
        all += e.ToString() + "\n";
    }
    EXPECT_TRUE(named) << all;
    EXPECT_EQ(ObjectTable::LiveCount(), live) << "reading made objects";

    // Created after the live count was compared, so the scene cannot affect that check.
    Scene& scene = SceneManager::CreateScene("Target");
    std::vector<SceneFileError> errors;
    // Building a refused plan must fail without putting anything into the scene.
    EXPECT_FALSE(plan->Build(scene, errors));
    EXPECT_EQ(scene.rootCount(), 0u);
    // Build hands over as many errors as the plan holds, so a caller that looks just at the build
    // still learns of every fault.
    EXPECT_EQ(errors.size(), plan->errors().size());
}

TEST_P(BrokenFiles, LeaveTheCurrentSceneLoadedWhenLoaded) {
    LoadTemplates({kWheel});
    // The current scene is made in code and holds one object, whose survival shows that the failed
    // load did not touch it.
    SceneManager::RegisterScene("Current", [](Scene& scene) { scene.CreateSceneObject("Keep")->AddComponent<Marker>(); });
    // An assertion, because the pointers and handles below mean nothing unless this scene is
    // loaded.
    ASSERT_TRUE(SceneManager::LoadScene("Current"));
    Scene* current = SceneManager::GetActiveScene();
    // A handle turns false once its object is destroyed, which a bare pointer could not show.
    Handle<SceneObject> keep(SceneObject::Find("Keep"));
    ASSERT_TRUE(keep);
    SceneReader::RegisterSceneText("Broken", Text(), "broken.json", options);
    // Capturing starts after the registration, so the errors looked for below must come from the
    // load itself.
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    // The pointers are just compared, so this holds even if the old scene had been freed.
    EXPECT_EQ(SceneManager::GetActiveScene(), current);
    // A count of one also rules out a half-built scene left beside the current one.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_TRUE(keep);
    // Being alive is not enough: the object must not have been switched off for the attempted load
    // either.
    EXPECT_TRUE(keep->activeInHierarchy());
    // Two kinds of line are expected, one naming the fault in the file and one below naming the
    // scene that was not loaded.
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.json: "));
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene 'Broken' was not loaded"));
}

// Runs both tests for every row and names each run after its row, so a failure names the broken
// case and not an index.
INSTANTIATE_TEST_SUITE_P(SceneReader, BrokenFiles, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

using BrokenFileDetails = SceneDataFixture;

// Every fault of a file is listed, not just the first.
TEST_F(BrokenFileDetails, ErrorsAreCollected) {
    // Three objects with four faults: two bad fields in A, an unknown type in B and a bad field in
    // C.
    auto plan = SceneReader::ReadScene(R"({ "objects": [
        { "name": "A", "components": [ { "type": "Test.Probe", "fields": { "count": "x", "mood": "Sad" } } ] },
        { "name": "B", "components": [ { "type": "Test.Nope" } ] },
        { "name": "C", "components": [ { "type": "Test.Marker", "fields": { "note": 3 } } ] } ] })",
                                       "many.json", options);
    // An assertion, since the lines below index into the list.
    ASSERT_EQ(plan->errors().size(), 4u);
    // B's unknown type comes ahead of A's field errors, so the expected order has component types
    // resolved for all objects before field values are read.
    EXPECT_EQ(plan->errors()[0].ToString(), "many.json: object 'B', component 'Test.Nope': no component type is registered as 'Test.Nope'");
    // Objects and fields then follow in the order of the file: count and mood of A, then note of
    // C.
    EXPECT_EQ(plan->errors()[1].ToString(), "many.json: object 'A', component 'Test.Probe', field 'count': expected a whole number");
    EXPECT_EQ(plan->errors()[2].field, "mood");
    EXPECT_EQ(plan->errors()[3].field, "note");
}

TEST_F(BrokenFileDetails, AFileNamingAnotherSceneIsRefused) {
    // The file is well formed and would load under its own name; the disagreement with the
    // registered name is the single fault.
    SceneReader::RegisterSceneText("Yard", R"({ "scene": "Cellar", "objects": [] })", "yard.json", options);
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Yard"));
    EXPECT_TRUE(log.Contains(LogType::Error, "holds the scene 'Cellar', not 'Yard'"));
}

TEST_F(BrokenFileDetails, AMissingFileIsRefused) {
    // Registering a path that does not exist goes through here, and the failure shows at the load,
    // with the path leading the message.
    SceneReader::RegisterSceneFile("Yard", "/nonexistent/yard.json", options);
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Yard"));
    EXPECT_TRUE(log.Contains(LogType::Error, "/nonexistent/yard.json: the file cannot be opened"));
}

// A setter that throws while building: what was made is destroyed and the error names the field.
const char* const kThrowing = R"({ "scene": "Yard", "objects": [
    { "name": "First", "components": [ { "type": "Test.Probe" } ], "children": [ { "name": "Child" } ] },
    { "name": "Second", "children": [ { "name": "Bomb", "components": [
        { "type": "Test.Marker" }, { "type": "Test.Thrower", "fields": { "armed": true } } ] } ] },
    { "name": "Third" } ] })";

// Checks the undo of a build that fails halfway, with objects before, around and after the
// throwing component.
TEST_F(BrokenFileDetails, ASetterThatThrowsUndoesTheBuild) {
    auto plan = SceneReader::ReadScene(kThrowing, "throwing.json", options);
    // The plan must be good: true is a valid bool for the field, so the fault cannot show until
    // the setter is called.
    ASSERT_TRUE(plan->ok());
    Scene& scene = SceneManager::CreateScene("Target");
    // An object that was there beforehand shows that the undo removes what this build made and not
    // the scene's other contents.
    scene.CreateSceneObject("Already There");
    // Taken with that object in place, so an exact match at the end means nothing was left behind
    // and nothing extra was destroyed.
    const std::size_t live = ObjectTable::LiveCount();
    std::vector<SceneFileError> errors;
    EXPECT_FALSE(plan->Build(scene, errors));
    // The failure is reported once, although the object Third was still to come in the file.
    ASSERT_EQ(errors.size(), 1u);
    // The path gives the object inside its parent, and the last word is the text of the exception
    // thrown by the setter.
    EXPECT_EQ(errors[0].ToString(),
              "throwing.json: object 'Second/Bomb', component 'Test.Thrower', field 'armed': building failed: armed");
    // The one root left is the object that was there before.
    EXPECT_EQ(scene.rootCount(), 1u);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
}

// The same failing build, reached through a scene load, where the half-made scene has to go as
// well.
TEST_F(BrokenFileDetails, ASetterThatThrowsLeavesTheCurrentScene) {
    SceneManager::RegisterScene("Current", [](Scene& scene) { scene.CreateSceneObject("Keep"); });
    ASSERT_TRUE(SceneManager::LoadScene("Current"));
    Scene* current = SceneManager::GetActiveScene();
    Handle<SceneObject> keep(SceneObject::Find("Keep"));
    // Counted once the current scene is up, so the objects of the failed scene must all be gone
    // for the counts to agree.
    const std::size_t live = ObjectTable::LiveCount();
    SceneReader::RegisterSceneText("Yard", kThrowing, "throwing.json", options);
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Yard"));
    EXPECT_EQ(SceneManager::GetActiveScene(), current);
    EXPECT_TRUE(keep);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
    // The setter's error reaches the log with its field, since a load by name has no error list to
    // return.
    EXPECT_TRUE(log.Contains(LogType::Error, "field 'armed': building failed: armed"));
}

// Asked for during a frame, the load happens at its end and is dropped there the same way.
TEST_F(BrokenFileDetails, ASetterThatThrowsInADeferredLoadLeavesTheCurrentScene) {
    // The current scene again holds one object to watch, but here the load is asked for from
    // inside a running frame.
    SceneManager::RegisterScene("Current", [](Scene& scene) { scene.CreateSceneObject("Keep"); });
    ASSERT_TRUE(SceneManager::LoadScene("Current"));
    Scene* current = SceneManager::GetActiveScene();
    Handle<SceneObject> keep(SceneObject::Find("Keep"));
    SceneReader::RegisterSceneText("Yard", kThrowing, "throwing.json", options);
    // A component has to make the request, because Update is what puts the call inside a frame.
    SceneObject* asker = SceneObject::Create("Asker");
    struct Ask final : SceneComponent {
        void Update() override {
            // The call's result is dropped because the load is not carried out yet at this point;
            // the log and the scenes are checked after the frame.
            if (!asked) SceneManager::LoadScene("Yard");
            // Keeps the request to a single one, even if more frames were run.
            asked = true;
        }
        bool asked = false;
    };
    asker->AddComponent<Ask>();
    LogCapture log;
    // One frame covers both halves: Update asks, and the load is tried and dropped when the frame
    // ends.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene(), current);
    EXPECT_TRUE(keep);
    // Neither the failed scene nor a second copy of the current one may remain after the frame.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    // With the result dropped in Update, this line in the log is what shows that the load was
    // tried at all.
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene 'Yard' couldn't be loaded"));
}

} // namespace BrokenFileTests
