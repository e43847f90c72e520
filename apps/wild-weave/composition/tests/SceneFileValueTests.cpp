// The values the runner's scene files write in the game's own forms (platform masks, type references,
// boxed component lists, concept paths, editor calls, mapped voice events, clamping behaviours): a file
// that uses each builds the values the code would have set, and a file with one bad value is refused,
// the error naming the field and what is wrong.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/MainScene.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/di/DiContainer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/installers/PartInstallers.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/HandEntity.h"
#include "game/explosive/ExplosiveCameraShakeHandler.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/flow/pausing/ApplicationFocusPauseHandler.h"
#include "game/flow/places/CourtyardUserSpawn.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/effects/MadnessEffectHandler.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/user/UserSpawnPoint.h"
#include "game/voice/MenuVoiceEvent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/platforms/Platform.h"

namespace SceneFileValueTests {

namespace {

using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

// Turns JSON scene text into live engine components and compares what they store with what the
// text said. File and Component assemble the text, Build reads it into a plan and then carries
// that plan out in a new scene, and On, Read and CurveOf fetch a component or one of its fields
// back by object name. Read depends on the field tables that SetUp registers before each test body
// runs. Faults found while reading sit on the plan, while faults found while building come back in
// a separate list. The refusal test stops at the reading step and inspects the plan's own errors,
// so it creates no scene.
class SceneFileValueTest : public EngineTesting::EngineFixture {
protected:
    // The engine fixture comes up first, then the tables are registered. This runs before each of
    // the four tests, so when they share a process the registration has to tolerate being
    // repeated.
    void SetUp() override {
        EngineFixture::SetUp();
        WildWeave::RegisterRunnerFieldTables();
    }

    // One root object per entry of `objects` (JSON text of objects).
    static std::string File(const std::string& objects) {
        // The text is pasted in as it stands, so the caller supplies the commas between objects
        // and must not leave one after the last. An empty string gives an empty object list, which
        // is still well-formed JSON.
        return R"({"format": 1, "scene": "Values", "objects": [)" + objects + "]}";
    }
    // Writes an object holding one component. With no id given the name doubles as the id, so
    // "Pause" is both. Nothing is escaped: fields must already be the text of a JSON object, and
    // the names must not contain quotes. An object that needs several components, or a setting
    // beside "fields" such as "enabled", has to be written out by hand.
    static std::string Component(const std::string& name, const std::string& type, const std::string& fields,
                                 const std::string& id = "") {
        return R"({"name": ")" + name + R"(", "id": ")" + (id.empty() ? name : id) + R"(", "components": [{"type": ")" +
               type + R"(", "fields": )" + fields + "}]}";
    }

    // Returns null if either the reading or the building fails, having already recorded each error
    // as a test failure. Callers wrap the call in ASSERT_NE so that a broken file ends the test
    // before its components are looked up.
    Engine::Scene* Build(const std::string& text) {
        const auto plan = Engine::SceneReader::ReadScene(text, "values.json", WildWeave::SceneFileOptions());
        // The errors are reported before the ok check returns, so a failing run shows the full
        // list and not just a null scene.
        for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
        if (!plan->ok()) return nullptr;
        // The scene is created only once the plan has read without faults. Building can still fail
        // after this point, in which case the scene exists but null is returned.
        Engine::Scene& scene = Engine::SceneManager::CreateScene("Values");
        std::vector<Engine::SceneFileError> errors;
        const bool built = plan->Build(scene, errors);
        // An error listed here fails the test even if Build reports success, because ADD_FAILURE
        // does not look at the built flag.
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return built ? &scene : nullptr;
    }

    template <class T>
    static T* On(const char* name) {
        // A missing object and a missing component both come back as null. Tests that dereference
        // the result directly rely on the file having been built just before, with that object
        // name in it. Unlike CurveOf, this does not ask Find for inactive objects.
        Engine::SceneObject* object = Engine::SceneObject::Find(name);
        return object == nullptr ? nullptr : object->GetComponent<T>();
    }
    // A field's value read through its table.
    template <class V, class T>
    static V Read(const T& component, const char* field) {
        // The table's getter hands back a std::any, and any_cast needs V to be exactly the stored
        // type: asking for a merely convertible type throws std::bad_any_cast. The result is a
        // copy, so changing it leaves the component alone. The field name must match the table's
        // spelling, leading underscore included.
        return std::any_cast<V>(Engine::FieldTables::Find<T>()->FindField(field)->get(&component));
    }
    // The curve field of the component on the (inactive) object named as its type.
    template <class T>
    static Engine::AnimationCurve CurveOf(const char* type, const char* field) {
        // The second argument makes Find consider inactive objects, which the curve test needs
        // because it writes its objects with "active": false.
        Engine::SceneObject* object = Engine::SceneObject::Find(type, true);
        const T* component = object == nullptr ? nullptr : object->GetComponent<T>();
        if (component == nullptr) {
            // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot
            // stand in a function that returns a curve. The default curve lets the caller's loop
            // carry on to its remaining cases.
            ADD_FAILURE() << "no " << type;
            return {};
        }
        return Read<Engine::AnimationCurve>(*component, field);
    }
};

} // namespace

