// Modulators read from scene files, stepped frame by frame: each reads a member of a lever and writes
// its targets (particle-system settings, an effector, objects, float members).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesFieldTables.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "packages/modulators/EffectorModulators.h"
#include "packages/modulators/FieldTables.h"
#include "packages/modulators/FloatModulator.h"
#include "packages/modulators/ParticleModulators.h"
#include "packages/modulators/TransformModulators.h"
#include "packages/particle-effectors/GravityParticleEffector.h"

namespace ModulatorTests {

using namespace Engine;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

// The value source: one member of each kind an input may be.
class Lever final : public SceneComponent {
public:
    // The fields start at zero or false, so a test sets the ones it reads before it steps a frame.
    float pull = 0.0f;
    Vector3 tilt;
    bool held = false;
    Handle<Transform> knob;
    // No reader asks for an int, which makes this the wrong-type input even for modulators that
    // accept several kinds.
    int notches = 0;
    // A member the float modulator writes.
    float glow = 0.0f;
};

// Scene files name types and fields as text, so the tables must be registered before a file is
// read. SetUp calls this for each test; the RegisterOnce key keeps the lever's table from being
// registered again.
void RegisterTypes() {
    RegisterParticlesFieldTables();
    Verrin::Modulators::RegisterModulatorsFieldTables();
    FieldTables::RegisterOnce("ModulatorTests", [] {
        FieldTableBuilder<Lever>("Test.Lever")
            .Field("pull", &Lever::pull)
            .Field("tilt", &Lever::tilt)
            .Field("held", &Lever::held)
            .Field("knob", &Lever::knob)
            .Field("notches", &Lever::notches)
            .Field("glow", &Lever::glow)
            .CopyFromFields()
            .Register();
    });
}

// Holds the bench scene the tests share. Build reads and builds it and fills objects, and the
// accessors below look their targets up there, so they are of use only after a Build that
// succeeded.
class Modulators : public EngineTesting::EngineFixture {
protected:
    // The base fixture is set up first, then the types are registered.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
    }

public:
    // A lever (id "lever") with a knob child, an effect object "Fx" with a particle system ("fx") and a
    // gravity effector ("pull"), two lamps, and an object "Mod" holding `modulator`, a component entry.
    Scene* Build(const std::string& modulator) {
        // The modulator entry is pasted in as raw JSON, and may be several entries parted by
        // commas. The id "pull" names the effector here, while the lever also has a member "pull":
        // the first stands in a "component" slot, the second in a "member" slot.
        const std::string text = R"({ "scene": "Bench", "objects": [
            { "name": "Lever", "id": "leverObject", "components": [ { "type": "Test.Lever", "id": "lever",
                "fields": { "knob": "knob" } } ],
              "children": [ { "name": "Knob", "id": "knob", "position": [1, 2, 3] } ] },
            { "name": "Fx", "components": [ { "type": "Engine.ParticleSystem", "id": "fx" },
                { "type": "Verrin.ParticleEffectors.Effectors.GravityParticleEffector", "id": "pull" } ] },
            { "name": "Lamp A", "id": "lampA" }, { "name": "Lamp B", "id": "lampB" },
            { "name": "Marker", "id": "marker" },
            { "name": "Mod", "components": [ )" + modulator + R"( ] } ] })";
        // Reading and building are separate steps with their own errors. Both kinds are reported
        // as test failures with their text, and a null return lets the caller's ASSERT_NE stop the
        // test before it touches a scene that is not there.
        auto plan = SceneReader::ReadScene(text, "bench.json", {});
        for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
        if (!plan->ok()) return nullptr;
        Scene& scene = SceneManager::CreateScene("Bench");
        std::vector<SceneFileError> errors;
        const bool built = plan->Build(scene, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        if (!built) return nullptr;
        std::vector<SceneObject*> roots;
        scene.GetRootSceneObjects(roots);
        // Only root objects are entered, so "Knob", a child of the lever, cannot be found by name.
        // Handles are stored instead of pointers so that a destroyed object can be told from a
        // live one, and a later Build replaces the entries of the same names.
        for (SceneObject* root : roots) objects[root->name()] = Handle<SceneObject>(root);
        return &scene;
    }

    // An unknown name adds an empty entry to the map instead of failing, so a misspelt name shows
    // up as a null object.
    SceneObject* Find(const std::string& name) { return objects[name].Get(); }
    // The three accessors dereference without a check: the object and its component must still be
    // alive. A test that destroys one of them must not call its accessor afterwards.
    Lever& lever() { return *Find("Lever")->GetComponent<Lever>(); }
    ParticleSystem& fx() { return *Find("Fx")->GetComponent<ParticleSystem>(); }
    GravityParticleEffector& effector() { return *Find("Fx")->GetComponent<GravityParticleEffector>(); }

    // A modulator entry of `type` reading the lever's `member`, with a threshold and one output record.
    static std::string Entry(const std::string& type, const std::string& member, const std::string& threshold,
                             const std::string& output) {
        // The threshold and the output are inserted as they stand, so they must be valid JSON,
        // such as "[0, 10]" and a whole { } record; type and member get their quotes here.
        return R"({ "type": ")" + type + R"(", "fields": { "_modulatorInput": { "component": "lever", "member": ")" + member +
               R"(" }, "_modulatorThreshold": )" + threshold + R"(, "_outputs": [ )" + output + " ] } }";
    }

    std::map<std::string, Handle<SceneObject>> objects;
};

