// Stored events: calls read from files are checked against the targets' method tables when the file is
// read, run in order, skip destroyed targets, and instances of a template call into their own copy.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/StoredEvent.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace StoredEventTests {

using namespace Engine;
using SceneDataTest::SceneDataFixture;

// Notes every call it receives, in one log shared by all bells.
class Bell : public SceneComponent {
public:
    // The log is static, so it outlives scenes and tests. SetUp empties it before a test, and a
    // test that raises events in several rounds must empty it between them.
    static inline std::vector<std::string> heard;

    // The owner's name is read when the call arrives, not when the event is stored. A test can
    // thus rename an object and then tell from the prefix which copy was called.
    void Ring() { heard.push_back(sceneObject().name() + ":ring"); }
    void SetLoud(bool loud) { heard.push_back(sceneObject().name() + ":loud " + (loud ? "on" : "off")); }
    void Strike(int times) { heard.push_back(sceneObject().name() + ":strike " + std::to_string(times)); }
    // std::to_string prints a float with six decimals, so a pitch of 2.5 is noted as "tune
    // 2.500000".
    void Tune(float pitch) { heard.push_back(sceneObject().name() + ":tune " + std::to_string(pitch)); }
    void Say(const std::string& words) { heard.push_back(sceneObject().name() + ":say " + words); }
    // Const and with a return value, unlike the other methods, so both forms go through the method
    // table and a stored call.
    int Count() const {
        heard.push_back(sceneObject().name() + ":count");
        return 1;
    }
    // Leaves no note in the log: what is heard after a crack comes from the other calls of the
    // event.
    void Crack() { throw std::runtime_error("the bell cracked"); }
};

// Inherits the bell's methods through its table's base.
class BigBell final : public Bell {
public:
    // Known to BigBell's table and not to Bell's, which lets the tests ask for a method the base
    // lacks.
    void Toll() { heard.push_back(sceneObject().name() + ":toll"); }
};

// Has a table without methods of its own. It stands before the bell on the tower, so a call that
// names just the object has to look past it to find Ring.
class Clapper final : public SceneComponent {};

// An event raised with a bool: its dynamic calls are passed that bool.
class Switch final : public SceneComponent {
public:
    StoredEvent onFlip;
};

// A stored event copied field by field when cloned.
class Rope final : public SceneComponent {
public:
    StoredEvent onPull;
};

// A stored event copied by a copy constructor: the clone's calls still go to the copies.
class Lever final : public SceneComponent {
public:
    // Hands out a const reference, so the tests raise this event through StoredEvent's const
    // interface.
    const StoredEvent& onThrow() const { return _onThrow; }
    // Takes the event by value and moves it in, so the setter owns its event and keeps no tie to
    // the caller's.
    void SetOnThrow(StoredEvent event) { _onThrow = std::move(event); }

private:
    StoredEvent _onThrow;
};

// Runs from SetUp before each test of the fixture; the key passed to RegisterOnce names this group
// of tables.
void RegisterTypes() {
    FieldTables::RegisterOnce("StoredEventTests", [] {
        // The names given here are the ones the files use. Keep Ring first: the test of an unknown
        // method expects the message to list the methods starting with Ring.
        FieldTableBuilder<Bell>("Test.Bell")
            .Method("Ring", &Bell::Ring)
            .Method("SetLoud", &Bell::SetLoud)
            .Method("Strike", &Bell::Strike)
            .Method("Tune", &Bell::Tune)
            .Method("Say", &Bell::Say)
            .Method("Count", &Bell::Count)
            .Method("Crack", &Bell::Crack)
            .Register();
        FieldTableBuilder<BigBell>("Test.BigBell").Base<Bell>().Method("Toll", &BigBell::Toll).Register();
        FieldTableBuilder<Clapper>("Test.Clapper").Register();
        FieldTableBuilder<Rope>("Test.Rope").Field("onPull", &Rope::onPull).CopyFromFields().Register();
        // The codec tells the reader that onFlip passes a bool, so a dynamic call can be checked
        // against its method when the file is read. Rope's onPull has no such codec and counts as
        // an event raised without a value.
        FieldTableBuilder<Switch>("Test.Switch")
            .Field("onFlip", &Switch::onFlip, StoredEvent::Codec(MethodArgumentKind::Bool))
            .CopyFromFields()
            .Register();
        // The field is reached through the getter and setter, and CopyFromFields is left out, so a
        // clone gets its event from the copy constructor and not from this table.
        FieldTableBuilder<Lever>("Test.Lever").Field("onThrow", &Lever::onThrow, &Lever::SetOnThrow).Register();
        ComponentTypes::Register<Lever>();
    });
}

