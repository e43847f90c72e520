// The pause manager in a booted scene: the key set, the end-of-frame switch of the real engine modules
// and the pause's own time scale against other owners' scales.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/flow/TimeScale.h"
#include "game/flow/pausing/ApplicationFocusPauseHandler.h"
#include "game/flow/pausing/ApplicationOnPausePausingHandler.h"
#include "game/flow/pausing/HMDRemovedPauseHandler.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input-monitor/Monitor_HapticsExecutor.h"
#include "packages/input-phone/CoreHapticsExecutor.h"
#include "packages/input/actions/InputSource.h"
#include "PausingFixture.h"

namespace PauseManagerTests {

using namespace Verrin::WildWeave;
using PausingTest::PausingFixture;
using Verrin::Common::VerrinTime;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::IHapticsExecutor;
using ::WildWeave::SetUserInputEvent;

namespace {

// What the pause switches, as the game reads it now: true where it runs.
struct Switched {
    // Each flag is true while its part runs, so the default value describes a game that is not
    // paused.
    bool audio = true;
    bool input = true;
    bool clocks = true;
    bool physics = true;
    bool haptics = true;
    float timeScale = 1.0f;
    // Compares the whole snapshot at once, the time scale exactly; the full-speed and paused
    // values expected here are exactly 1 and 0, so no tolerance is needed.
    bool operator==(const Switched&) const = default;
};
// Takes the member defaults. Stopped below is filled by position, so reordering the fields of
// Switched changes what these constants and the literals in the tests mean.
constexpr Switched Running{};
constexpr Switched Stopped{false, false, false, false, false, 0.0f};

// Lets GoogleTest print a failed comparison field by field; it has to stay in the namespace of
// Switched to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Switched& s) {
    return out << "{audio " << s.audio << ", input " << s.input << ", clocks " << s.clocks << ", physics " << s.physics
               << ", haptics " << s.haptics << ", time scale " << s.timeScale << "}";
}

// The user's input as the last SetUserInputEvent left it, and every value heard.
std::vector<bool> g_inputHeard;
// Input counts as enabled until an event says otherwise: an empty list gives true, {false} gives
// false and {false, true} gives true again.
bool InputEnabled() { return g_inputHeard.empty() || g_inputHeard.back(); }

// The pause flags are negated because Switched stores what runs; autoSimulation already has that
// sense and is taken as it is. The order must match the fields.
Switched Now(const IHapticsExecutor& haptics) {
    return {!Engine::AudioListener::pause(), InputEnabled(), !VerrinTime::IsPaused(), Engine::Physics::autoSimulation(),
            !haptics.IsPaused(), Engine::Time::timeScale()};
}

// Holds the pause under its own key ("the menu") and asks from its Update, in the middle of a frame.
struct MenuRequester : Engine::SceneComponent, Engine::IInjectableComponent {
    void InjectMembers(Engine::DI::Injector& in) override { in(manager); }
    void Update() override {
        if (ask == 0) return;
        // The component's own address is the key, so the resume, here or from ResumeLater, has to
        // pass the same MenuRequester pointer to match.
        if (ask > 0) manager->WantToPause(this);
        if (ask < 0) manager->WantToResume(this);
        // Cleared after the request, so one setting makes one call and later frames return early.
        ask = 0;
    }
    std::shared_ptr<PauseManager> manager;
    int ask = 0; // 1 pause, -1 resume, on the next Update
};

// Withdraws the menu's request later in the same frame's Update, once.
struct ResumeLater : Engine::SceneComponent {
    // Puts this Update after that of MenuRequester, which declares no order. Were it to run first,
    // it would withdraw a key not yet held, which changes nothing, and the pause made afterwards
    // would stay.
    static constexpr int ExecutionOrder = 10;
    void Update() override {
        if (manager != nullptr) manager->WantToResume(menu);
        // Dropping the manager is what limits this to one frame: the next Update finds null and
        // does nothing.
        manager = nullptr;
    }
    std::shared_ptr<PauseManager> manager;
    MenuRequester* menu = nullptr;
};

// Reads what the switch has reached, late in each frame.
struct LateProbe : Engine::SceneComponent {
    // Runs before the end-of-frame switch, so the snapshot shows the state the frame started with,
    // even when a request was already made in it. Nothing is read until the test has set haptics,
    // which it can resolve only after booting.
    void LateUpdate() override {
        if (haptics != nullptr) lateUpdate = Now(*haptics);
    }
    std::shared_ptr<IHapticsExecutor> haptics;
    Switched lateUpdate;
};

class PauseManagerTest : public PausingFixture {
protected:
    void SetUp() override {
        PausingFixture::SetUp();
        // The list is a global shared by the tests of this file, so values left by an earlier test
        // must go before InputEnabled is used.
        g_inputHeard.clear();
        EntityEvents::SubscribeTo<SetUserInputEvent>(Engine::Delegate<void(SetUserInputEvent&)>::FromLambda(
            &g_inputHeard, [](SetUserInputEvent& e) { g_inputHeard.push_back(e.InputEnabled); }));
    }
    void TearDown() override {
        // Drops the listeners before the engine is torn down. A test may have added one that
        // captures its own locals by reference, and those are already gone here.
        EntityEvents::ClearListeners<SetUserInputEvent>();
        PausingFixture::TearDown();
    }

