/*
 * Drives the analytics manager, the custom-data handler and the event conversions through a
 * stepped engine loop and checks what reaches the service. The fixture resets the static state
 * before each of its tests, binds one consent record and one fake user, and hands out components
 * already injected and enabled. Its tests then change the record or the user, step frames or raise
 * entity events, and compare the recorded names in order. Two tests stand outside the fixture: one
 * reads a damaged consent record, the other covers the text helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/crypto/Aes256Cbc.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/analytics/CustomAnalyticsEvents.h"
#include "game/analytics/CustomDataAnalyticsHandler.h"
#include "game/analytics/EntityEventConversions.h"
#include "packages/saving/ISaveFileIO.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveJson.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Analytics {
namespace {

using Core::AnalyticsManager;
using Core::AnalyticsSaveData;
using CustomEvents::CustomDataAnalyticsHandler;
using Engine::AnalyticsEvent;
using Engine::AnalyticsService;
using Entities::Events::EntityEvents;
using namespace CustomEvents::FromEntityEvents;

// Entity events shaped like those of the speech and touch-tutorial code.
struct SentenceFinishedEvent {
    // VoiceUsedEvent's one-argument constructor reads the sentence under this member name.
    std::string Sentence;
};
struct MakeBiggerIntent {};
struct IntentUtteredEvent {
    std::string Text;
    MakeBiggerIntent Intent;
};
// VoiceIntentEvent's constructor finds this through argument-dependent lookup on the intent, so it
// must stay in the same namespace as MakeBiggerIntent.
std::string IntentTypeName(const MakeBiggerIntent&) { return "MakeBiggerIntent"; }
struct SectionCompletedEvent {
    std::string SectionName;
};
struct TouchTutorialDoneEvent {};
// Registered as a conversion but not an analytics conversion.
struct NotAConversion {
    // Takes the entity event so that RegisterConversion can build it. Without the conversion base
    // class it comes back as an instance with a null conversion pointer.
    explicit NotAConversion(const SectionCompletedEvent&) {}
};

// A user without a rig. The handler asks it only for IsLoaded(), which a test can turn off through
// the loaded flag to hold back the device event.
class FakeUser final : public Scene::User::IUserInfo {
public:
    std::string Name() const override { return "User"; }
    void SetName(std::string) override {}
    Scene::User::IUserHead* Head() const override { return nullptr; }
    Scene::User::IUserHand* LeftHand() const override { return nullptr; }
    Scene::User::IUserHand* RightHand() const override { return nullptr; }
    // The interface returns a reference, so there is no null to hand back as the head and hands
    // do.
    Common::ITransform& Transform() const override { throw Engine::InvalidOperationException("no rig"); }
    Engine::SceneObject* GameObject() const override { return nullptr; }
    Common::PoseScale PoseScale() const override { return {}; }
    Common::PoseData HeadPose() const override { return {}; }
    Common::PoseData LeftHandPose() const override { return {}; }
    Common::PoseData RightHandPose() const override { return {}; }
    bool IsLoaded() const override { return loaded; }
    float Scale() const override { return 1.0f; }
    void SetScale(float) override {}
    float Height() const override { return 1.7f; }
    bool IsVR() const override { return false; }
    void SubscribeLoadedEvent(const Engine::Action&) override {}
    void UnsubscribeLoadedEvent(const Engine::Action&) override {}
    void SubscribeScaleChangedEvent(const Scene::User::ScaleChangedHandler&) override {}
    void UnsubscribeScaleChangedEvent(const Scene::User::ScaleChangedHandler&) override {}

    bool loaded = true;
};

// Does nothing for a type already registered: several tests register SectionCompletedEvent, and
// the check lets them share one process in any order.
template <class T>
void RegisterType(const char* name) {
    if (Engine::TypeRegistry::Get<T>() == nullptr) Engine::TypeBuilder<T>(name, "Verrin.Tests").Register();
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Static state outlives a test, so it is reset before anything is made. The device-event flag,
    // for one, would otherwise stay set after the first test that sent the event, and later tests
    // would wait for DeviceInfo in vain. The active scene is set here because the handler reads
    // its name on being enabled.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        AnalyticsService::Reset();
        recorder = AnalyticsService::AttachRecorder();
        Engine::DeviceInfo::Reset();
        Engine::XRManager::Reset();
        Engine::HeadsetRuntime::Reset();
        AnalyticsManager::ResetState();
        CustomDataAnalyticsHandler::ResetState();
        Engine::Time::SetClock(clock);
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Tower"));
        container = Engine::DI::DiContainer::Create();
        // The components get the very record and user that the fixture holds, so a test can change
        // consent or the rig's state while they run.
        container->Bind<AnalyticsSaveData>().FromInstance(record);
        container->Bind<Scene::User::IUserInfo>().FromInstance(user);
    }
    void TearDown() override {
        // The factory table is static too; cleared here, it carries no registration into the next
        // test.
        AnalyticsConversionsReset();
        Engine::Application::Reset();
        AnalyticsService::Reset();
    }
    static void AnalyticsConversionsReset() { AnalyticsEventConversions::Clear(); }

    // Makes a component the way a loaded scene would present it: fully set up before it is first
    // enabled. The object is switched off before the component is added, so OnEnable waits until
    // configure has filled the fields and the container has injected the members. For the handler
    // this order matters, because OnEnable subscribes the entries it finds and ignores later
    // additions.
    template <class T>
    T* Make(const std::string& name, const std::function<void(T&)>& configure = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        if (configure) configure(*component);
        container->Inject(*component);
        object->SetActive(true);
        return component;
    }
    AnalyticsManager* MakeManager() { return Make<AnalyticsManager>("Analytics"); }
    CustomDataAnalyticsHandler* MakeHandler(
        const std::function<void(CustomDataAnalyticsHandler&)>& configure = nullptr) {
        return Make<CustomDataAnalyticsHandler>("Custom Data", configure);
    }

    // Steps the loop count times by dt seconds each; the handler's pending events go out from its
    // Update, so they need at least one step.
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(dt);
    }
    // Both answers are needed: accepted terms alone do not open data collection while the user is
    // opted out.
    void Consent() {
        record->SetHasAcceptedEula(true);
        record->SetHasOptedOutOfAnalytics(false);
    }

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : recorder->sentEvents()) names.push_back(e.name);
        return names;
    }
    // Searches from the newest event back, so after two events of one name it gives the second.
    // The result is null when none was sent, and points into the sent member: the next call
    // replaces that vector, so finish with one event before asking for another.
    const AnalyticsEvent* LastSent(const std::string& name) {
        sent = recorder->sentEvents();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // The stored type must be exactly T, for example int32_t for a word count. A missing or
    // differently typed parameter marks the test as failed and yields a default value, so the
    // checks after it still run.
    template <class T>
    static T Param(const AnalyticsEvent& e, const char* key) {
        const Engine::AnalyticsValue* value = e.Find(key);
        if (value == nullptr || !std::holds_alternative<T>(*value)) {
            ADD_FAILURE() << e.name << " has no " << key << " of the expected type";
            return T{};
        }
        return std::get<T>(*value);
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<AnalyticsSaveData> record = std::make_shared<AnalyticsSaveData>();
    std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    // The events the service saw during the test.
    std::shared_ptr<Engine::AnalyticsRecorder> recorder;
    std::vector<AnalyticsEvent> sent; // what LastSent points into
};

// Tells waiting events from dropped ones. The handler holds its device and entry events back until
// CanSend() is true, so they survive the wait for consent; events handed straight to
// AnalyticsManager before that are lost.
TEST_F(AnalyticsTest, NothingIsSentBeforeTheTermsAreAcceptedThenThePendingEventsGoOut) {
    MakeManager();
    MakeHandler();
    // Enough frames for the service to start, so from here only the missing consent holds events
    // back.
    Frames(5);
    EXPECT_TRUE(AnalyticsManager::HasFinishedInitializing());
    EXPECT_EQ(AnalyticsService::environment(), "production");
    EXPECT_FALSE(AnalyticsManager::HasStartedDataCollection());
    EXPECT_TRUE(recorder->events().empty()) << "not even the scene entry";
    AnalyticsManager::RecordCustomEventByString("RealityModeOptIn");
    // A scene name other than the active one, so that this event could be told from the handler's
    // own entry if it turned up later.
    AnalyticsManager::RecordCustomEvent(CustomEvents::SceneEnteredEvent("Elsewhere"));
    EXPECT_TRUE(recorder->events().empty()) << "nothing reaches the service without consent";

    record->SetHasAcceptedEula(true);
    // The manager reacts to the record at once, without a frame; the handler notices only in its
    // next Update.
    EXPECT_TRUE(AnalyticsManager::HasStartedDataCollection());
    EXPECT_TRUE(recorder->events().empty()) << "sent in the next frame";
    Frames(1);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"DeviceInfo", "SceneEntered"})) << "the earlier ones stay dropped";
    EXPECT_EQ(Param<std::string>(*LastSent("SceneEntered"), "SceneName"), "Tower");
    // Further frames would repeat the events if the handler's sent flags were not kept.
    Frames(3);
    EXPECT_EQ(recorder->events().size(), 2u) << "each once";
}

TEST_F(AnalyticsTest, OptingOutAndInAgain) {
    Consent();
    MakeManager();
    MakeHandler();
    Frames(2);
    ASSERT_TRUE(AnalyticsManager::HasStartedDataCollection());
    // Drops the device and entry events, so the lists below hold only what the change of consent
    // causes.
    recorder->Clear();

    // The opt-out is itself reported, as the last event before collection closes; "Later" comes
    // after it and is dropped.
    record->SetHasOptedOutOfAnalytics(true);
    EXPECT_FALSE(AnalyticsManager::HasStartedDataCollection());
    AnalyticsManager::RecordCustomEventByString("Later");
    ASSERT_EQ(SentNames(), std::vector<std::string>{"UserOptedOut"});
    EXPECT_TRUE(Param<bool>(*LastSent("UserOptedOut"), "OptedOut"));
    EXPECT_EQ(recorder->events().size(), 1u) << "nothing recorded after opting out";

    // Accepting the terms again changes nothing while opted out.
    record->SetHasAcceptedEula(true);
    EXPECT_FALSE(AnalyticsManager::HasStartedDataCollection());

    record->SetHasOptedOutOfAnalytics(false);
    EXPECT_TRUE(AnalyticsManager::HasStartedDataCollection());
    // Opting in again sends the same event name with OptedOut false, so the name alone does not
    // tell the direction.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"UserOptedOut", "UserOptedOut"}));
    EXPECT_FALSE(Param<bool>(*LastSent("UserOptedOut"), "OptedOut"));
}

// No handler is made, so an event here could only come from the manager. With the terms never
// accepted, neither change of the opt-out choice opens collection or is reported.
TEST_F(AnalyticsTest, OptingInWithoutAcceptedTermsDoesNothing) {
    MakeManager();
    Frames(2);
    record->SetHasOptedOutOfAnalytics(false);
    record->SetHasOptedOutOfAnalytics(true);
    EXPECT_FALSE(AnalyticsManager::HasStartedDataCollection());
    EXPECT_TRUE(recorder->sentEvents().empty());
}

TEST_F(AnalyticsTest, RecordingBeforeTheServiceStartedIsDropped) {
    // Stretches the start of the service over three frames, which leaves a gap between making the
    // manager and being able to record.
    AnalyticsService::SetInitializationFrames(3);
    Consent();
    MakeManager();
    // Consent is already given, so it is the unfinished start that drops this event.
    AnalyticsManager::RecordCustomEventByString("Early");
    EXPECT_EQ(AnalyticsManager::GetAnalyticsID(), "");
    EXPECT_EQ(record->GetAnalyticsID(), "");
    Frames(4);
    EXPECT_TRUE(AnalyticsManager::HasStartedDataCollection());
    // Once the service is up its user id is also written to the save record; before that both
    // places give an empty string.
    EXPECT_EQ(record->GetAnalyticsID(), "local-user");
    AnalyticsManager::RecordCustomEventByString("RealityModeOptIn");
    EXPECT_EQ(SentNames(), std::vector<std::string>{"RealityModeOptIn"});
}

TEST_F(AnalyticsTest, AFailedStartIsLoggedAndLeavesAnalyticsOff) {
    AnalyticsService::SetInitializationFailure("no network");
    // Consent is given so that the failed start is the only thing keeping analytics off.
    Consent();
    // Captures from before the manager exists, so an error logged at any point of its start is
    // seen.
    Engine::LogCapture log;
    MakeManager();
    MakeHandler();
    Frames(3);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no network"));
    EXPECT_FALSE(AnalyticsManager::HasStartedDataCollection());
    EXPECT_TRUE(recorder->events().empty());
}

// Covers both limits on the device event: the rig must have loaded, and a second handler in the
// same run must not send it again.
TEST_F(AnalyticsTest, TheDeviceEventWaitsForTheRigAndIsSentOncePerRun) {
    Consent();
    user->loaded = false;
    MakeManager();
    CustomDataAnalyticsHandler* first = MakeHandler();
    Frames(3);
    // The scene entry does not wait for the rig, so here it precedes the device event, the reverse
    // of the order when both are ready together.
    EXPECT_EQ(SentNames(), std::vector<std::string>{"SceneEntered"});
    user->loaded = true;
    Frames(1);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"SceneEntered", "DeviceInfo"}));

    // The next scene's handler sends its own entry but no second device event.
    Engine::Object::DestroyImmediate(&first->sceneObject());
    // The new scene must be active before its handler is made, since OnEnable copies the name.
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Courtyard"));
    MakeHandler();
    Frames(2);
    // The exit in third place comes from destroying the first handler, which disables it. The
    // second handler starts with its own entry flag unset but shares the static device flag.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"SceneEntered", "DeviceInfo", "SceneExited", "SceneEntered"}));
    EXPECT_EQ(Param<std::string>(*LastSent("SceneEntered"), "SceneName"), "Courtyard");
}

// Builds the event directly, without manager or handler, in three states: no VR, VR without a head
// device, and VR with one.
TEST_F(AnalyticsTest, DeviceEventContents) {
    Engine::DeviceInfo::SetDeviceModel("Tablet 9");
    Engine::DeviceInfo::SetInstallMode(Engine::ApplicationInstallMode::Store);
    Engine::DeviceInfo::SetInstallerName("store.app");
    {
        const CustomEvents::DeviceInfoEvent flat;
        EXPECT_TRUE(Param<bool>(flat, "ScreenMode"));
        EXPECT_FALSE(Param<bool>(flat, "VRMode"));
        EXPECT_EQ(Param<std::string>(flat, "InstallMode"), "Store");
        EXPECT_EQ(Param<std::string>(flat, "InstallerName"), "store.app");
        EXPECT_EQ(Param<std::string>(flat, "Device"), "Tablet 9");
        // Absent rather than "Not found": the headset parameters belong to VR mode only.
        EXPECT_EQ(flat.Find("Headset"), nullptr);
        EXPECT_EQ(flat.Find("HeadsetManufacturer"), nullptr);
        EXPECT_EQ(Param<std::string>(flat, "StorePlatform"), "Quest");
    }
    Engine::XRManager::AddLoader("Headset Loader");
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    // Steps a frame after the loader starts and again after the head device is fed, before the
    // event reads the platform.
    Engine::FrameLoop::Step(0.1f);
    {
        const CustomEvents::DeviceInfoEvent noHead;
        EXPECT_FALSE(Param<bool>(noHead, "ScreenMode"));
        EXPECT_TRUE(Param<bool>(noHead, "VRMode"));
        EXPECT_EQ(Param<std::string>(noHead, "Headset"), "Not found");
        EXPECT_EQ(Param<std::string>(noHead, "HeadsetManufacturer"), "Not found");
    }
    Engine::HeadsetRuntime::Feed().headDevice = {true, "Test Headset", "Maker"};
    Engine::FrameLoop::Step(0.1f);
    const CustomEvents::DeviceInfoEvent head;
    EXPECT_EQ(Param<std::string>(head, "Headset"), "Test Headset");
    EXPECT_EQ(Param<std::string>(head, "HeadsetManufacturer"), "Maker");
    std::vector<std::string> keys;
    for (const auto& [key, value] : head.parameters) keys.push_back(key);
    // The parameters keep the order in which the constructor adds them, with the headset pair
    // between Device and StorePlatform.
    EXPECT_EQ(keys, (std::vector<std::string>{"ScreenMode", "VRMode", "InstallMode", "InstallerName", "Device", "Headset",
                                              "HeadsetManufacturer", "StorePlatform"}));
}

// Quitting reports the exit, and the shutdown that follows must not report it again. The time
// scale is halved partway so that the two durations differ.
TEST_F(AnalyticsTest, QuittingSendsOneSceneExitWithBothDurations) {
    Consent();
    MakeManager();
    MakeHandler();
    // One frame of 0.1 s at full speed, then ten of 0.2 s at half speed: real time is 0.1 + 2.0 =
    // 2.1 s and game time 0.1 + 1.0 = 1.1 s.
    Frames(1);
    Engine::Time::SetTimeScale(0.5f);
    Frames(10, 0.2f);
    recorder->Clear();
    Engine::Application::Quit();
    Engine::Application::Shutdown();
    // Stops the test unless exactly one exit was sent, so the dereference below has an event to
    // point at.
    ASSERT_EQ(SentNames(), std::vector<std::string>{"SceneExited"});
    const AnalyticsEvent& exit = *LastSent("SceneExited");
    EXPECT_EQ(Param<std::string>(exit, "SceneName"), "Tower");
    EXPECT_NEAR(Param<float>(exit, "RealtimeDurationInScene"), 2.1f, 1e-4f);
    EXPECT_NEAR(Param<float>(exit, "IngameDurationInScene"), 1.1f, 1e-4f);
}

TEST_F(AnalyticsTest, DisablingTheHandlerSendsTheSceneExit) {
    Consent();
    MakeManager();
    CustomDataAnalyticsHandler* handler = MakeHandler();
    Frames(2);
    recorder->Clear();
    // Disabled without a quit, so the exit comes from OnDisable alone.
    handler->sceneObject().SetActive(false);
    EXPECT_EQ(SentNames(), std::vector<std::string>{"SceneExited"});
}

// Follows four entity events from Invoke to the recorder, with a fifth entry whose class is no
// analytics conversion.
TEST_F(AnalyticsTest, EntityEventsBecomeAnalyticsEvents) {
    RegisterType<SentenceFinishedEvent>("Verrin.Tests.SentenceFinishedEvent");
    RegisterType<IntentUtteredEvent>("Verrin.Tests.IntentUtteredEvent");
    RegisterType<SectionCompletedEvent>("Verrin.Tests.SectionCompletedEvent");
    RegisterType<TouchTutorialDoneEvent>("Verrin.Tests.TouchTutorialDoneEvent");
    RegisterType<VoiceUsedEvent>("Verrin.Analytics.CustomEvents.FromEntityEvents.VoiceUsedEvent");
    RegisterType<VoiceIntentEvent>("Verrin.Analytics.CustomEvents.FromEntityEvents.VoiceIntentEvent");
    RegisterType<TutorialSectionCompletedEvent>("Verrin.Analytics.CustomEvents.FromEntityEvents.TutorialSectionCompletedEvent");
    RegisterType<TutorialCompletedEvent>("Verrin.Analytics.CustomEvents.FromEntityEvents.TutorialCompletedEvent");
    RegisterType<NotAConversion>("Verrin.Tests.NotAConversion");
    AnalyticsEventConversions::RegisterConversion<VoiceUsedEvent, SentenceFinishedEvent>();
    AnalyticsEventConversions::RegisterConversion<VoiceIntentEvent, IntentUtteredEvent>();
    AnalyticsEventConversions::RegisterConversion<TutorialSectionCompletedEvent, SectionCompletedEvent>();
    AnalyticsEventConversions::RegisterConversion<TutorialCompletedEvent, TouchTutorialDoneEvent>();
    // Shares its entity event with the section conversion. Its factory runs and makes an instance,
    // but Convert finds no conversion pointer and records nothing, so "Grab" below yields a single
    // event.
    AnalyticsEventConversions::RegisterConversion<NotAConversion, SectionCompletedEvent>();

    Consent();
    MakeManager();
    MakeHandler([](CustomDataAnalyticsHandler& handler) {
        const auto entry = [](Engine::TypeId entityEvent, Engine::TypeId conversion) {
            CustomDataAnalyticsHandler::ConvertEntityEventToCustomAnalyticsEvent e;
            e.EntityEvent = entityEvent;
            e.AnalyticsEvent = conversion;
            return e;
        };
        using Engine::TypeId;
        // Filled in before the handler is enabled, because OnEnable subscribes just the entries
        // present then.
        handler._convertEntityEventToCustomAnalyticsEvents = {
            entry(TypeId::Of<SentenceFinishedEvent>(), TypeId::Of<VoiceUsedEvent>()),
            entry(TypeId::Of<IntentUtteredEvent>(), TypeId::Of<VoiceIntentEvent>()),
            entry(TypeId::Of<SectionCompletedEvent>(), TypeId::Of<TutorialSectionCompletedEvent>()),
            entry(TypeId::Of<SectionCompletedEvent>(), TypeId::Of<NotAConversion>()),
            entry(TypeId::Of<TouchTutorialDoneEvent>(), TypeId::Of<TutorialCompletedEvent>()),
        };
    });
    Frames(1);
    recorder->Clear();

    // A listener of the During band takes the intent, so it counts as implemented.
    auto implementer = EntityEvents::Implement<IntentUtteredEvent>(
        Engine::Delegate<void(IntentUtteredEvent&)>::From(+[](IntentUtteredEvent&) { EntityEvents::ConsumeEvent(); }));
    // No frame is stepped after these calls: conversion happens while the event is being
    // dispatched, so the recorded order is the order of the calls.
    EntityEvents::Invoke(IntentUtteredEvent{"make me bigger", {}});
    EntityEvents::Invoke(SentenceFinishedEvent{"hello  there"});
    EntityEvents::Invoke(SectionCompletedEvent{"Grab"});
    EntityEvents::Invoke(TouchTutorialDoneEvent{});

    ASSERT_EQ(SentNames(), (std::vector<std::string>{"VoiceIntent", "VoiceEvent", "TutorialSectionCompleted",
                                                     "TutorialCompleted"}));
    const AnalyticsEvent& intent = *LastSent("VoiceIntent");
    EXPECT_TRUE(Param<bool>(intent, "WasImplemented"));
    EXPECT_EQ(Param<std::string>(intent, "Intent"), "MakeBigger");
    // Two spaces make three words.
    EXPECT_EQ(Param<int32_t>(intent, "SentanceWordCount"), 3);
    // LastSent replaces the vector that intent points into, so intent is not used past this line.
    const AnalyticsEvent& voice = *LastSent("VoiceEvent");
    // Nothing consumes the sentence event, so it reports false where the intent reported true.
    EXPECT_FALSE(Param<bool>(voice, "WasImplemented"));
    // Also three, though only two words are spoken: each of the two adjacent spaces counts.
    EXPECT_EQ(Param<int32_t>(voice, "SentanceWordCount"), 3);
    EXPECT_EQ(Param<std::string>(*LastSent("TutorialSectionCompleted"), "SectionName"), "Grab");
    EXPECT_TRUE(LastSent("TutorialCompleted")->parameters.empty());
}

// Registration, consent and manager are all in place, so it is the disabling that keeps the event
// from being converted.
TEST_F(AnalyticsTest, ADisabledHandlerConvertsNothing) {
    RegisterType<SectionCompletedEvent>("Verrin.Tests.SectionCompletedEvent");
    AnalyticsEventConversions::RegisterConversion<TutorialSectionCompletedEvent, SectionCompletedEvent>();
    Consent();
    MakeManager();
    CustomDataAnalyticsHandler* handler = MakeHandler([](CustomDataAnalyticsHandler& h) {
        CustomDataAnalyticsHandler::ConvertEntityEventToCustomAnalyticsEvent e;
        e.EntityEvent = Engine::TypeId::Of<SectionCompletedEvent>();
        e.AnalyticsEvent = Engine::TypeId::Of<TutorialSectionCompletedEvent>();
        h._convertEntityEventToCustomAnalyticsEvents = {e};
    });
    Frames(1);
    handler->sceneObject().SetActive(false);
    // Cleared after the disabling, which sends a scene exit of its own.
    recorder->Clear();
    EntityEvents::Invoke(SectionCompletedEvent{"Grab"});
    EXPECT_TRUE(recorder->events().empty());
}

// The unknown entry stands first in the list, so the known one works only if OnEnable goes on past
// it.
TEST_F(AnalyticsTest, AnEntryNamingNoKnownEventIsLoggedAndSkipped) {
    RegisterType<SectionCompletedEvent>("Verrin.Tests.SectionCompletedEvent");
    AnalyticsEventConversions::RegisterConversion<TutorialSectionCompletedEvent, SectionCompletedEvent>();
    Consent();
    MakeManager();
    // The warning is logged during OnEnable, so the capture must start before the handler is made.
    Engine::LogCapture log;
    MakeHandler([](CustomDataAnalyticsHandler& h) {
        CustomDataAnalyticsHandler::ConvertEntityEventToCustomAnalyticsEvent unknown;
        // Only the name is set, and it matches no registered type, so the reference resolves to a
        // null type.
        unknown.EntityEvent._typeName = "Verrin.Tests.RemovedEvent, Verrin.Tests";
        CustomDataAnalyticsHandler::ConvertEntityEventToCustomAnalyticsEvent known;
        known.EntityEvent = Engine::TypeId::Of<SectionCompletedEvent>();
        known.AnalyticsEvent = Engine::TypeId::Of<TutorialSectionCompletedEvent>();
        h._convertEntityEventToCustomAnalyticsEvents = {unknown, known};
    });
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Verrin.Tests.RemovedEvent"));
    Frames(1);
    recorder->Clear();
    EntityEvents::Invoke(SectionCompletedEvent{"Grab"});
    EXPECT_EQ(SentNames(), std::vector<std::string>{"TutorialSectionCompleted"}) << "the other entries still work";
}

// Consent outlives the progress reset, so its record has no Reset to fall back on: a stored consent whose
// second field is broken must not leave the first one read.
TEST(AnalyticsSaveDataTest, AStoredConsentWithABrokenSecondFieldChangesNothing) {
    // The first field is valid and would turn acceptance on; the second holds a string where a
    // bool belongs. Reading must fail as a whole, not keep the fields that came before the bad
    // one.
    const std::string broken = R"({"_version":0,"_hasAcceptedEULA":true,"_hasOptedOutOfAnalytics":"no"})";
    AnalyticsSaveData record;
    EXPECT_THROW(Saving::SaveJson::FromJsonOverwrite(broken, record), Engine::FormatException);
    EXPECT_FALSE(record.HasAcceptedEula());
    EXPECT_FALSE(record.HasOptedOutOfAnalytics());

    // Read from storage: reported, kept aside, and the record as it was.
    struct OneEntry final : Saving::ISaveFileIO {
        std::string text, keptAside;
        bool TryReadAllText(const std::string&, std::string& out) override {
            // Serves the same text for whatever file name is asked, and KeepAside notes the name
            // it was given.
            out = text;
            return true;
        }
        void WriteAllText(const std::string&, const std::string&) override {}
        void Delete(const std::string&) override {}
        void Flush() override {}
        std::string KeepAside(const std::string& filename) override { return keptAside = filename + ".corrupt"; }
    } storage;
    // AES-256 takes a 32-byte key and CBC a 16-byte initialization vector.
    const std::vector<uint8_t> key(32, 0x11), vector(16, 0x22);
    Saving::SaveDataInstaller::Encryptor::Configure(key, vector);
    // Encrypted with the key just configured, so the read gets through decryption and fails on the
    // JSON itself.
    storage.text = Engine::Aes256Cbc(key, vector).EncryptToBase64(broken);
    Engine::Log::SetEchoToStderr(false);
    Engine::LogCapture log;
    // Set away from its default, so that a failed read which reset the record would show up below.
    record.SetHasOptedOutOfAnalytics(true);
    EXPECT_FALSE(Saving::SaveDataInstaller::TryRead(storage, record));
    EXPECT_FALSE(record.HasAcceptedEula());
    EXPECT_TRUE(record.HasOptedOutOfAnalytics());
    EXPECT_FALSE(storage.keptAside.empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to parse Verrin.Analytics.Core.AnalyticsSaveData file, using default."));
    // No fixture cleans up after this test, so the installer's static state is reset by hand.
    Saving::SaveDataInstaller::ResetState();
}

TEST(AnalyticsTextTest, WordCountsAndIntentNames) {
    // The empty text and the leading space show that white space is counted, not words: " lead"
    // has one space and gives 2. The no-break and ideographic spaces check the decoding of
    // two-byte and three-byte sequences, and C3 A9 decodes to 0xE9, a letter, so it adds nothing.
    // One literal is split in two because the b of "break" would otherwise be read as part of the
    // hex escape.
    const struct {
        const char* text;
        int32_t words;
    } counts[] = {
        {"", 1}, {"make me bigger", 3}, {"two  spaces", 3}, {" lead", 2}, {"tab\tand\nline", 3},
        {"no\xC2\xA0" "break", 2}, {"ideographic\xE3\x80\x80space", 2}, {"caf\xC3\xA9", 1},
    };
    for (const auto& c : counts) EXPECT_EQ(SentenceWordCount(c.text), c.words) << c.text;
    EXPECT_EQ(IntentName("MakeBiggerIntent"), "MakeBigger");
    // The word is taken out at both ends, not just as a suffix.
    EXPECT_EQ(IntentName("IntentfulIntent"), "ful");
    EXPECT_EQ(IntentName("Teleport"), "Teleport");
}

} // namespace
} // namespace Verrin::Analytics