// Nine objects go into one file and are built together, then each value form is checked on its own
// component. A fault in any one of them stops the test at the build, where the reported errors
// tell which it was. Sizes and pointers are asserted before they are indexed or dereferenced;
// plain value checks use EXPECT so that one mismatch does not hide the others.
TEST_F(SceneFileValueTest, EachOfTheGamesValueFormsBuildsTheValueTheCodeWouldSet) {
    // Most objects go through Component. "Point" is written by hand because its component has to
    // start disabled, and that setting sits beside "type", outside the fields. Its lower-case id
    // "point" is what the editor call in "Arrival" targets, while the lookup further down uses its
    // name.
    const std::string text = File(
        Component("Pause", "Verrin.WildWeave.ApplicationFocusPauseHandler",
                  R"({"_platformMask": {"Type": "Include", "Platforms": ["Quest2", "PCVR"]}})") +
        "," +
        Component("Everywhere", "Verrin.WildWeave.ApplicationFocusPauseHandler",
                  R"({"_platformMask": {"Type": "Include", "Platforms": "Everything"}})") +
        "," +
        Component("Transitions", "Verrin.WildWeave.SceneTransitionManager",
                  R"({"_sceneEventPairs": [{"EventType": "Verrin.WildWeave.LoadCourtyardMuralSceneEvent",
                      "SceneName": "Courtyard", "ScenesToUnlock": "Courtyard", "ThraneScene": "Courtyard"}]})") +
        "," +
        Component("Crate", "Verrin.Entities.EntityBehavior",
                  R"({"_components": [{"type": "WildWeave.HealthComponent", "_current": 0.5},
                                      {"type": "WildWeave.HandComponent", "_hand": "Right"}, null]})") +
        "," +
        Component("Keeper", "WildWeave.PersistentUserConceptMultipliers",
                  R"({"_userConceptTypes": [["WildWeave.MagicConcept", "WildWeave.SizeConcept"], []]})") +
        "," +
        Component("Clamps", "WildWeave.ConceptMultiplierClamping",
                  R"({"_conceptClampingBehaviors": [{"type": "WildWeave.ConceptMultiplierClamping.GenericClampingBehavior",
                      "_conceptType": "WildWeave.SpeedConcept", "_range": [0.5, 2]}]})") +
        "," +
        Component("Voice", "Verrin.WildWeave.Voice.VoiceGenericEventInvoker",
                  R"({"_eventMappings": [{"IntentType": "Verrin.WildWeave.Voice.Intents.CloseMenuIntent", "TargetsEntities": false,
                      "Event": {"type": "Verrin.WildWeave.Voice.MenuVoiceEvent", "Option": "Close"}}]})") +
        "," + R"({"name": "Point", "id": "point", "components": [{"type": "Verrin.WildWeave.User.UserSpawnPoint", "enabled": false}]})" +
        "," +
        Component("Arrival", "Verrin.WildWeave.CourtyardUserSpawn",
                  R"({"_sceneTransitions": [{"LastScene": "Tower", "LoadInEvent": [
                      {"target": "point", "method": "SetEnabled", "argument": true}]}]})"));
    ASSERT_NE(Build(text), nullptr);

    const auto mask = Read<PlatformMask>(*On<Verrin::WildWeave::ApplicationFocusPauseHandler>("Pause"), "_platformMask");
    EXPECT_EQ(mask.Type, PlatformMask::IncludeExclude::Include);
    // The list of names is combined into one mask with a bitwise or, so the order in which the
    // file lists the platforms does not matter.
    EXPECT_EQ(mask.Platforms, Platform::Quest2 | Platform::PCVR);
    // SteamVR is not written in the file and is still expected to be included, so a listed name
    // can cover more than the platform spelled the same way. Quest1 is the counterpart: listing
    // Quest2 must not let it in.
    EXPECT_TRUE(mask.Includes(Platform::SteamVR));
    EXPECT_FALSE(mask.Includes(Platform::Quest1));
    // Here "Platforms" is a single string and not a list, so the reader has to accept both shapes
    // for the same member.
    const auto everywhere = Read<PlatformMask>(*On<Verrin::WildWeave::ApplicationFocusPauseHandler>("Everywhere"), "_platformMask");
    // The cast makes a platform with no bits set. A test for a non-zero overlap would give 0 for
    // it whatever the mask holds, so this checks that "Everything" also covers that case.
    EXPECT_TRUE(everywhere.Includes(static_cast<Platform>(0))) << "the flat screen's unknown platform too";
    EXPECT_TRUE(everywhere.Includes(Platform::iOSScreenMode));

    const auto& pairs = On<Verrin::WildWeave::SceneTransitionManager>("Transitions")->SceneEventPairs();
    // The size is asserted because the next lines index element 0, which would be undefined
    // behaviour on an empty list.
    ASSERT_EQ(pairs.size(), 1u);
    // The file gives the event type as a string. Comparing type ids shows that the name was
    // resolved to the real event class and not just stored.
    EXPECT_EQ(Engine::TypeId(pairs[0].EventType), Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardMuralSceneEvent>());
    EXPECT_EQ(pairs[0].ThraneScene, Verrin::WildWeave::ThraneScene::Courtyard);

    const auto& list = On<Verrin::Entities::EntityBehavior>("Crate")->SerializedComponents();
    // The null entry keeps its place in the list, so three entries are expected and not two.
    ASSERT_EQ(list.size(), 3u);
    // Is is asserted before Get, so an entry of the wrong type ends the test here and its contents
    // are not read as a HealthComponent.
    ASSERT_TRUE(list[0].Is<WildWeave::HealthComponent>());
    EXPECT_FLOAT_EQ(list[0].Get<WildWeave::HealthComponent>().Current(), 0.5f);
    ASSERT_TRUE(list[1].Is<WildWeave::HandComponent>());
    EXPECT_EQ(list[1].Get<WildWeave::HandComponent>().Hand(), Verrin::Common::Hand::Right);
    EXPECT_FALSE(list[2].HasValue()) << "null is an empty box, as the editor leaves one";

    // Each inner list is one concept path. The empty one must survive as a path with no types,
    // which is why the size is 2 and the second count is 0.
    const auto& paths = On<WildWeave::PersistentUserConceptMultipliers>("Keeper")->_userConceptTypes;
    ASSERT_EQ(paths.size(), 2u);
    // Comparing whole vectors checks the order as well as the contents: Magic has to come before
    // Size, as written.
    EXPECT_EQ(paths[0].Types(), (std::vector<Engine::TypeId>{Engine::TypeId::Of<WildWeave::MagicConcept>(),
                                                             Engine::TypeId::Of<WildWeave::SizeConcept>()}));
    EXPECT_EQ(paths[1].Count(), 0);

    const auto& behaviours = On<WildWeave::ConceptMultiplierClamping>("Clamps")->_conceptClampingBehaviors;
    ASSERT_EQ(behaviours.size(), 1u);
    // The list holds its behaviours through a base type, so the cast is what proves that the
    // "type" name in the file picked the concrete class. It gives null for any other class, and
    // the assert below catches that.
    const auto* generic = dynamic_cast<const WildWeave::ConceptMultiplierClamping::GenericClampingBehavior*>(behaviours[0].get());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->_conceptType, Engine::TypeId::Of<WildWeave::SpeedConcept>());
    // A range is written as a two-element array, the lower bound first: [0.5, 2] becomes min 0.5
    // and max 2.
    EXPECT_FLOAT_EQ(generic->_range.min, 0.5f);
    EXPECT_FLOAT_EQ(generic->_range.max, 2.0f);

    const auto& mappings = On<Verrin::WildWeave::Voice::VoiceGenericEventInvoker>("Voice")->EventMappings();
    ASSERT_EQ(mappings.size(), 1u);
    EXPECT_FALSE(mappings[0].TargetsEntities);
    // Two pointers have to hold before Option can be read: the mapping must have an event at all,
    // and that event must be a MenuVoiceEvent, for which TryGet is tested against null.
    ASSERT_NE(mappings[0].Event, nullptr);
    const auto* menu = mappings[0].Event->TryGet<Verrin::WildWeave::Voice::MenuVoiceEvent>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Option, Verrin::Menu::MenuOptionEvent::MenuOption::Close);

    auto* point = On<Verrin::WildWeave::User::UserSpawnPoint>("Point");
    // The component must start disabled. If it were already enabled, the last check of this test
    // would pass without the editor call having done anything.
    ASSERT_FALSE(point->enabled());
    // Read returns a copy of the list, yet calling an entry of that copy still has to reach the
    // live component, so the stored call must refer to its target and not to a duplicate of it.
    const auto transitions = Read<std::vector<Verrin::WildWeave::CourtyardUserSpawn::SceneTransitionObject>>(
        *On<Verrin::WildWeave::CourtyardUserSpawn>("Arrival"), "_sceneTransitions");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].LastScene, "Tower");
    ASSERT_EQ(transitions[0].LoadInEvent.size(), 1u);
    // The call is invoked directly. No scene transition takes place, so this covers the parsed
    // target, method and argument but not when the game would fire them.
    transitions[0].LoadInEvent[0]();
    EXPECT_TRUE(point->enabled()) << "the editor call switched its target on";
}

