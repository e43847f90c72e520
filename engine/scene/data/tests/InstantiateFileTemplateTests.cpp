// Instantiating templates read from files: each instance is built from the file, not copied from the
// template's tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace InstantiateFileTemplateTests {

using namespace Engine;
using SceneDataTesting::Probe;
using SceneDataTest::SceneDataFixture;

// Fields and references with no copy registered: a clone would come out default-constructed.
class Gauge final : public SceneComponent {
public:
    int32_t level = 0;
    Handle<Transform> needle;
    Handle<Probe> probe;
};

// Counts its creation hooks and notes whether it was placed by then; its setter throws once blown,
// and destroys the victim when there is one.
class Fuse final : public SceneComponent {
public:
    static inline bool blown = false;
    static inline Handle<SceneObject> victim;
    int created = 0;
    bool placedAtCreation = false;
    int32_t charge() const { return _charge; }
    void SetCharge(int32_t value) {
        if (blown) throw InvalidOperationException("the fuse is blown");
        if (SceneObject* v = victim.Get()) Object::DestroyImmediate(v);
        _charge = value;
    }

protected:
    void OnComponentCreated() override {
        ++created;
        placedAtCreation = sceneObject().scene() != nullptr;
    }

private:
    int32_t _charge = 0;
};

// Adds a fuse beside itself when it is created, as a component that needs a companion does.
class FuseMaker final : public SceneComponent {
protected:
    void OnComponentCreated() override {
        if (GetComponent<Fuse>() == nullptr) sceneObject().AddComponent<Fuse>();
    }
};

void RegisterTypes() {
    FieldTables::RegisterOnce("InstantiateFileTemplateTests", [] {
        FieldTableBuilder<Gauge>("Test.Gauge")
            .Field("level", &Gauge::level)
            .Field("needle", &Gauge::needle)
            .Field("probe", &Gauge::probe)
            .Register();
        FieldTableBuilder<Fuse>("Test.Fuse").Field("charge", &Fuse::charge, &Fuse::SetCharge).Register();
        FieldTableBuilder<FuseMaker>("Test.FuseMaker").Register();
    });
}

const char* const kWheel = R"({ "template": "wheel", "root": { "name": "Wheel", "id": "axle",
    "components": [ { "type": "Test.Probe", "fields": { "count": 1, "anchor": "axle" } } ],
    "children": [ { "name": "Rim" } ] } })";

// A hand: its grip points at a child's transform, at a component of a child and into a nested wheel.
const char* const kHand = R"({ "template": "hand", "root": { "name": "Hand", "position": [1, 2, 3],
    "components": [
      { "type": "Test.Probe", "id": "grip", "fields": { "count": 3, "anchor": "palm", "partner": { "component": "pinch" },
                                                       "target": { "object": "wheel", "path": "Rim" } } },
      { "type": "Test.Gauge", "fields": { "level": 9, "needle": "tip", "probe": { "component": "pinch" } } } ],
    "children": [
      { "name": "Palm", "id": "palm", "position": [0, 0, 1],
        "components": [ { "type": "Test.Probe", "id": "pinch", "fields": { "label": "pinch", "partner": { "component": "grip" } } } ],
        "children": [ { "name": "Tip", "id": "tip" } ] },
      { "name": "Wheel", "id": "wheel", "template": "wheel", "overrides": [ { "type": "Test.Probe", "fields": { "count": 8 } } ] } ] } })";