// Type name prefixes as scene files spell them; the second also serves below to tell effector
// cases from particle cases.
const char* const P = "Verrin.Modulators.Particle_Modulators.";
const char* const E = "Verrin.Modulators.Effector_Modulators.";

// Runs one modulator per case for a single frame, from the file entry to the changed setting, and
// checks that an accepted input logs no error.
TEST_F(Modulators, EveryKindWritesItsTargetFromTheMappedInput) {
    struct Case {
        const char* name;
        std::string type;
        const char* member;
        // The output record's fields after its target.
        const char* record;
        // Runs after the scene is built and before the frame, since the lever's values are not in
        // the file.
        std::function<void(Lever&)> set;
        std::function<void(Modulators&)> check;
    };
    // pull 0.75 through [0.5, 1] is t 0.5; tilt (3, 4, 0) through [0, 10] is t 0.5; held (1) through [0.5, 1] is t 1.
    auto pull = [](Lever& l) { l.pull = 0.75f; };
    auto tilt = [](Lever& l) { l.tilt = Vector3(3, 4, 0); };
    // Both target snippets end in a comma because the case's own fields follow them in the same
    // record.
    const std::string fx = R"("_particleSystem": {"component": "fx"}, )";
    const std::string pullEffector = R"("_gravityParticleEffector": {"component": "pull"}, )";
    const Case cases[] = {
        {"circle radius", std::string(P) + "ParticleCircleShapeRadiusModulator", "pull", R"("_circleRadius": [2, 6])", pull,
         [](Modulators& m) { EXPECT_FLOAT_EQ(m.fx().shape().radius, 4.0f); }},
        {"shape size", std::string(P) + "ParticleShapeSizeModulator", "pull", R"("_particleShapeSize": [2, 6])", pull,
         [](Modulators& m) { EXPECT_FLOAT_EQ(m.fx().shape().radius, 4.0f); }},
        {"shape angle", std::string(P) + "ParticleShapeAngleModulator", "pull", R"("_particleShapeSize": [10, 30])", pull,
         [](Modulators& m) {
             // Halfway through [10, 30] is 20.
             EXPECT_FLOAT_EQ(m.fx().shape().angle, 20.0f);
             // The radius keeps its starting value, which shows that this modulator writes the
             // angle alone although its range has the same name as the shape-size one.
             EXPECT_FLOAT_EQ(m.fx().shape().radius, 1.0f);
         }},
        {"emission from a float", std::string(P) + "ParticleEmissionModulator", "pull", R"("_particleEmissionRate": [0, 40])", pull,
         [](Modulators& m) {
             // A single rate must come out as a constant curve, not as a random pair.
             EXPECT_EQ(m.fx().emission().rateOverTime.mode, ParticleSystemCurveMode::Constant);
             EXPECT_FLOAT_EQ(m.fx().emission().rateOverTime.constant(), 20.0f);
         }},
        {"emission from a bool", std::string(P) + "ParticleEmissionModulator", "held", R"("_particleEmissionRate": [0, 40])",
         [](Lever& l) { l.held = true; }, [](Modulators& m) { EXPECT_FLOAT_EQ(m.fx().emission().rateOverTime.constant(), 40.0f); }},
        {"gravity from a vector's length", std::string(P) + "ParticleGravityModulator", "tilt", R"("_particleGravity": [0, 2])", tilt,
         [](Modulators& m) { EXPECT_FLOAT_EQ(m.fx().main().gravityModifierMultiplier(), 1.0f); }},
        {"start size between v / r and v * r", std::string(P) + "ParticleSizeModulator", "pull",
         R"("_particleSize": [2, 6], "_multiplierRandomness": 2)", pull,
         [](Modulators& m) {
             // Even bounds made from one value are stored as two constants; here v is 4 and r is
             // 2, giving 4 / 2 = 2 and 4 * 2 = 8.
             EXPECT_EQ(m.fx().main().startSize.mode, ParticleSystemCurveMode::TwoConstants);
             EXPECT_FLOAT_EQ(m.fx().main().startSize.constantMin, 2.0f);
             EXPECT_FLOAT_EQ(m.fx().main().startSize.constantMax, 8.0f);
         }},
        {"start speed between v / r and v * r", std::string(P) + "ParticleSpeedModulator", "tilt",
         R"("_particleSpeed": [2, 6], "_multiplierRandomness": 1.25)", tilt,
         [](Modulators& m) {
             // The vector's length gives t 0.5 and v 4, so the bounds are 4 / 1.25 = 3.2 and 4 *
             // 1.25 = 5.
             EXPECT_FLOAT_EQ(m.fx().main().startSpeed.constantMin, 3.2f);
             EXPECT_FLOAT_EQ(m.fx().main().startSpeed.constantMax, 5.0f);
         }},
        // The colour modulator sets the start colour and leaves the start speed alone.
        {"start colour", std::string(P) + "ParticleColorModulator", "pull",
         R"("_particleColor": {"min": [0, 0, 0, 1], "max": [1, 0.5, 0, 0]})", pull,
         [](Modulators& m) {
             EXPECT_EQ(m.fx().main().startColor.mode, ParticleSystemGradientMode::Color);
             // Half of the way from (0, 0, 0, 1) to (1, 0.5, 0, 0), alpha included.
             EXPECT_EQ(m.fx().main().startColor.colorMax, Color(0.5f, 0.25f, 0.0f, 0.5f));
             EXPECT_EQ(m.fx().main().startSpeed.mode, ParticleSystemCurveMode::Constant);
             // Equal to the speed the system starts with, so any write to it by the colour record
             // would have to leave a constant 5 to go unseen.
             EXPECT_FLOAT_EQ(m.fx().main().startSpeed.constant(), 5.0f);
         }},
        {"effector force", std::string(E) + "GravityForceEffectorModulator", "tilt", R"("_gravityForce": [1, 9])", tilt,
         [](Modulators& m) {
             // 1 + (9 - 1) * 0.5 = 5, while the drag stays at its starting 0.
             EXPECT_FLOAT_EQ(m.effector().Force(), 5.0f);
             EXPECT_FLOAT_EQ(m.effector().MaxDrag(), 0.0f);
         }},
        {"effector drag", std::string(E) + "GravityDragEffectorModulator", "pull", R"("_maxDrag": [0, 3])", pull,
         [](Modulators& m) {
             // 0 + 3 * 0.5 = 1.5, while the force stays at its starting 1; together with the case
             // before, this shows the two effector modulators do not touch each other's setting.
             EXPECT_FLOAT_EQ(m.effector().MaxDrag(), 1.5f);
             EXPECT_FLOAT_EQ(m.effector().Force(), 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tilt's length of 5 would be held to t 1 by [0.5, 1], so vector cases get a wider
        // threshold that puts them in the middle.
        const char* threshold = std::string(c.member) == "tilt" ? "[0, 10]" : "[0.5, 1]";
        // A search that may match only at position 0 is a starts-with test; it picks which
        // component the record's target names.
        const bool targetsEffector = c.type.rfind(E, 0) == 0;
        Scene* scene = Build(Entry(c.type, c.member, threshold, "{ " + (targetsEffector ? pullEffector : fx) + c.record + " }"));
        ASSERT_NE(scene, nullptr);
        c.set(lever());
        // Opened after the scene is built, so that the count is about the frame that follows.
        LogCapture log;
        Frames(1);
        c.check(*this);
        EXPECT_EQ(log.Count(LogType::Error), 0u);
        // Each case builds the same names again, so the old scene is unloaded and a frame is run
        // before the next Build.
        SceneManager::UnloadScene(*scene);
        Frames(1);
    }
}

// Uses the radius range [2, 6], so the result is 2 + 4 * t and each expected radius tells which t
// the threshold produced.
TEST_F(Modulators, TheThresholdClampsAndAZeroLengthOneGivesTheMinimum) {
    struct Case {
        const char* name;
        const char* threshold;
        float pull;
        float radius;
    };
    // 2.5 in [0, 10] is t 0.25 and radius 3; in [10, 0] it is (2.5 - 10) / (0 - 10) = 0.75 and
    // radius 5. Values outside are held to t 0 or 1. With equal ends t is 0 wherever the input
    // lies, so 9 against [3, 3] still gives the minimum 2.
    const Case cases[] = {
        {"inside", "[0, 10]", 2.5f, 3.0f},
        {"below the range", "[0, 10]", -4.0f, 2.0f},
        {"above the range", "[0, 10]", 25.0f, 6.0f},
        {"a reversed range runs down", "[10, 0]", 2.5f, 5.0f},
        {"equal ends at the value", "[3, 3]", 3.0f, 2.0f},
        {"equal ends above the value", "[3, 3]", 9.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Build(Entry(std::string(P) + "ParticleCircleShapeRadiusModulator", "pull", c.threshold,
                                   R"({ "_particleSystem": {"component": "fx"}, "_circleRadius": [2, 6] })"));
        ASSERT_NE(scene, nullptr);
        lever().pull = c.pull;
        Frames(1);
        EXPECT_FLOAT_EQ(fx().shape().radius, c.radius);
        SceneManager::UnloadScene(*scene);
        Frames(1);
    }
}

// Checks that a refused input acts as the number 0 before the threshold is applied, not as t 0
// after it. The last case tells them apart: 0 in [-1, 1] is t 0.5, so the radius is 2 + 4 * 0.5 =
// 4 instead of 2.
TEST_F(Modulators, AnUnexpectedInputTypeLogsAndDrivesAsZero) {
    struct Case {
        const char* name;
        const char* member;
        const char* threshold;
        float radius;
    };
    // The radius modulator takes floats only: a bool, a vector, an int and a transform are all wrong.
    const Case cases[] = {
        {"bool", "held", "[0, 1]", 2.0f},
        {"vector", "tilt", "[0, 1]", 2.0f},
        {"int", "notches", "[0, 1]", 2.0f},
        {"transform", "knob", "[0, 1]", 2.0f},
        // Zero is mapped through the threshold like any input.
        {"zero inside the threshold", "held", "[-1, 1]", 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Build(Entry(std::string(P) + "ParticleCircleShapeRadiusModulator", c.member, c.threshold,
                                   R"({ "_particleSystem": {"component": "fx"}, "_circleRadius": [2, 6] })"));
        ASSERT_NE(scene, nullptr);
        // The bool, vector and int inputs are set to non-zero values on purpose. Were one of them
        // read after all, [0, 1] would give t 1 and a radius of 6, so the expected 2 cannot come
        // about by chance.
        lever().held = true;
        lever().tilt = Vector3(3, 4, 0);
        lever().notches = 7;
        LogCapture log;
        // Two frames with one modulator and one read per frame make two log entries; a message
        // given only once would fail the count below.
        Frames(2);
        EXPECT_FLOAT_EQ(fx().shape().radius, c.radius);
        // Every frame says so.
        EXPECT_EQ(log.Count(LogType::Error), 2u);
        EXPECT_TRUE(log.Contains(LogType::Error, "Uh oh"));
        SceneManager::UnloadScene(*scene);
        Frames(1);
    }
}

// Breaks the links one after the other, first the input and then the target, and steps a frame
// after each.
TEST_F(Modulators, AGoneTargetIsSkippedAndAGoneInputReadsAsZero) {
    Scene* scene = Build(Entry(std::string(P) + "ParticleEmissionModulator", "pull", "[0, 1]",
                               R"({ "_particleSystem": {"component": "fx"}, "_particleEmissionRate": [5, 15] })"));
    ASSERT_NE(scene, nullptr);
    // t is 1 here, so the rate first reaches the upper end, 15. That makes the later drop to 5
    // visible as a new write.
    lever().pull = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(fx().emission().rateOverTime.constant(), 15.0f);
    // Only the component is destroyed; its object stays. The input then has nothing to read from,
    // although the modulator still holds the reference.
    Object::DestroyImmediate(Find("Lever")->GetComponent<Lever>());
    LogCapture log;
    Frames(1);
    // An input of 0 gives the lower end of the range, 5, rather than leaving the last rate of 15
    // in place.
    EXPECT_FLOAT_EQ(fx().emission().rateOverTime.constant(), 5.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "Uh oh"));
    // From here on fx() and effector() must not be called, as their object is gone.
    Object::DestroyImmediate(Find("Fx"));
    Frames(1);
    // The frame above has to pass without a target to write to; the modulator's own object is
    // still there afterwards.
    EXPECT_NE(Find("Mod"), nullptr);
}

// Covers both inputs and both settings of _inverted, then the same two settings for an input that
// is not a bool.
TEST_F(Modulators, ActiveObjectsFollowTheBooleanUnlessInverted) {
    struct Case {
        const char* name;
        bool inverted;
        const char* member;
        bool held;
        bool active;
    };
    // The expected state is the value read, compared as unequal with inverted. A float input reads
    // as false, so it gives inactive lamps normally and active ones when inverted, whatever held
    // says.
    const Case cases[] = {
        {"held", false, "held", true, true},
        {"let go", false, "held", false, false},
        {"inverted while held", true, "held", true, false},
        {"inverted when let go", true, "held", false, true},
        // Not a bool: read as false.
        {"a float input", false, "pull", true, false},
        {"a float input, inverted", true, "pull", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is spelt out as true or false because it becomes part of the JSON text.
        Scene* scene = Build(std::string(R"({ "type": "Verrin.Modulators.Transform_Modulators.ActiveGameobjectModulator", "fields": {
            "_modulatorInput": { "component": "lever", "member": ")") + c.member + R"(" },
            "_gameObjects": [ "lampA", "lampB" ], "_inverted": )" + (c.inverted ? "true" : "false") + " } }");
        ASSERT_NE(scene, nullptr);
        lever().held = c.held;
        // The float is non-zero in each case, so a false reading comes from its type and not from
        // its value.
        lever().pull = 1.0f;
        Frames(1);
        // Both lamps are checked because the whole list has to follow, not just its first entry.
        EXPECT_EQ(Find("Lamp A")->activeSelf(), c.active);
        EXPECT_EQ(Find("Lamp B")->activeSelf(), c.active);
        // The state follows a change of the input on the next frame.
        if (std::string(c.member) == "held") {
            // Stepping again without a rebuild shows that the input is read anew, and that a lamp
            // switched off can be switched on by the modulator, which sits on another object.
            lever().held = !c.held;
            Frames(1);
            EXPECT_EQ(Find("Lamp A")->activeSelf(), !c.active);
        }
        SceneManager::UnloadScene(*scene);
        Frames(1);
    }
}

// Tells the three outcomes of a position read apart: a transform's position, a vector taken
// unchanged, and the origin with an error for a type that is not accepted.
TEST_F(Modulators, MirroredTransformsTakeTheInputsWorldPosition) {
    struct Case {
        const char* name;
        const char* member;
        Vector3 position;
        bool logs;
    };
    // The knob's parent is given no position in the file, so the knob's world position is expected
    // to be the [1, 2, 3] written there.
    const Case cases[] = {
        {"a transform reference: its world position", "knob", Vector3(1, 2, 3), false},
        {"a vector as it stands", "tilt", Vector3(3, 4, 0), false},
        {"a float: the origin", "pull", Vector3::zero(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Build(std::string(R"({ "type": "Verrin.Modulators.Transform_Modulators.MirrorVectorModulator", "fields": {
            "_modulatorInput": { "component": "lever", "member": ")") + c.member + R"(" }, "_transforms": [ "marker" ] } })");
        ASSERT_NE(scene, nullptr);
        // Moves the marker away first; otherwise the case that expects the origin could pass
        // without any write.
        Find("Marker")->transform().SetPosition(Vector3(9, 9, 9));
        lever().tilt = Vector3(3, 4, 0);
        lever().pull = 1.0f;
        LogCapture log;
        Frames(1);
        EXPECT_EQ(Find("Marker")->transform().position(), c.position);
        // The expectation works both ways: the two accepted inputs must stay silent, and the float
        // must be reported.
        EXPECT_EQ(log.Contains(LogType::Error, "Uh oh"), c.logs);
        SceneManager::UnloadScene(*scene);
        Frames(1);
    }
}

// Checks that one modulator can write float members on two different components, each through its
// own output range, from a single input.
TEST_F(Modulators, AFloatModulatorWritesFloatMembers) {
    struct Case {
        const char* name;
        const char* member;
        float glow;
    };
    // Through [0, 10] into [1, 3].
    const Case cases[] = {
        {"a float", "pull", 2.0f},
        {"a vector's length", "tilt", 2.0f},
        {"a bool as 1", "held", 1.2f},
        {"an int: as 0", "notches", 1.0f},
    };
    // With glow = 1 + 2 * t, the pull of 5 and the tilt's length of 5 give t 0.5 and 2; the bool
    // counts as 1, so t is 0.1 and glow 1.2; the int is refused, so t is 0 and glow 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second output goes to the gravity effector, whose id is "pull", and not to the
        // lever's member of that name.
        Scene* scene = Build(std::string(R"({ "type": "Verrin.Modulators.FloatModulator", "fields": {
            "_modulatorInput": { "component": "lever", "member": ")") + c.member + R"(" }, "_modulatorThreshold": [0, 10],
            "_outputs": [ { "_output": { "component": "lever", "member": "glow" }, "_outputRange": [1, 3] },
                          { "_output": { "component": "pull", "member": "_radiusMax" }, "_outputRange": [0, 10] } ] } })");
        ASSERT_NE(scene, nullptr);
        lever().pull = 5.0f;
        lever().tilt = Vector3(3, 4, 0);
        lever().held = true;
        // Set to 5 like the float, so that an int read as a number would give 2 and not the
        // expected 1.
        lever().notches = 5;
        Frames(1);
        EXPECT_FLOAT_EQ(lever().glow, c.glow);
        // Works t back out of glow: (glow - 1) / 2 is t, and the second range gives 10 * t, hence
        // (glow - 1) * 5. For a glow of 1.2 that is 1.
        EXPECT_FLOAT_EQ(effector().RadiusMax(), (c.glow - 1.0f) * 5.0f);
        SceneManager::UnloadScene(*scene);
        Frames(1);
    }
}

