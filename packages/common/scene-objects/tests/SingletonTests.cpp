/*
 * Checks how Singleton's static Instance() finds, keeps and gives up its object. Each test creates
 * components through Make, calls Instance(), destroys or adds objects and calls it again,
 * comparing both the pointer and what the log captured. The order of creation and look-up matters
 * throughout: two objects made before the first look-up give an error, while one added after it
 * goes unnoticed. Because Instance() belongs to the class and not to the fixture, the application
 * is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/scene-objects/Singleton.h"

namespace Verrin::Common {
namespace {

using Engine::LogType;
using Engine::SceneObject;

// Passing itself as the template argument gives each subclass a base class of its own, so Manager
// and ForgetfulManager share no static state.
class Manager : public Singleton<Manager> {};

// A subclass that forgets the base call when it is destroyed.
class ForgetfulManager : public Singleton<ForgetfulManager> {
public:
    // Replaces the base version completely, so the test that uses this class cannot rely on any
    // clean-up done there.
    void OnDestroy() override {}
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        // Some tests provoke an error on purpose; this keeps it out of the test output.
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    }
    void TearDown() override { Engine::Application::Reset(); }

    template <class T>
    static T* Make(const char* name) {
        // Every call makes a separate scene object, so two calls give two rival components. The
        // pointer does not own the component.
        return SceneObject::Create(name)->AddComponent<T>();
    }

    // Built anew with the fixture for each test and before SetUp runs, so the entry counts start
    // at zero.
    Engine::LogCapture log;
};

TEST_F(SingletonTest, NoneFoundIsNullAndQuiet) {
    EXPECT_EQ(Manager::Instance(), nullptr);

    // An inactive one does not count either.
    Manager* hidden = Make<Manager>("Hidden");
    hidden->sceneObject().SetActive(false);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SingletonTest, FoundOnDemandAndKeptWhileItLives) {
    Manager* first = Make<Manager>("First");
    EXPECT_EQ(Manager::Instance(), first);

    // A second one made after the look-up is not searched for: no error, the cached one stays.
    Make<Manager>("Second");
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

// Both objects exist before the first look-up, so the search meets two. The second call is
// answered from the cache and adds no further entry.
TEST_F(SingletonTest, MoreThanOneLogsOnceAndGivesTheFirst) {
    Manager* first = Make<Manager>("First");
    Make<Manager>("Second");

    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::Instance(), first);
    const auto entries = log.Entries();
    // Stops the test here on a wrong count, since entries[0] needs an entry to read.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[0].message,
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
              "the scene might fix it.");
}

TEST_F(SingletonTest, LookedUpAgainAfterTheInstanceIsDestroyed) {
    Manager* first = Make<Manager>("First");
    ASSERT_EQ(Manager::Instance(), first);

    // Deferred: still the instance until the frame ends.
    Engine::Object::Destroy(&first->sceneObject());
    Manager* newer = Make<Manager>("Newer");
    EXPECT_EQ(Manager::Instance(), first);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(Manager::Instance(), newer);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << "the second search finds only the newer one";

    // Passes the component alone, not its scene object; losing the component is enough for the
    // look-up to come back empty.
    Engine::Object::DestroyImmediate(newer);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyedInstanceIsNeverHandedOutEvenWhenTheSubclassSkipsTheBase) {
    ForgetfulManager* first = Make<ForgetfulManager>("First");
    // This call fills the cache; without it the test would never meet a cached pointer to a
    // destroyed object.
    ASSERT_EQ(ForgetfulManager::Instance(), first);
    Engine::Object::DestroyImmediate(&first->sceneObject());

    EXPECT_EQ(ForgetfulManager::Instance(), nullptr);
    ForgetfulManager* newer = Make<ForgetfulManager>("Newer");
    EXPECT_EQ(ForgetfulManager::Instance(), newer);
}

// Two managers force the error during the look-up, and the listener then calls Instance() again on
// the same thread. A non-recursive lock held while logging would hang here.
TEST_F(SingletonTest, ReadFromALogListenerDuringTheLookUpDoesNotDeadlock) {
    Manager* first = Make<Manager>("First");
    Make<Manager>("Second");
    Manager* seenByListener = nullptr;
    int owner = 0;
    const auto listener = Engine::LogListener::FromLambda(
        &owner, [&](const Engine::LogEntry&) { seenByListener = Manager::Instance(); });
    Engine::Log::AddListener(listener);

    EXPECT_EQ(Manager::Instance(), first);
    // The lambda refers to locals of this test, so it must be gone before they are. The check
    // above is an EXPECT, which carries on after a failure and so still reaches this line.
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(seenByListener, first);
}

} // namespace
} // namespace Verrin::Common