class InstantiateFileTemplates : public SceneDataFixture {
protected:
    void SetUp() override {
        SceneDataFixture::SetUp();
        RegisterTypes();
        Fuse::blown = false;
        Fuse::victim = {};
        SceneManager::RegisterScene("Yard", [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadScene("Yard"));
        holder = SceneObject::Create("Holder");
        holder->transform().SetPosition({10, 0, 0});
    }

    ObjectTemplate& Hand() {
        LoadTemplates({kWheel, kHand});
        ObjectTemplate* hand = TemplateLibrary::Find("hand");
        EXPECT_NE(hand, nullptr);
        return *hand;
    }

    // Every reference of the hand's components lands inside `hand`, and every field is as the file has it.
    static void ExpectSelfContained(SceneObject& hand) {
        Transform* palm = hand.transform().Find("Palm");
        Transform* tip = hand.transform().Find("Palm/Tip");
        Transform* wheel = hand.transform().Find("Wheel");
        Transform* rim = hand.transform().Find("Wheel/Rim");
        ASSERT_TRUE(palm && tip && wheel && rim);
        Probe* grip = hand.GetComponent<Probe>();
        Probe* pinch = palm->GetComponent<Probe>();
        Gauge* gauge = hand.GetComponent<Gauge>();
        Probe* wheelProbe = wheel->GetComponent<Probe>();
        ASSERT_TRUE(grip && pinch && gauge && wheelProbe);
        EXPECT_EQ(grip->anchor.Get(), palm);
        EXPECT_EQ(grip->partner.Get(), pinch);
        EXPECT_EQ(grip->target.Get(), &rim->sceneObject());
        EXPECT_EQ(pinch->partner.Get(), grip);
        EXPECT_EQ(gauge->level, 9);
        EXPECT_EQ(gauge->needle.Get(), tip);
        EXPECT_EQ(gauge->probe.Get(), pinch);
        EXPECT_EQ(wheelProbe->count, 8);
        EXPECT_EQ(wheelProbe->anchor.Get(), wheel);
        EXPECT_EQ(grip->afterLoads, 1);
        EXPECT_EQ(palm->localPosition(), Vector3(0, 0, 1));
    }

    SceneObject* holder = nullptr;
};

struct Way {
    const char* name;
    std::function<SceneObject*(ObjectTemplate&, Transform& parent)> instantiate;
    std::function<void(SceneObject& made, Transform& parent)> checkPlace;
};

// Every overload builds from the file, places as a clone would and wakes with its fields set.
TEST_F(InstantiateFileTemplates, EveryOverloadBuildsAnInstanceWhoseReferencesStayInside) {
    const Way ways[] = {
        {"under a parent", [](ObjectTemplate& t, Transform& p) { return Instantiate(t, &p, false); },
         [](SceneObject& made, Transform& p) {
             EXPECT_EQ(made.parent(), &p.sceneObject());
             EXPECT_EQ(made.transform().localPosition(), Vector3(1, 2, 3));
         }},
        {"keeping its world position", [](ObjectTemplate& t, Transform& p) { return Instantiate(t, &p, true); },
         [](SceneObject& made, Transform& p) {
             EXPECT_EQ(made.parent(), &p.sceneObject());
             EXPECT_EQ(made.transform().position(), Vector3(1, 2, 3));
         }},
        {"at a pose", [](ObjectTemplate& t, Transform&) { return Instantiate(t, Vector3(4, 5, 6), Quaternion::identity()); },
         [](SceneObject& made, Transform&) {
             EXPECT_EQ(made.parent(), nullptr);
             EXPECT_EQ(made.transform().position(), Vector3(4, 5, 6));
         }},
        {"by its root object", [](ObjectTemplate& t, Transform&) { return Instantiate(t.root()); },
         [](SceneObject& made, Transform&) {
             EXPECT_EQ(made.parent(), nullptr);
             EXPECT_EQ(made.transform().position(), Vector3(1, 2, 3));
         }},
        {"by a component of its root",
         [](ObjectTemplate& t, Transform& p) {
             Gauge* gauge = Instantiate(*t.root().GetComponent<Gauge>(), &p);
             return gauge == nullptr ? nullptr : &gauge->sceneObject();
         },
         [](SceneObject& made, Transform& p) { EXPECT_EQ(made.parent(), &p.sceneObject()); }},
    };
    ObjectTemplate& hand = Hand();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SceneObject* made = way.instantiate(hand, holder->transform());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), "Hand(Clone)");
        EXPECT_EQ(made->scene(), SceneManager::GetActiveScene());
        way.checkPlace(*made, holder->transform());
        ExpectSelfContained(*made);
        Probe* grip = made->GetComponent<Probe>();
        EXPECT_TRUE(made->activeInHierarchy());
        EXPECT_EQ(grip->countAtAwake, 3);
        EXPECT_EQ(grip->afterLoadsAtAwake, 1);
    }
    // The template's own tree is untouched and still refers to itself.
    EXPECT_EQ(hand.root().GetComponent<Probe>()->anchor.Get(), hand.root().transform().Find("Palm"));
}