// The placed components' curves are stored fields: each takes the curve its file writes in place of
// its built-in one. The objects stay inactive: only the stored values are looked at.
TEST_F(SceneFileValueTest, EachPlacedComponentsCurveComesFromItsFile) {
    using Reader = std::function<Engine::AnimationCurve(const char* type, const char* field)>;
    // The type string does three jobs: it names the object, it selects the component in the JSON,
    // and it is the name CurveOf searches for. A case therefore needs a type that no other case
    // uses.
    struct Case {
        const char* type;
        const char* field;
        Reader read;
    };
    namespace Explosive = Verrin::WildWeave::Explosive;
    // Each CurveOf instantiation fixes its component class at compile time. Storing them behind
    // one std::function signature lets a single loop handle six unrelated classes, but the class
    // and the string in a row have to be kept in step by hand.
    const Case cases[] = {
        {"WildWeave.TelekinesisForceApplier", "_movementSpeedCurve", &CurveOf<WildWeave::TelekinesisForceApplier>},
        {"WildWeave.MadnessEffectHandler", "_forceCurve", &CurveOf<WildWeave::MadnessEffectHandler>},
        {"WildWeave.WildWeaveSword", "_pitchChangeCurve", &CurveOf<WildWeave::WildWeaveSword>},
        {"WildWeave.WildWeaveParticleCluster", "_lightLifeTimeCurve", &CurveOf<WildWeave::WildWeaveParticleCluster>},
        {"WildWeave.WildWeaveNeutronOrb", "_pitchCurve", &CurveOf<WildWeave::WildWeaveNeutronOrb>},
        {"Verrin.WildWeave.Explosive.ExplosiveTicker", "_tickingFalloffCurve", &CurveOf<Explosive::ExplosiveTicker>},
    };
    // Each pair is a key's time and value: 2 at time 0 and 3 at time 2.
    const std::string written = "[[0, 2], [2, 3]]";
    std::string objects;
    for (const Case& c : cases) {
        // Each entry ends with a comma, which is valid only because the "Shake" object is appended
        // after the loop without one.
        objects += R"({"name": ")" + std::string(c.type) + R"(", "active": false, "components": [{"type": ")" + c.type +
                   R"(", "fields": {")" + c.field + R"(": )" + written + "}}]},";
    }
    // This handler keeps its curve inside a range with a min and a max, so CurveOf, which expects
    // the field itself to be a curve, cannot read it. It is written and checked separately.
    objects += R"({"name": "Shake", "active": false, "components": [{"type": "Verrin.WildWeave.Explosive.ExplosiveCameraShakeHandler",
                  "fields": {"_distanceMultiplierRange": {"min": 5, "max": 50, "curve": )" + written + "}}}]}";
    ASSERT_NE(Build(File(objects)), nullptr);

    for (const Case& c : cases) {
        // The trace adds the component type to any failure below, as the same three checks run for
        // each case.
        SCOPED_TRACE(c.type);
        const Engine::AnimationCurve curve = c.read(c.type, c.field);
        EXPECT_EQ(curve.length(), 2);
        // The curve is sampled exactly at its two keys, where the written values must come back: 2
        // at time 0 and 3 at time 2. How it runs between the keys is left untested.
        EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 2.0f);
        EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 3.0f);
    }
    Engine::SceneObject* shake = Engine::SceneObject::Find("Shake", true);
    ASSERT_NE(shake, nullptr);
    const Verrin::Common::CurvedRange range = shake->GetComponent<Explosive::ExplosiveCameraShakeHandler>()->_distanceMultiplierRange;
    EXPECT_FLOAT_EQ(range.min, 5.0f);
    EXPECT_FLOAT_EQ(range.max, 50.0f);
    // The curve is held through a pointer here, so it is checked before it is evaluated.
    ASSERT_NE(range.curve, nullptr);
    // The argument is a time on the curve and not a distance between 5 and 50. Time 2 is the
    // second key, and its value of 3 lies outside what a 0..1 curve could give.
    EXPECT_FLOAT_EQ(range.curve->Evaluate(2.0f), 3.0f) << "the written curve, not the straight 0..1";
}