class StoredEvents : public SceneDataFixture {
protected:
    // The fixture is set up first, then the types that the files name. The log is emptied last
    // because it still holds what the previous test heard.
    void SetUp() override {
        SceneDataFixture::SetUp();
        RegisterTypes();
        Bell::heard.clear();
    }

    // A tower with a bell (id "bell"), a big bell and a rope whose onPull is `calls`.
    static std::string Tower(const std::string& calls) {
        // The text of `calls` is pasted in unquoted as the value of onPull, so a test can pass a
        // list or something that is no list. Ids name both objects ("tower", "big") and components
        // ("bell", "bigBell"), which lets a call aim at either.
        return R"({ "scene": "Yard", "objects": [
            { "name": "Tower", "id": "tower", "components": [ { "type": "Test.Clapper" }, { "type": "Test.Bell", "id": "bell" } ],
              "children": [ { "name": "Big", "id": "big", "components": [ { "type": "Test.BigBell", "id": "bigBell" } ] } ] },
            { "name": "Rope", "components": [ { "type": "Test.Rope", "fields": { "onPull": )" +
               calls + R"( } } ] } ] })";
    }
};

// Runs one call per round to check targets and argument conversion, then three calls in one event
// to check their order.
TEST_F(StoredEvents, CallsRunInOrderWithTheirArguments) {
    struct Case {
        const char* name;
        const char* call;
        // The one line the call should leave in the log, or an empty string when it leaves none.
        const char* heard;
    };
    // The prefix shows whose component answered: the call to "bigBell" gives "Big:strike 7"
    // because that bell sits on the object Big. The whole number 2 is accepted for a float and
    // arrives as 2.000000.
    const Case cases[] = {
        {"no argument", R"({"target": "bell", "method": "Ring"})", "Tower:ring"},
        {"bool", R"({"target": "bell", "method": "SetLoud", "argument": true})", "Tower:loud on"},
        {"int", R"({"target": "bell", "method": "Strike", "argument": -3})", "Tower:strike -3"},
        {"float", R"({"target": "bell", "method": "Tune", "argument": 2.5})", "Tower:tune 2.500000"},
        {"float from a whole number", R"({"target": "bell", "method": "Tune", "argument": 2})", "Tower:tune 2.000000"},
        {"string", R"({"target": "bell", "method": "Say", "argument": "dong"})", "Tower:say dong"},
        {"a return value is dropped", R"({"target": "bell", "method": "Count"})", "Tower:count"},
        {"component key", R"({"target": {"component": "bell"}, "method": "Ring"})", "Tower:ring"},
        {"object and component", R"({"target": {"object": "tower", "component": "bell"}, "method": "Ring"})", "Tower:ring"},
        {"object: its first component with the method", R"({"target": "tower", "method": "Ring"})", "Tower:ring"},
        {"inherited method", R"({"target": "bigBell", "method": "Strike", "argument": 7})", "Big:strike 7"},
        {"own method of a derived table", R"({"target": {"object": "big"}, "method": "Toll"})", "Big:toll"},
        {"every behaviour can be switched off", R"({"target": "bell", "method": "SetEnabled", "argument": false})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole table, so the log has to be emptied here for each case.
        Bell::heard.clear();
        // The case holds a single call object; the brackets make it the list that onPull expects,
        // hence the size of 1 checked below.
        Scene* scene = Build(Tower(std::string("[") + c.call + "]"));
        ASSERT_NE(scene, nullptr);
        Rope* rope = ComponentAt<Rope>(*scene, "Rope");
        ASSERT_NE(rope, nullptr);
        ASSERT_EQ(rope->onPull.calls().size(), 1u);
        rope->onPull.Invoke();
        // SetEnabled is not among the methods declared for Bell and notes nothing, so its effect
        // is read from the component's enabled flag instead.
        if (*c.heard == '\0') {
            EXPECT_TRUE(Bell::heard.empty());
            EXPECT_FALSE(ComponentAt<Bell>(*scene, "Tower")->enabled());
        } else {
            EXPECT_EQ(Bell::heard, std::vector<std::string>{c.heard});
        }
        SceneManager::UnloadScene(*scene);
    }

    // Two calls to one bell stand around a call to another. Running them grouped by target would
    // give ring, strike, toll, so the expected ring, toll, strike proves the order of the list.
    Scene* scene = Build(Tower(R"([{"target": "bell", "method": "Ring"}, {"target": "bigBell", "method": "Toll"},
                                  {"target": "bell", "method": "Strike", "argument": 2}])"));
    ASSERT_NE(scene, nullptr);
    Bell::heard.clear();
    ComponentAt<Rope>(*scene, "Rope")->onPull.Invoke();
    EXPECT_EQ(Bell::heard, (std::vector<std::string>{"Tower:ring", "Big:toll", "Tower:strike 2"}));
}

// Stops at the plan that ReadScene returns: the calls have to be refused while the file is read,
// before a scene is built or an event raised.
TEST_F(StoredEvents, ACallThatDoesNotFitRefusesTheFile) {
    struct Case {
        const char* name;
        const char* calls;
        // Path of the faulty part, with the call's index from zero: "onPull[1].method" is the
        // method of the second call. A missing argument has no member to point at, so the path
        // ends at the call, "onPull[0]".
        const char* field;
        // A part of the message. An empty string is found in every text, so such a case checks
        // just the place of the error.
        const char* message;
    };
    // A method missing from a named component is blamed on the method, but one missing from all
    // components of a named object is blamed on the target. 4294967296 is 2 to the power 32, a
    // whole number too large for a 32-bit int, so it fails by range and not by kind.
    const Case cases[] = {
        {"unknown method", R"([{"target": "bell", "method": "Ding"}])", "onPull[0].method", "Test.Bell has no method 'Ding' (its methods: Ring"},
        {"method of a derived type on the base", R"([{"target": "bell", "method": "Toll"}])", "onPull[0].method", "has no method 'Toll'"},
        {"object without the method", R"([{"target": "tower", "method": "Ding"}])", "onPull[0].target",
         "the object 'Tower' has no component with a method 'Ding'"},
        {"argument to a method without one", R"([{"target": "bell", "method": "Ring", "argument": 1}])", "onPull[0].argument",
         "the method 'Ring' of Test.Bell takes no argument"},
        {"no argument for a bool", R"([{"target": "bell", "method": "SetLoud"}])", "onPull[0]",
         "takes a bool argument; the call gives none"},
        {"number for a bool", R"([{"target": "bell", "method": "SetLoud", "argument": 1}])", "onPull[0].argument",
         "takes a bool argument, not number 1"},
        {"fraction for an int", R"([{"target": "bell", "method": "Strike", "argument": 1.5}])", "onPull[0].argument",
         "takes an int argument"},
        {"int out of range", R"([{"target": "bell", "method": "Strike", "argument": 4294967296}])", "onPull[0].argument", ""},
        {"string for a float", R"([{"target": "bell", "method": "Tune", "argument": "high"}])", "onPull[0].argument",
         "takes a float argument"},
        {"bool for a string", R"([{"target": "bell", "method": "Say", "argument": false}])", "onPull[0].argument",
         "takes a string argument"},
        {"unknown target", R"([{"target": "steeple", "method": "Ring"}])", "onPull[0].target", "no object has the id 'steeple'"},
        {"no target", R"([{"method": "Ring"}])", "onPull[0].target", "names its target"},
        {"no method", R"([{"target": "bell"}])", "onPull[0].method", "names its method"},
        {"unknown member", R"([{"target": "bell", "method": "Ring", "delay": 1}])", "onPull[0].delay", "not a member of a call"},
        {"not a list", R"({"target": "bell", "method": "Ring"})", "onPull", "expected a list of calls"},
        {"second call broken", R"([{"target": "bell", "method": "Ring"}, {"target": "bell", "method": "Rng"}])",
         "onPull[1].method", "no method 'Rng'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = SceneReader::ReadScene(Tower(c.calls), "tower.json", options);
        ASSERT_FALSE(plan->ok());
        ASSERT_FALSE(plan->errors().empty());
        // The first error is the one compared; a case may report more.
        const SceneFileError& error = plan->errors().front();
        EXPECT_EQ(error.file, "tower.json");
        EXPECT_EQ(error.object, "Rope");
        EXPECT_EQ(error.component, "Test.Rope");
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

// The bell component is destroyed while its object and the rope live on. Its call stands first in
// the list, so hearing the toll proves that the run goes on past a dead target.
TEST_F(StoredEvents, ADestroyedTargetIsSkipped) {
    Scene* scene = Build(Tower(R"([{"target": "bell", "method": "Ring"}, {"target": "bigBell", "method": "Toll"}])"));
    ASSERT_NE(scene, nullptr);
    Object::DestroyImmediate(ComponentAt<Bell>(*scene, "Tower"));
    ComponentAt<Rope>(*scene, "Rope")->onPull.Invoke();
    EXPECT_EQ(Bell::heard, std::vector<std::string>{"Big:toll"});
}

// Crack stands before Ring, so the ring is heard just when the exception does not end the run.
TEST_F(StoredEvents, AThrowingCallIsLoggedAndTheOthersRun) {
    Scene* scene = Build(Tower(R"([{"target": "bell", "method": "Crack"}, {"target": "bell", "method": "Ring"}])"));
    ASSERT_NE(scene, nullptr);
    // Has to exist before the event is raised, or the logged exception would be missed.
    LogCapture log;
    ComponentAt<Rope>(*scene, "Rope")->onPull.Invoke();
    EXPECT_TRUE(log.Contains(LogType::Exception, "the bell cracked"));
    EXPECT_EQ(Bell::heard, std::vector<std::string>{"Tower:ring"});
}

// A belfry whose rope and lever ring its own bell, and a scene bell outside it.
const char* const kBelfry = R"({ "template": "belfry", "root": { "name": "Belfry",
    "components": [ { "type": "Test.Bell", "id": "own" },
                    { "type": "Test.Rope", "fields": { "onPull": [ { "target": "own", "method": "Strike", "argument": 1 } ] } } ],
    "children": [ { "name": "Arm", "components": [
        { "type": "Test.Lever", "fields": { "onThrow": [ { "target": { "component": "own" }, "method": "Ring" } ] } } ] } ] } })";

// Checks where calls go after copying: a target inside the copied tree becomes the copy's own
// component, a target outside it stays as it was.
TEST_F(StoredEvents, EachTemplateInstanceCallsItsOwnCopy) {
    // An empty scene is loaded first, so that the instances have a scene to live in.
    SceneManager::RegisterScene("Yard", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    LoadTemplates({kBelfry});
    ObjectTemplate* belfry = TemplateLibrary::Find("belfry");
    ASSERT_NE(belfry, nullptr);

    SceneObject* first = Instantiate(*belfry);
    SceneObject* second = Instantiate(*belfry);
    ASSERT_TRUE(first && second);
    // Both instances come from one template and start with the same name. Without new names the
    // log could not tell whose bell rang.
    first->SetName("First");
    second->SetName("Second");
    // A clone of a live instance, as pools make them: copied through the field table (rope) and by copy
    // constructor (lever), both remapped into the clone.
    SceneObject* clone = Instantiate(*second);
    ASSERT_NE(clone, nullptr);
    clone->SetName("Clone");

    // The rope strikes and then the lever rings, so the clone must give "Clone:strike 1" and
    // "Clone:ring". A target left unmapped would show up as "Second:...", the instance it was
    // cloned from.
    for (SceneObject* instance : {first, second, clone}) {
        SCOPED_TRACE(instance->name());
        Bell::heard.clear();
        instance->GetComponent<Rope>()->onPull.Invoke();
        instance->transform().Find("Arm")->GetComponent<Lever>()->onThrow().Invoke();
        EXPECT_EQ(Bell::heard, (std::vector<std::string>{instance->name() + ":strike 1", instance->name() + ":ring"}));
    }

    // A call out of the cloned tree keeps its target.
    Rope* outer = SceneObject::Create("Outer")->AddComponent<Rope>();
    // First's bell is not below Outer, so cloning Outer has no copy of it to map the call to.
    outer->onPull.Add(*first->GetComponent<Bell>(), "Ring");
    SceneObject* outerClone = Instantiate(outer->sceneObject());
    ASSERT_NE(outerClone, nullptr);
    Bell::heard.clear();
    outerClone->GetComponent<Rope>()->onPull.Invoke();
    EXPECT_EQ(Bell::heard, std::vector<std::string>{"First:ring"});
}

// Add checks the method's name and the argument's kind against the table at once, so a wrong call
// throws where it is written and not when the event is raised.
TEST_F(StoredEvents, CallsAddedInCodeAreCheckedToo) {
    Bell* bell = SceneObject::Create("Loose")->AddComponent<Bell>();
    StoredEvent event;
    event.Add(*bell, "Say", std::string("hi"));
    event.Add(*bell, "Ring");
    // Toll belongs to BigBell's table, and this is a plain Bell.
    EXPECT_THROW(event.Add(*bell, "Toll"), ArgumentException);
    // Strike takes an int. A float is refused even when its value is whole, though a file may give
    // a whole number for a float.
    EXPECT_THROW(event.Add(*bell, "Strike", 1.0f), ArgumentException);
    EXPECT_THROW(event.Add(*bell, "Ring", true), ArgumentException);
    // Just the two valid calls are heard, so an Add that throws leaves nothing behind in the
    // event.
    event.Invoke();
    EXPECT_EQ(Bell::heard, (std::vector<std::string>{"Loose:say hi", "Loose:ring"}));
}

// A bell and a switch whose onFlip is `calls`.
std::string Panel(const std::string& calls) {
    // The counterpart of Tower for an event that passes a bool; `calls` is again pasted in as raw
    // JSON.
    return R"({ "scene": "Yard", "objects": [
        { "name": "Tower", "components": [ { "type": "Test.Bell", "id": "bell" } ] },
        { "name": "Switch", "components": [ { "type": "Test.Switch", "fields": { "onFlip": )" +
           calls + R"( } } ] } ] })";
}

// Two calls go to the same method, one dynamic and one with a stored true, so raising false tells
// them apart: the first is heard as "loud off", the second as "loud on". Writing "dynamic": false
// is the same as leaving it out.
TEST_F(StoredEvents, DynamicCallsPassTheRaisedValueAndStaticOnesKeepTheirOwn) {
    Scene* scene = Build(Panel(R"([{"target": "bell", "method": "SetLoud", "dynamic": true},
                                   {"target": "bell", "method": "SetLoud", "argument": true},
                                   {"target": "bell", "method": "Ring", "dynamic": false}])"));
    ASSERT_NE(scene, nullptr);
    Switch* flip = ComponentAt<Switch>(*scene, "Switch");
    flip->onFlip.Invoke(MethodArgument{false});
    EXPECT_EQ(Bell::heard, (std::vector<std::string>{"Tower:loud off", "Tower:loud on", "Tower:ring"}));

    // Copies keep which calls are dynamic.
    SceneObject* copy = Instantiate(flip->sceneObject());
    ASSERT_NE(copy, nullptr);
    Bell::heard.clear();
    // Raised with true this time, so the dynamic call must now give "loud on" as well; a copy that
    // had stored the earlier false would give "loud off". The bell is outside the cloned switch,
    // so Tower still answers.
    copy->GetComponent<Switch>()->onFlip.Invoke(MethodArgument{true});
    EXPECT_EQ(Bell::heard, (std::vector<std::string>{"Tower:loud on", "Tower:loud on", "Tower:ring"}));
}

TEST_F(StoredEvents, ADynamicCallThatDoesNotFitRefusesTheFile) {
    struct Case {
        const char* name;
        // A whole file and not just the calls, because the cases differ in the event they use:
        // Tower's passes no value, Panel's passes a bool.
        std::string file;
        const char* field;
        const char* message;
    };
    // Every case is blamed on the "dynamic" member, even the one with a surplus argument. The
    // number 1 is not taken for true.
    const Case cases[] = {
        {"in an event raised without a value", Tower(R"([{"target": "bell", "method": "SetLoud", "dynamic": true}])"),
         "onPull[0].dynamic", "raised without a value"},
        {"to a method of another kind", Panel(R"([{"target": "bell", "method": "Strike", "dynamic": true}])"),
         "onFlip[0].dynamic", "takes an int argument; the event passes a bool argument"},
        {"to a method without an argument", Panel(R"([{"target": "bell", "method": "Ring", "dynamic": true}])"),
         "onFlip[0].dynamic", "takes no argument"},
        {"with an argument of its own", Panel(R"([{"target": "bell", "method": "SetLoud", "dynamic": true, "argument": true}])"),
         "onFlip[0].dynamic", "gives no argument of its own"},
        {"not a bool", Panel(R"([{"target": "bell", "method": "SetLoud", "dynamic": 1}])"), "onFlip[0].dynamic", "true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plan = SceneReader::ReadScene(c.file, "panel.json", options);
        ASSERT_FALSE(plan->ok());
        ASSERT_FALSE(plan->errors().empty());
        const SceneFileError& error = plan->errors().front();
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

// This event is made without a codec, so AddDynamic can check that the method exists and takes an
// argument, but not that later raises pass the right kind. That is checked on each Invoke.
TEST_F(StoredEvents, DynamicCallsAddedInCodeAreCheckedWhenAddedAndWhenRaised) {
    Bell* bell = SceneObject::Create("Loose")->AddComponent<Bell>();
    StoredEvent event;
    EXPECT_THROW(event.AddDynamic(*bell, "Ring"), ArgumentException);
    EXPECT_THROW(event.AddDynamic(*bell, "Toll"), ArgumentException);
    event.AddDynamic(*bell, "Strike");
    event.Add(*bell, "Ring");
    LogCapture log;
    // Passing 4 fits Strike and gives "strike 4" and "ring". Passing true does not fit an int, so
    // that raise logs an error, skips the strike and still rings, which makes three notes in
    // total.
    event.Invoke(MethodArgument{4});
    event.Invoke(MethodArgument{true});
    EXPECT_EQ(Bell::heard, (std::vector<std::string>{"Loose:strike 4", "Loose:ring", "Loose:ring"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "the event passed a bool argument, so the call was skipped"));
}

// A type of its own, so the refused table does not touch those the other tests use.
class Twice final : public SceneComponent {
public:
    void Go() {}
};

TEST_F(StoredEvents, AMethodDeclaredTwiceIsRefused) {
    // The whole chain is inside the check, so the test does not depend on whether the second
    // Method or Register throws.
    EXPECT_THROW(FieldTableBuilder<Twice>("Test.Twice").Method("Go", &Twice::Go).Method("Go", &Twice::Go).Register(),
                 ArgumentException);
}

} // namespace StoredEventTests