TEST_F(InstantiateFileTemplates, TwoInstancesAreIndependent) {
    ObjectTemplate& hand = Hand();
    SceneObject* a = Instantiate(hand, &holder->transform());
    SceneObject* b = Instantiate(hand, &holder->transform());
    ASSERT_TRUE(a && b);
    ExpectSelfContained(*a);
    ExpectSelfContained(*b);
    a->GetComponent<Gauge>()->level = 1;
    EXPECT_EQ(b->GetComponent<Gauge>()->level, 9);
    EXPECT_NE(a->transform().Find("Palm"), b->transform().Find("Palm"));
    EXPECT_EQ(holder->childCount(), 2u);
}

// Instances refer only to themselves, so they outlive their template; the template's handle reads null.
TEST_F(InstantiateFileTemplates, RemovingTheTemplateLeavesItsInstancesWhole) {
    Handle<ObjectTemplate> hand(&Hand());
    SceneObject* made = Instantiate(*hand.Get(), &holder->transform());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(TemplateLibrary::Remove("hand"));
    EXPECT_FALSE(hand);
    EXPECT_EQ(hand.Get(), nullptr);
    ExpectSelfContained(*made);
    // The wheel's plan lives on in the library.
    ObjectTemplate* wheel = TemplateLibrary::Find("wheel");
    ASSERT_NE(wheel, nullptr);
    SceneObject* w = Instantiate(*wheel);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetComponent<Probe>()->anchor.Get(), &w->transform());
}

// The creation hook runs once per component, after the instance is placed, before it wakes; a
// component a hook adds hears it once.
TEST_F(InstantiateFileTemplates, CreationHooksRunOnceWhenTheInstanceIsPlaced) {
    LoadTemplates({R"({ "template": "lamp", "root": { "name": "Lamp",
        "components": [ { "type": "Test.Fuse", "fields": { "charge": 2 } } ],
        "children": [ { "name": "Bulb", "components": [ { "type": "Test.FuseMaker" } ] } ] } })"});
    SceneObject* lamp = Instantiate(*TemplateLibrary::Find("lamp"), &holder->transform());
    ASSERT_NE(lamp, nullptr);
    Fuse* fuse = lamp->GetComponent<Fuse>();
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->charge(), 2);
    EXPECT_EQ(fuse->created, 1);
    EXPECT_TRUE(fuse->placedAtCreation);
    std::vector<Fuse*> made;
    lamp->transform().Find("Bulb")->sceneObject().GetComponents(made);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->created, 1);
}

// Instantiated while its scene loads, an instance wakes when the scene has loaded.
TEST_F(InstantiateFileTemplates, AnInstanceMadeWhileItsSceneLoadsWakesWithTheScene) {
    ObjectTemplate& hand = Hand();
    Handle<SceneObject> made;
    bool awakeDuringLoad = true;
    SceneManager::RegisterScene("Cellar", [&](Scene&) {
        made = Handle<SceneObject>(Instantiate(hand));
        awakeDuringLoad = made && made->GetComponent<Probe>()->countAtAwake != -1;
    });
    ASSERT_TRUE(SceneManager::LoadScene("Cellar"));
    ASSERT_TRUE(made);
    EXPECT_FALSE(awakeDuringLoad);
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_EQ(made->GetComponent<Probe>()->countAtAwake, 3);
    ExpectSelfContained(*made.Get());
}

