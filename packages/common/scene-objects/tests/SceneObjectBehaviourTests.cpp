/*
 * Takes a small scene component through creation and destruction in the engine and checks what its
 * listeners hear. Prop and Listener write to one shared list, so a single comparison covers both
 * which callbacks ran and in what order. The fixture resets the engine and clears that list around
 * a test, since both outlive the test body. Destruction is either queued, and then needs a
 * FrameLoop::Step to happen, or immediate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/scene-objects/SceneObjectBehaviour.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The contract a listener sees.
class IProp {
public:
    virtual ~IProp() = default;
    virtual std::string Label() const = 0;
};

// Joins the behaviour with the contract its listeners receive. SceneObject() can return *this
// because Prop is itself an IProp, and Label() reads the scene object's name, so it needs that
// object to be readable still.
class Prop : public SceneObjectBehaviour<IProp>, public IProp {
public:
    IProp& SceneObject() override { return *this; }
    std::string Label() const override { return Name(); }

protected:
    void OnAwake() override { Calls().push_back("OnAwake " + Name()); }
    void OnDestroyed() override { Calls().push_back("OnDestroyed " + Name()); }
};

class Listener {
public:
    explicit Listener(std::string id) : _id(std::move(id)) {}
    void OnPropDestroyed(IProp& prop) {
        // The label is read during the callback, while the prop can still answer; afterwards only
        // its address is kept.
        Calls().push_back(_id + " " + prop.Label());
        seen = &prop;
    }
    SceneObjectBehaviour<IProp>::DestroyedEventHandler Handler() {
        // The delegate is built anew on each call from the method and this listener, so the
        // listener must outlive its subscription. In these tests the prop is destroyed before its
        // listeners leave scope.
        return SceneObjectBehaviour<IProp>::DestroyedEventHandler::From<&Listener::OnPropDestroyed>(this);
    }
    IProp* seen = nullptr;

private:
    std::string _id;
};

class SceneObjectBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Calls().clear();
    }
    void TearDown() override {
        Engine::Application::Reset();
        Calls().clear();
    }
};

TEST_F(SceneObjectBehaviourTest, NameAndTransformAreTheSceneObjects) {
    SceneObject* object = SceneObject::Create("Lamp");
    Prop* prop = object->AddComponent<Prop>();
    EXPECT_EQ(prop->Name(), "Lamp");
    EXPECT_EQ(Calls(), std::vector<std::string>{"OnAwake Lamp"});

    prop->Transform().SetPosition(Vector3(1, 2, 3));
    EXPECT_TRUE(TransformTest::Near(object->transform().position(), Vector3(1, 2, 3)));
    EXPECT_FALSE(prop->Transform().IsNull());
    EXPECT_FALSE(prop->IsDestroyed());
}

TEST_F(SceneObjectBehaviourTest, DestroyTakesTheWholeObjectAtTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("Crate");
    // The child has no Prop of its own; it shows that Destroy() takes the whole hierarchy and not
    // just the component.
    SceneObject* child = SceneObject::Create("Lid", &object->transform());
    Prop* prop = object->AddComponent<Prop>();
    const Engine::Handle<SceneObject> objectHandle(object), childHandle(child);
    const Engine::Handle<Prop> propHandle(prop);

    prop->Destroy();
    // Destroy() only queues the work, so until the frame ends the handle stays valid and the
    // component does not count as destroyed.
    EXPECT_TRUE(propHandle);
    EXPECT_FALSE(prop->IsDestroyed());
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(propHandle);
}

TEST_F(SceneObjectBehaviourTest, SubscribersHearOnceInOrderAfterOnDestroyed) {
    Prop* prop = SceneObject::Create("Vase")->AddComponent<Prop>();
    Listener a("a"), b("b"), gone("gone");
    prop->SubscribeDestroyedEvent(a.Handler());
    prop->SubscribeDestroyedEvent(gone.Handler());
    prop->SubscribeDestroyedEvent(b.Handler());
    prop->UnsubscribeDestroyedEvent(gone.Handler()); // a fresh, equal delegate
    // Drops the "OnAwake Vase" entry that AddComponent recorded, leaving only the calls made by
    // the destruction.
    Calls().clear();

    // Converted to the base while the prop is alive. After the destruction the pointers are only
    // compared, never followed.
    IProp* asProp = prop;
    Engine::Object::DestroyImmediate(&prop->sceneObject());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDestroyed Vase", "a Vase", "b Vase"}));
    EXPECT_EQ(a.seen, asProp);
    EXPECT_EQ(b.seen, asProp);
    EXPECT_EQ(gone.seen, nullptr);
}

// Every way the engine can take the component raises the event exactly once.
TEST_F(SceneObjectBehaviourTest, RaisedOnceHoweverTheEngineDestroysIt) {
    // The destroy step is a plain function pointer, which the lambdas convert to because they
    // capture nothing.
    struct Case {
        const char* name;
        void (*destroy)(Prop& prop);
    };
    const Case cases[] = {
        {"Destroy()", [](Prop& p) {
             p.Destroy();
             Engine::FrameLoop::Step(0.02f);
         }},
        {"component alone", [](Prop& p) { Engine::Object::DestroyImmediate(&p); }},
        {"with its parent", [](Prop& p) { Engine::Object::DestroyImmediate(p.sceneObject().parent()); }},
        {"with its scene", [](Prop&) { Engine::SceneManager::LoadScene("Empty"); }},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so the clock and both scenes have to be set up again after
        // it.
        Engine::Application::Reset();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::RegisterScene("Room", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Room");
        SceneObject* parent = SceneObject::Create("Shelf");
        // The prop sits under a parent so that the "with its parent" case has something above it
        // to destroy.
        Prop* prop = SceneObject::Create("Book", &parent->transform())->AddComponent<Prop>();
        Listener listener("heard");
        prop->SubscribeDestroyedEvent(listener.Handler());
        Calls().clear();

        c.destroy(*prop);
        // Runs for each case, also for the first, which has already stepped once, so a second
        // raise one frame later would appear as an extra entry.
        Engine::FrameLoop::Step(0.02f);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDestroyed Book", "heard Book"})) << c.name;
    }
}

} // namespace
} // namespace Verrin::Common