// Follows the references from file to container: the installers must hold the very components the
// file points at, and resolving the interfaces must then give those same instances back.
TEST_F(SceneFileValueTest, ACreaturesPartInstallersNameTheirPartsAndBindThemInTheirContainer) {
    // A reference of the form {"component": ...} names a component's id, while "_root" takes the
    // id of the object. The installers come before the parts they refer to, and the gaze part
    // before its animator, so references to later entries have to resolve as well.
    const std::string text = File(R"({"name": "Creature", "id": "creature", "components": [
        {"type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": {"_behavior🅘": {"component": "main"}, "_id": "Actions"}},
        {"type": "Verrin.WildWeave.Agents.Installers.GazeInstaller", "fields": {"_gaze🅘": {"component": "gaze"}}},
        {"type": "Verrin.AI.Behavior.AgentBehavior", "id": "main"},
        {"type": "Verrin.AI.Behavior.GazeBehavior", "id": "gaze", "fields": {"_root": "creature", "_fLook": {"component": "look"},
                                                                         "_maxLookAtDamping": 2.5}},
        {"type": "Engine.LookAtAnimator", "id": "look"}]})");
    ASSERT_NE(Build(text), nullptr);
    auto* behaviour = On<Verrin::AI::Behavior::AgentBehavior>("Creature");
    auto* gaze = On<Verrin::AI::Behavior::GazeBehavior>("Creature");
    ASSERT_NE(gaze, nullptr);
    // Exact comparison works because 2.5 has an exact float representation.
    EXPECT_EQ(gaze->_maxLookAtDamping, 2.5f);
    EXPECT_EQ(gaze->_fLook.Get(), On<Engine::LookAtAnimator>("Creature"));
    auto* installer = On<Verrin::WildWeave::Agents::Installers::BehaviorInstaller>("Creature");
    ASSERT_NE(installer, nullptr);
    // The cast turns the component pointer into a pointer to the interface before comparing. The
    // two addresses can differ when a class has several bases, so it is the interface pointer that
    // the container checks below compare too.
    EXPECT_EQ(installer->Part(), static_cast<Verrin::AI::Interfaces::IBehavior*>(behaviour));
    EXPECT_EQ(installer->_id, "Actions");

    // A fresh container is used instead of the scene's own, so what it resolves below comes from
    // the two installers added here.
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    container->Install(static_cast<Engine::DI::Installer&>(*On<Verrin::WildWeave::Agents::Installers::GazeInstaller>("Creature")));
    // The behaviour is resolved under "Actions", the "_id" its installer read from the file. The
    // gaze installer was given no id, so its part is resolved by interface alone.
    EXPECT_EQ(container->Resolve<Verrin::AI::Interfaces::IBehavior>("Actions").get(), static_cast<Verrin::AI::Interfaces::IBehavior*>(behaviour));
    EXPECT_EQ(container->Resolve<Verrin::AI::Interfaces::IGaze>().get(), static_cast<Verrin::AI::Interfaces::IGaze*>(gaze));
}