// A setter that throws while an instance is built: null, the error logged naming where, nothing left.
TEST_F(InstantiateFileTemplates, AFailedBuildLeavesNothingAndLogsWhere) {
    LoadTemplates({kWheel, R"({ "template": "trap", "root": { "name": "Trap",
        "components": [ { "type": "Test.Probe", "fields": { "count": 1 } } ],
        "children": [ { "name": "Spring", "template": "wheel" },
                      { "name": "Pin", "components": [ { "type": "Test.Fuse", "fields": { "charge": 1 } } ] } ] } })"});
    ObjectTemplate* trap = TemplateLibrary::Find("trap");
    ASSERT_NE(trap, nullptr);
    Fuse::blown = true;
    const std::size_t live = ObjectTable::LiveCount();
    LogCapture log;
    EXPECT_EQ(Instantiate(*trap, &holder->transform()), nullptr);
    EXPECT_EQ(Instantiate(*trap, Vector3(1, 0, 0), Quaternion::identity()), nullptr);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1u); // the holder
    EXPECT_TRUE(log.Contains(LogType::Error, "template1.json: object 'Trap/Pin', component 'Test.Fuse', field 'charge': "
                                             "instantiating 'trap' failed: the fuse is blown"));
    // The template is unharmed and instantiates once the setter accepts the value.
    Fuse::blown = false;
    SceneObject* made = Instantiate(*trap, &holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().Find("Pin")->GetComponent<Fuse>()->charge(), 1);
}

// A setter that destroys the parent it is being built for: null and logged, nothing left.
TEST_F(InstantiateFileTemplates, AParentDestroyedDuringTheBuildFailsIt) {
    LoadTemplates({R"({ "template": "lamp", "root": { "name": "Lamp",
        "components": [ { "type": "Test.Fuse", "fields": { "charge": 2 } } ] } })"});
    ObjectTemplate* lamp = TemplateLibrary::Find("lamp");
    ASSERT_NE(lamp, nullptr);
    Fuse::victim = Handle<SceneObject>(holder);
    const std::size_t live = ObjectTable::LiveCount();
    LogCapture log;
    EXPECT_EQ(Instantiate(*lamp, &holder->transform()), nullptr);
    EXPECT_FALSE(Fuse::victim);
    EXPECT_EQ(ObjectTable::LiveCount(), live - 2); // the holder and its transform
    EXPECT_TRUE(log.Contains(LogType::Error, "The parent of 'Lamp(Clone)' was destroyed while it was built."));
}

// A bad parent is a programming error, refused before anything is built.
TEST_F(InstantiateFileTemplates, ABadParentThrowsBeforeTheBuild) {
    ObjectTemplate& hand = Hand();
    const std::size_t live = ObjectTable::LiveCount();
    ObjectTemplate* other = ObjectTemplate::Create("Other");
    EXPECT_THROW(Instantiate(hand, &other->root().transform()), InvalidOperationException);
    Object::DestroyImmediate(other);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
}

// Live objects and templates made in code are still cloned.
TEST_F(InstantiateFileTemplates, LiveObjectsAndTemplatesMadeInCodeAreCloned) {
    SceneObject* made = Instantiate(Hand(), &holder->transform());
    ASSERT_NE(made, nullptr);
    LogCapture log;
    SceneObject* copy = Instantiate(*made, &holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Hand(Clone)(Clone)");
    // The probe's copy keeps its handles; the gauge has no copy.
    EXPECT_EQ(copy->GetComponent<Probe>()->anchor.Get(), made->transform().Find("Palm"));
    EXPECT_EQ(copy->GetComponent<Gauge>()->level, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Gauge' has no copy registered"));

    ObjectTemplate* inCode = ObjectTemplate::Create("Lamp");
    inCode->root().AddComponent<Probe>()->count = 5;
    EXPECT_FALSE(inCode->hasInstantiator());
    SceneObject* lamp = Instantiate(*inCode);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetComponent<Probe>()->count, 5);
}

} // namespace InstantiateFileTemplateTests