// The type of an output member is checked while the file is read, before any scene is built. The
// input here is a proper float, so the bool output is what the error is about.
TEST_F(Modulators, AFloatOutputOnAnotherTypeRefusesTheFile) {
    // Has its own text and reader call because Build would turn the expected error into a test
    // failure.
    const std::string text = R"({ "scene": "Bench", "objects": [
        { "name": "Lever", "components": [ { "type": "Test.Lever", "id": "lever" } ] },
        { "name": "Mod", "components": [ { "type": "Verrin.Modulators.FloatModulator", "fields": {
            "_modulatorInput": { "component": "lever", "member": "pull" },
            "_outputs": [ { "_output": { "component": "lever", "member": "held" } } ] } } ] } ] })";
    auto plan = SceneReader::ReadScene(text, "bench.json", {});
    // A fatal check, so that front() below is not taken from a plan that was accepted.
    ASSERT_FALSE(plan->ok());
    const SceneFileError& error = plan->errors().front();
    EXPECT_EQ(error.object, "Mod");
    EXPECT_EQ(error.component, "Verrin.Modulators.FloatModulator");
    // The path carries the index of the record within the list, so an author with several outputs
    // can find the wrong one.
    EXPECT_EQ(error.field, "_outputs[0]._output.member");
    EXPECT_NE(error.message.find("not a float"), std::string::npos) << error.message;
}

