// A lifecycle call whose listener destroys the raiser at once: the raiser reads its members to the end
// of the call, and is gone right after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace BusyDestroyTests {

using namespace Engine;
using namespace SceneTest;

namespace {

// The values index LifecycleCallNames, and the test below loops from 0 to OnDestroy. A new call
// needs its name at the same position and must come before OnDestroy, or the loop misses it.
enum class LifecycleCall { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };
const char* const LifecycleCallNames[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                          "Update", "LateUpdate", "OnDisable", "OnDestroy"};

// Hands one lifecycle call to its listener, then reads its own members.
struct LifecycleRaiser : SceneComponent {
    // The listener may be null; Raise then does nothing, which the routine test relies on.
    LifecycleRaiser(LifecycleCall call, std::function<void(LifecycleRaiser&)> listener)
        : call(call), listener(std::move(listener)) {}
    LifecycleCall call;
    std::function<void(LifecycleRaiser&)> listener;
    // Read after the listener has destroyed the component, so it must still be intact at that
    // point.
    std::string label = "raiser";

    void Awake() override { Raise(LifecycleCall::Awake); }
    void OnEnable() override { Raise(LifecycleCall::OnEnable); }
    void Start() override { Raise(LifecycleCall::Start); }
    void FixedUpdate() override { Raise(LifecycleCall::FixedUpdate); }
    void Update() override { Raise(LifecycleCall::Update); }
    void LateUpdate() override { Raise(LifecycleCall::LateUpdate); }
    void OnDisable() override { Raise(LifecycleCall::OnDisable); }
    void OnDestroy() override { Raise(LifecycleCall::OnDestroy); }

private:
    // Reacts to the chosen call only. Destroying the raiser sets off further lifecycle calls, such
    // as OnDisable during an Update, and these must neither run the listener nor add a mark.
    void Raise(LifecycleCall raised) {
        if (raised != call || !listener) return;
        // Moved to a local so that the function object being run does not depend on the member,
        // and so that the listener runs once even if the same call comes again.
        const std::function<void(LifecycleRaiser&)> run = std::move(listener);
        // A moved-from std::function is left in an unspecified state; setting it to null makes the
        // check at the top dependable.
        listener = nullptr;
        run(*this);
        Mark(label + " read after " + LifecycleCallNames[static_cast<int>(raised)]);
    }
};

// How far above the running call the destroy strikes: the component itself, the object that owns
// it, or the parent of that object.
enum class Destroyed { Raiser, ItsObject, ItsRoot };

class BusyDestroy : public EngineFixture {};

// Runs all 24 pairs of eight lifecycle calls and three targets, each on a fresh root, object and
// raiser.
TEST_F(BusyDestroy, AListenerDestroyingItsRaiserInAnyLifecycleCallLetsTheCallEndFirst) {
    for (int c = 0; c <= static_cast<int>(LifecycleCall::OnDestroy); ++c) {
        for (const Destroyed destroyed : {Destroyed::Raiser, Destroyed::ItsObject, Destroyed::ItsRoot}) {
            const auto call = static_cast<LifecycleCall>(c);
            SCOPED_TRACE(std::string(LifecycleCallNames[c]) + " destroying " +
                         (destroyed == Destroyed::Raiser      ? "the raiser"
                          : destroyed == Destroyed::ItsObject ? "its object"
                                                              : "its root"));
            Take();
            SceneObject* root = SceneObject::Create("root");
            SceneObject* object = SceneObject::Create("object", &root->transform());
            const Handle<SceneObject> rootAlive(root);
            const Handle<SceneObject> objectAlive(object);
            Handle<LifecycleRaiser> raiser;
            // Set inside the listener, right after the destroy: true means the handle still
            // resolved, so the release was put off to the end of the call.
            bool stillThere = false;
            auto listener = [&](LifecycleRaiser& self) {
                Object* target = destroyed == Destroyed::Raiser      ? static_cast<Object*>(&self)
                                 : destroyed == Destroyed::ItsObject ? static_cast<Object*>(&self.sceneObject())
                                                                     : static_cast<Object*>(root);
                const Handle<Object> alive(target);
                Object::DestroyImmediate(target);
                stillThere = alive.Get() != nullptr;
            };
            raiser = object->AddComponent<LifecycleRaiser>(call, listener);
            // The other calls come from adding the component or from the frame run below;
            // OnDisable and OnDestroy have to be provoked.
            if (call == LifecycleCall::OnDisable) raiser->SetEnabled(false);
            if (call == LifecycleCall::OnDestroy) Object::Destroy(raiser.Get());
            Frames(1);

            EXPECT_TRUE(stillThere) << "released only when the call ends";
            // The exact match also shows that the listener ran once and that no other call left a
            // mark.
            EXPECT_EQ(Take(), std::vector<std::string>{std::string("raiser read after ") + LifecycleCallNames[c]});
            EXPECT_TRUE(raiser.IsNull());
            // The destroy takes what lies below its target and nothing above it. With ItsObject,
            // for example, the object handle is null while the root handle still resolves.
            EXPECT_EQ(objectAlive.IsNull(), destroyed != Destroyed::Raiser);
            EXPECT_EQ(rootAlive.IsNull(), destroyed == Destroyed::ItsRoot);
            // No postponed destroy may be left over once the calls have ended.
            EXPECT_EQ(BusyScope::DeferredCount(), 0u);
            // Clears the root away before the next round; in the ItsRoot rounds it is already gone
            // and the handle gives null.
            Object::DestroyImmediate(rootAlive.Get());
        }
    }
}

// A routine step that destroys its host's root at once and then reads the host.
Routine DestroyHostRootThenRead(LifecycleRaiser& host) {
    // Moves the destroy into a later step, so that it happens while the scheduler resumes the
    // routine and not inside StartRoutine.
    co_yield nullptr;
    // The routine holds only a reference to its host, so the read below works only because the
    // host is kept until this step ends.
    Object::DestroyImmediate(&host.transform().root().sceneObject());
    Mark(host.label + " read after its routine step");
}

TEST_F(BusyDestroy, ARoutineDestroyingItsHostsRootAtOnceFinishesItsStepFirst) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* object = SceneObject::Create("object", &root->transform());
    const Handle<SceneObject> rootAlive(root);
    // With no listener the raiser's own Update marks nothing, which leaves the routine's mark as
    // the only entry.
    auto* host = object->AddComponent<LifecycleRaiser>(LifecycleCall::Update, nullptr);
    host->StartRoutine(DestroyHostRootThenRead(*host));
    Take();
    // Enough frames for the routine to get past its yield and run the step that destroys the root.
    Frames(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"raiser read after its routine step"});
    EXPECT_TRUE(rootAlive.IsNull());
}

} // namespace

} // namespace BusyDestroyTests