    // Returns the changes since the previous call and empties the list by the swap, so each check
    // sees just what its own request caused.
    std::vector<bool> Heard() {
        std::vector<bool> out;
        out.swap(heard);
        return out;
    }
    // Needs a booted scene, because Boot is what fills pauseManager.
    void Listen() {
        pauseManager->SubscribePauseStateChangedEvent(
            PauseStateChangedEventHandler::FromLambda(this, [this](bool isPaused) { heard.push_back(isPaused); }));
    }

    std::vector<bool> heard;
};

} // namespace

// Requests as sequences of keys: the return of each, what the listeners heard at once, the state after.
TEST_F(PauseManagerTest, KeysHoldThePauseTogetherAndUnbalancedRequestsChangeNothing) {
    Boot();
    Listen();
    // Only the addresses of these integers matter, as two distinct keys; their values are never
    // read.
    int a = 0;
    int b = 0;
    struct Request {
        bool pause;
        const int* key;
        // True when the request changed the overall state, not merely when the key was taken: a
        // second key joining a pause returns false.
        bool returns;
        std::vector<bool> heard;
        bool paused;
    };
    // In "two keys", a pauses and is heard, b joins silently, releasing a leaves b holding the
    // pause, and releasing b resumes. "One key twice" shows that requests are not counted: two
    // pauses by a are undone by one resume.
    const struct {
        const char* name;
        std::vector<Request> requests;
    } cases[] = {
        {"two keys", {{true, &a, true, {true}, true}, {true, &b, false, {}, true}, {false, &a, false, {}, true},
                      {false, &b, true, {false}, false}}},
        {"one key twice", {{true, &a, true, {true}, true}, {true, &a, false, {}, true}, {false, &a, true, {false}, false}}},
        {"a key never held", {{false, &a, false, {}, false}, {true, &b, true, {true}, true}, {false, &a, false, {}, true},
                              {false, &b, true, {false}, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.requests.size(); ++i) {
            SCOPED_TRACE(i);
            const Request& r = c.requests[i];
            EXPECT_EQ(r.pause ? pauseManager->WantToPause(r.key) : pauseManager->WantToResume(r.key), r.returns);
            // Checked before any frame is stepped: listeners are told inside the request itself,
            // while the engine modules wait for the end of the frame.
            EXPECT_EQ(Heard(), r.heard);
            EXPECT_EQ(pauseManager->GetState(), r.paused);
        }
        // Every sequence ends resumed, and so does the game at the end of the frame.
        Frame();
        EXPECT_EQ(Now(*container->Resolve<IHapticsExecutor>()), Running);
    }
    // A null key is refused with an exception in both directions, and the state must be unchanged
    // afterwards.
    EXPECT_THROW(pauseManager->WantToPause(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(pauseManager->WantToResume(nullptr), Engine::ArgumentNullException);
    EXPECT_FALSE(pauseManager->GetState());
}

// Every owner's pause stops sound, input, the pause-aware clocks, physics, haptics and time at the end
// of the frame it was asked in (the frame's late update still runs), and its resume restarts them.
TEST_F(PauseManagerTest, APauseByAnyOwnerStopsTheGameAtTheEndOfTheFrameAndItsResumeRestartsIt) {
    StartHeadset();
    Engine::AudioSource* source = nullptr;
    Engine::RigidBody* ball = nullptr;
    MenuRequester* menu = nullptr;
    LateProbe* probe = nullptr;
    // The objects are made in the build callback so that they exist when the scene's context
    // installs and injects them; MenuRequester gets its manager that way.
    Boot([&](Engine::Scene&) {
        Engine::SceneObject* listener = Engine::SceneObject::Create("Listener");
        listener->AddComponent<Engine::AudioListener>();
        source = Engine::SceneObject::Create("Music")->AddComponent<Engine::AudioSource>();
        // One minute of mono sound at 48000 samples a second. The test steps well under a second
        // of frames, so the play position does not wrap and can be compared as steadily growing.
        source->SetClip(Engine::AudioClip::Create("tune", 48000 * 60, 1, 48000));
        source->SetLoop(true);
        Engine::SceneObject* falling = Engine::SceneObject::Create("Ball");
        falling->transform().SetPosition({0, 1000, 0});
        falling->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        ball = falling->AddComponent<Engine::RigidBody>();
        Engine::SceneObject* owners = Engine::SceneObject::Create("Pause owners");
        menu = owners->AddComponent<MenuRequester>();
        owners->AddComponent<ApplicationFocusPauseHandler>();
        owners->AddComponent<ApplicationOnPausePausingHandler>();
        owners->AddComponent<HMDRemovedPauseHandler>();
        probe = owners->AddComponent<LateProbe>();
    });
    const auto haptics = container->Resolve<IHapticsExecutor>();
    const auto phone = std::dynamic_pointer_cast<Verrin::Input::CoreHapticsExecutor>(haptics);
    // The readings use the phone executor's player, so the test stops here if another
    // implementation was bound.
    ASSERT_NE(phone, nullptr);
    probe->haptics = haptics;
    source->Play();
    // Must outlast all the owners below, since a resumed game is expected to be vibrating again
    // each time.
    haptics->QueueExecuteDuration(Verrin::Input::InputSource::RightHand, 1000.0f, 0.5f);
    Frames(2);

    struct Reading {
        float audio, height, realtime, time;
        bool vibrating;
        // Exact equality on purpose: while paused the values must not move at all, so even a tiny
        // drift fails.
        bool operator==(const Reading&) const = default;
    };
    const auto read = [&] {
        return Reading{source->time(), ball->position().y, VerrinTime::realtimeSinceStartup(), VerrinTime::time(),
                       phone->ContinuousPlayer()->isPlaying()};
    };
    // Everything has to move at once; the height is compared the other way round because the ball
    // falls.
    const auto advanced = [](const Reading& later, const Reading& earlier) {
        return later.audio > earlier.audio && later.height < earlier.height && later.realtime > earlier.realtime &&
               later.time > earlier.time && later.vibrating;
    };

    const struct {
        const char* owner;
        // Plain function pointers, so the lambdas cannot capture; the menu is handed in and the
        // owners that act through the engine ignore it.
        void (*pause)(MenuRequester&);
        void (*resume)(MenuRequester&);
    } owners[] = {
        {"the menu", [](MenuRequester& m) { m.ask = 1; }, [](MenuRequester& m) { m.ask = -1; }},
        {"focus", [](MenuRequester&) { Engine::Application::SetFocus(false); },
         [](MenuRequester&) { Engine::Application::SetFocus(true); }},
        {"the system's pause", [](MenuRequester&) { Engine::Application::SetPause(true); },
         [](MenuRequester&) { Engine::Application::SetPause(false); }},
        {"the headset", [](MenuRequester&) { Engine::HeadsetRuntime::Feed().userPresent = false; },
         [](MenuRequester&) { Engine::HeadsetRuntime::Feed().userPresent = true; }},
    };
    for (const auto& o : owners) {
        SCOPED_TRACE(o.owner);
        // Each owner starts from a fully running game, so a resume that left something stopped
        // ends the test here instead of blurring the next owner's result.
        ASSERT_EQ(Now(*haptics), Running);
        o.pause(*menu);
        Frame();
        EXPECT_TRUE(pauseManager->GetState());
        // The manager already reports a pause, yet the late update of that same frame still saw
        // everything running; the switch came after it.
        EXPECT_EQ(probe->lateUpdate, Running);
        EXPECT_EQ(Now(*haptics), Stopped);
        const Reading paused = read();
        EXPECT_FALSE(paused.vibrating);
        Frames(3);
        EXPECT_EQ(read(), paused);

        o.resume(*menu);
        Frame();
        EXPECT_FALSE(pauseManager->GetState());
        // The mirror of the pause: the resuming frame is still stopped at its late update,
        // although the request has been accepted.
        EXPECT_EQ(probe->lateUpdate, Stopped);
        EXPECT_EQ(Now(*haptics), Running);
        // The resuming frame did its work before the switch, so it takes one more frame for the
        // clocks, the sound and the ball to move on.
        Frame();
        EXPECT_TRUE(advanced(read(), paused));
    }
    // One false and one true for each of the four owners: no switch was skipped or sent twice.
    EXPECT_EQ(g_inputHeard, (std::vector<bool>{false, true, false, true, false, true, false, true}));
}

// The switch's fixed order: sound, input, clocks and physics, haptics, time scale; the same on resume.
TEST_F(PauseManagerTest, TheSwitchRunsItsStepsInOrder) {
    struct RecordingHaptics final : Verrin::Input::Monitor_HapticsExecutor {
        void SetIsPaused(bool paused) override {
            // Taken before forwarding, so the snapshot shows what the earlier steps have done
            // while the haptics still have their old state.
            seen.push_back(Now(*this));
            Monitor_HapticsExecutor::SetIsPaused(paused);
        }
        std::vector<Switched> seen;
    };
    auto recording = std::make_shared<RecordingHaptics>();
    // Has to be replaced before Boot, whose scene installer calls it to bind the executor.
    bindHaptics = [recording](Engine::DI::DiContainer& c) { c.Bind<IHapticsExecutor>().FromInstance(recording); };
    Boot();
    std::vector<Switched> atInput;
    EntityEvents::SubscribeTo<SetUserInputEvent>(Engine::Delegate<void(SetUserInputEvent&)>::FromLambda(
        &atInput, [&](SetUserInputEvent&) { atInput.push_back(Now(*recording)); }));
    int key = 0;

    pauseManager->WantToPause(&key);
    Frame();
    // This listener comes after the fixture's, which has noted the input already.
    EXPECT_EQ(atInput, (std::vector<Switched>{{false, false, true, true, true, 1.0f}}));
    // By the haptics step, sound, input, clocks and physics are off, while haptics and the time
    // scale are untouched. At the input event above, just the first two were.
    EXPECT_EQ(recording->seen, (std::vector<Switched>{{false, false, false, false, true, 1.0f}}));
    EXPECT_EQ(Now(*recording), Stopped);

    pauseManager->WantToResume(&key);
    Frame();
    // The second event is the resume: sound and input are back, and the rest still has its paused
    // values, down to the scale of 0.
    EXPECT_EQ(atInput[1], (Switched{true, true, false, false, false, 0.0f}));
    EXPECT_EQ(recording->seen[1], (Switched{true, true, true, true, false, 0.0f}));
    EXPECT_EQ(Now(*recording), Running);
}

TEST_F(PauseManagerTest, APauseAndAResumeInOneFrameLeaveTheGameRunning) {
    MenuRequester* menu = nullptr;
    Boot([&](Engine::Scene&) { menu = Engine::SceneObject::Create("Menu")->AddComponent<MenuRequester>(); });
    Listen();
    const auto haptics = container->Resolve<IHapticsExecutor>();
    int other = 0;
    menu->ask = 1;
    // Created after booting and not injectable, so its manager and menu are set by hand.
    auto* later = Engine::SceneObject::Create("Later")->AddComponent<ResumeLater>();
    later->manager = pauseManager;
    later->menu = menu;
    Frame();
    EXPECT_EQ(Heard(), (std::vector<bool>{true, false}));
    // Both input events were sent: the two requests do not cancel out, and the later one decides
    // how the frame ends.
    EXPECT_EQ(g_inputHeard, (std::vector<bool>{false, true}));
    EXPECT_EQ(Now(*haptics), Running);

    // Between frames too, with a second owner in the middle.
    EXPECT_TRUE(pauseManager->WantToPause(&other));
    EXPECT_TRUE(pauseManager->WantToResume(&other));
    EXPECT_TRUE(pauseManager->WantToPause(menu));
    Frame();
    // The listeners heard all three changes at once, and the single frame afterwards ends on the
    // last one, the menu's pause.
    EXPECT_EQ(Heard(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Now(*haptics), Stopped);
}

// Objects of the first scene wake before the routine host exists: their request is switched once it does.
TEST_F(PauseManagerTest, ARequestBeforeTheRoutineHostExistsIsSwitchedAtTheEndOfTheFirstFrame) {
    struct PauseOnEnable : Engine::SceneComponent, Engine::IInjectableComponent {
        void InjectMembers(Engine::DI::Injector& in) override { in(manager); }
        void OnEnable() override {
            hostExisted = Verrin::Common::CoroutineStarter::IsInitialized();
            paused = manager->WantToPause(this);
        }
        std::shared_ptr<PauseManager> manager;
        // Starts as true, and paused as false, so that the checks below fail if OnEnable never
        // ran.
        bool hostExisted = true;
        bool paused = false;
    };
    PauseOnEnable* early = nullptr;
    Boot([&](Engine::Scene&) { early = Engine::SceneObject::Create("Early")->AddComponent<PauseOnEnable>(); });
    ASSERT_FALSE(early->hostExisted);
    EXPECT_TRUE(early->paused);
    // The request has been accepted, but no frame has ended yet, so the clocks still run.
    EXPECT_FALSE(VerrinTime::IsPaused());
    Frame();
    EXPECT_EQ(Now(*container->Resolve<IHapticsExecutor>()), Stopped);
}

TEST_F(PauseManagerTest, AThrowingListenerIsLoggedAndTheOthersAndTheSwitchStillHappen) {
    Boot();
    Engine::LogCapture log;
    int thrown = 0;
    // Subscribed ahead of the recording listener, so the recorded value shows that the exception
    // did not cut the round of calls short or reach the caller.
    pauseManager->SubscribePauseStateChangedEvent(
        PauseStateChangedEventHandler::FromLambda(&thrown, [&](bool) { ++thrown; throw std::runtime_error("listener broke"); }));
    Listen();
    int key = 0;
    EXPECT_TRUE(pauseManager->WantToPause(&key));
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(Heard(), std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "listener broke"));
    Frame();
    EXPECT_EQ(Now(*container->Resolve<IHapticsExecutor>()), Stopped);
}

// The pause's scale 0 wins over slow motion without touching the fixed step; slow motion comes back after.
TEST_F(PauseManagerTest, APauseWinsOverSlowMotionAndSlowMotionComesBackAfterIt) {
    Boot();
    const float start = Engine::Time::fixedDeltaTime();
    // A resolved TimeScale is the caller's own, so this wish stands beside the pause's instead of
    // overwriting it.
    const auto slowMotion = container->Resolve<TimeScale>();
    slowMotion->SetScale(0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start * 0.5f);

    int key = 0;
    pauseManager->WantToPause(&key);
    Frame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    // The fixed step keeps the slow-motion factor of 0.5; the pause's 0 is not multiplied into it.
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start * 0.5f);
    // Slow motion may change meanwhile; the pause still holds.
    slowMotion->SetScale(0.25f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);

    pauseManager->WantToResume(&key);
    Frame();
    // The wish changed during the pause is what takes effect: 0.25, not the 0.5 that was in force
    // when the pause began.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start * 0.25f);
    // Withdraws the wish, after which no owner overrides the clock and both values return to where
    // they began.
    slowMotion->Reset();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start);
}

} // namespace PauseManagerTests