// Each case is read as a file of its own, so one refusal cannot hide another. A case passes when
// the plan is not ok and one single error carries the file name, the field and the expected words
// together.
TEST_F(SceneFileValueTest, AFileWithOneBadValueIsRefusedNamingTheFieldAndTheFault) {
    // The first member only labels failures. The field is compared as a prefix and the message as
    // a case-sensitive substring, so "health" is not satisfied by the text "HealthComponent".
    struct Case {
        const char* what;
        std::string objects;
        const char* field;
        const char* says;
    };
    // Ends in a comma so that a second object can follow directly. The cases for the method and
    // the argument put it first to give the call a target that exists, which leaves the intended
    // fault as the one to report. The missing-target case leaves it out.
    const std::string spawnPoint =
        R"({"name": "Point", "id": "point", "components": [{"type": "Verrin.WildWeave.User.UserSpawnPoint"}]},)";
    // Neighbouring cases separate faults that are easily confused. "WildWeave.Nothing" is not
    // registered at all, while "Verrin.WildWeave.HandPrefabs" is refused for a different reason,
    // that it cannot go in a boxed list. When a message in the reader is reworded, the matching
    // text here has to change with it.
    const Case cases[] = {
        {"a mask type", Component("Pause", "Verrin.WildWeave.ApplicationFocusPauseHandler", R"({"_platformMask": {"Type": "Sometimes"}})"),
         "_platformMask", "\"Include\" or \"Exclude\""},
        {"a platform", Component("Pause", "Verrin.WildWeave.ApplicationFocusPauseHandler",
                                 R"({"_platformMask": {"Type": "Include", "Platforms": ["Quest9"]}})"),
         "_platformMask", "'Quest9' is not a platform"},
        {"a mask member", Component("Pause", "Verrin.WildWeave.ApplicationFocusPauseHandler", R"({"_platformMask": {"Kind": "Include"}})"),
         "_platformMask", "not a member of a platform mask"},
        {"an event type", Component("Transitions", "Verrin.WildWeave.SceneTransitionManager",
                                    R"({"_sceneEventPairs": [{"EventType": "Verrin.WildWeave.LoadMoonSceneEvent"}]})"),
         "_sceneEventPairs", "no type is registered as 'Verrin.WildWeave.LoadMoonSceneEvent'"},
        {"a boxed type", Component("Crate", "Verrin.Entities.EntityBehavior", R"({"_components": [{"type": "WildWeave.Nothing"}]})"),
         "_components", "no value type is registered as 'WildWeave.Nothing'"},
        {"a type that is no component value", Component("Crate", "Verrin.Entities.EntityBehavior",
                                                        R"({"_components": [{"type": "Verrin.WildWeave.HandPrefabs"}]})"),
         "_components", "cannot be held in a boxed list"},
        {"a boxed value's field", Component("Crate", "Verrin.Entities.EntityBehavior",
                                            R"({"_components": [{"type": "WildWeave.HealthComponent", "health": 1}]})"),
         "_components", "health"},
        {"a concept", Component("Keeper", "WildWeave.PersistentUserConceptMultipliers", R"({"_userConceptTypes": [["WildWeave.ColourConcept"]]})"),
         "_userConceptTypes", "no type is registered as 'WildWeave.ColourConcept'"},
        {"a concept path", Component("Keeper", "WildWeave.PersistentUserConceptMultipliers", R"({"_userConceptTypes": ["WildWeave.SizeConcept"]})"),
         "_userConceptTypes", "expected a list of concept type names"},
        {"an editor method", spawnPoint + Component("Arrival", "Verrin.WildWeave.CourtyardUserSpawn",
                                                    R"({"_sceneTransitions": [{"LoadInEvent": [{"target": "point", "method": "Destroy", "argument": true}]}]})"),
         "_sceneTransitions", "the method of an editor call is \"SetEnabled\""},
        {"an editor call's argument", spawnPoint + Component("Arrival", "Verrin.WildWeave.CourtyardUserSpawn",
                                                             R"({"_sceneTransitions": [{"LoadInEvent": [{"target": "point", "method": "SetEnabled"}]}]})"),
         "_sceneTransitions", "names its target, its method and its argument"},
        {"an editor call's target", Component("Arrival", "Verrin.WildWeave.CourtyardUserSpawn",
                                              R"({"_sceneTransitions": [{"LoadInEvent": [{"target": "gone", "method": "SetEnabled", "argument": true}]}]})"),
         "_sceneTransitions", "gone"},
        {"a voice event", Component("Voice", "Verrin.WildWeave.Voice.VoiceGenericEventInvoker",
                                    R"({"_eventMappings": [{"IntentType": "x", "Event": {"type": "WildWeave.HealthComponent"}}]})"),
         "_eventMappings", "no voice event is registered as 'WildWeave.HealthComponent'"},
        {"a voice event's field", Component("Voice", "Verrin.WildWeave.Voice.VoiceGenericEventInvoker",
                                            R"({"_eventMappings": [{"Event": {"type": "Verrin.WildWeave.Voice.MenuVoiceEvent", "Option": "Reopen"}}]})"),
         "_eventMappings", "'Reopen' is not one of Open, Close, ResetScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plan is read but never built: a bad value has to be found before any object would be
        // created.
        const auto plan = Engine::SceneReader::ReadScene(File(c.objects), "bad.json", WildWeave::SceneFileOptions());
        EXPECT_FALSE(plan->ok());
        bool named = false;
        // rfind with position 0 can match only at the start, which makes it a prefix test: an
        // error on "_platformMask.Type" would count for "_platformMask". Other errors in the list
        // do no harm as long as one meets all three conditions.
        for (const Engine::SceneFileError& error : plan->errors())
            named = named || (error.file == "bad.json" && error.field.rfind(c.field, 0) == 0 &&
                              error.ToString().find(c.says) != std::string::npos);
        // On failure the first error actually reported is printed, or "no error" for an empty
        // list, since front() must not be called on one.
        EXPECT_TRUE(named) << (plan->errors().empty() ? std::string("no error") : plan->errors().front().ToString());
    }
}

} // namespace SceneFileValueTests