// One modulator leaves its system unset and the other names a system on a different object; the
// second must keep it although its own object has one too.
TEST_F(Modulators, AParticleModulatorTakesTheSystemOfItsOwnObject) {
    Scene* scene = Build(R"({ "type": "Engine.ParticleSystem", "id": "own" },
                            { "type": "Verrin.Modulators.ParticleModulator", "id": "taking" },
                            { "type": "Verrin.Modulators.ParticleModulator", "id": "given", "fields": { "_particleSystem": {"component": "fx"} } })");
    ASSERT_NE(scene, nullptr);
    std::vector<Verrin::Modulators::ParticleModulator*> modulators;
    Find("Mod")->GetComponents(modulators);
    ASSERT_EQ(modulators.size(), 2u);
    // No frame is stepped before this, so the system must have been taken by the time Build
    // returns. The indexes follow the order of the entries in the text.
    EXPECT_EQ(modulators[0]->ParticleSystem(), Find("Mod")->GetComponent<ParticleSystem>());
    EXPECT_EQ(modulators[1]->ParticleSystem(), &fx());
}

// Builds a rig in code whose modulators refer to components of the same rig, clones it, and gives
// the original and the copy opposite inputs. A reference left pointing into the original would
// make the copy's results wrong.
TEST_F(Modulators, ACloneDrivesItsOwnCopies) {
    using namespace Verrin::Modulators;
    SceneObject* rig = SceneObject::Create("Rig");
    auto* source = rig->AddComponent<Lever>();
    auto* system = rig->AddComponent<ParticleSystem>();
    auto* effector = rig->AddComponent<GravityParticleEffector>();
    SceneObject* lamp = SceneObject::Create("Lamp");
    // The lamp and the modulators' object are made children of the rig so that they belong to the
    // cloned tree, which is what lets the handles to them and from them be mapped to the copies.
    lamp->transform().SetParent(&rig->transform());
    SceneObject* mod = SceneObject::Create("Mod");
    mod->transform().SetParent(&rig->transform());

    // No threshold is set on any of these modulators, so [0, 1] applies and a pull of 0 or 1 is t
    // itself.
    auto* emission = mod->AddComponent<Particle_Modulators::ParticleEmissionModulator>();
    emission->SetModulatorInput(MemberReference(*source, "pull"));
    Particle_Modulators::ParticleEmissionOutput rate;
    rate._particleSystem = Handle<ParticleSystem>(system);
    rate._particleEmissionRate = {0, 10};
    // The record is filled before it is handed over, because SetOutputs takes its list by value
    // and later changes to rate would not reach the modulator.
    emission->SetOutputs({rate});
    auto* force = mod->AddComponent<Effector_Modulators::GravityForceEffectorModulator>();
    force->SetModulatorInput(MemberReference(*source, "pull"));
    Effector_Modulators::GravityForceEffectorOutput pullForce;
    pullForce._gravityParticleEffector = Handle<GravityParticleEffector>(effector);
    pullForce._gravityForce = {0, 4};
    force->SetOutputs({pullForce});
    auto* lamps = mod->AddComponent<Transform_Modulators::ActiveGameobjectModulator>();
    lamps->SetModulatorInput(MemberReference(*source, "held"));
    // A handle to an object, not to a component, takes the Remap overload that goes by way of the
    // object's transform.
    lamps->SetGameObjects({Handle<SceneObject>(lamp)});
    auto* glow = mod->AddComponent<FloatModulator>();
    glow->SetModulatorInput(MemberReference(*source, "pull"));
    // Both ends of this modulator are member references into the rig, the input as well as the
    // output, so both have to move to the copy.
    glow->SetOutputs({FloatModulator::Output{MemberReference(*source, "glow"), {0, 2}}});

    // Cloned only after all inputs and outputs are set, so the copy starts with a full set of
    // references to be mapped.
    SceneObject* copy = Instantiate(*rig);
    ASSERT_NE(copy, nullptr);
    auto* copiedSource = copy->GetComponent<Lever>();
    // The copy gets 1 and true, the original 0 and false, so each result below can be traced to
    // one of the two levers.
    copiedSource->pull = 1.0f;
    copiedSource->held = true;
    source->pull = 0.0f;
    source->held = false;
    Frames(1);
    // With t 1 the copy reaches the upper ends, 10 here and 4 and 2 below, while the original's t
    // of 0 gives 0 for all three.
    EXPECT_FLOAT_EQ(copy->GetComponent<ParticleSystem>()->emission().rateOverTime.constant(), 10.0f);
    EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant(), 0.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<GravityParticleEffector>()->Force(), 4.0f);
    EXPECT_FLOAT_EQ(effector->Force(), 0.0f);
    // The copied lamp is reached through the copy's own tree; lamp itself still points to the
    // original, which must have gone inactive.
    EXPECT_TRUE(copy->transform().Find("Lamp")->sceneObject().activeSelf());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FLOAT_EQ(copiedSource->glow, 2.0f);
    // The original's glow of 0 also shows that the copy's modulator did not write its 2 to the
    // lever it was cloned from.
    EXPECT_FLOAT_EQ(source->glow, 0.0f);
}

} // namespace ModulatorTests
