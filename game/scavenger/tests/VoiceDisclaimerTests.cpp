#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/Permission.h"
#include "engine/scene/Application.h"
#include "game/desktop/types/DisableMouseLookComponent.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/save/GameSaveRecords.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/RingPutOnEvent.h"
#include "game/scavenger/VoiceDisclaimer.h"
#include "game/scavenger/tests/WearableTestScene.h"
#include "game/speech/MicInput.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/VanticMicrophone.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/dialog/DialogDisplay.h"

namespace ScavengerTests::VoiceDisclaimerTests {
namespace {

using namespace Scavenger_Update;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Save::MicSaveData;
using Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData;
using Verrin::WildWeave::Save::VoiceDisclaimerSaveData;

// Lock requests by owner key.
class TestCursor final : public Verrin::Input::ICursor {
public:
    struct Request {
        int priority;
        bool locked;
        bool useVirtualForGamepad;
    };
    bool IsLocked() const override { return false; }
    bool IsVirtual() const override { return false; }
    bool IsPhysicalMouseAvailable() const override { return true; }
    Engine::Vector2 Position() const override { return {}; }
    void SetPosition(Engine::Vector2) override {}
    void SubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    void UnsubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    bool WantToSetLock(const std::string& key, int priority, bool locked, bool useVirtualForGamepad) override {
        requests[key] = {priority, locked, useVirtualForGamepad};
        ++calls;
        return locked;
    }
    void RemoveLock(const std::string& key) override {
        requests.erase(key);
        ++calls;
    }
    std::map<std::string, Request> requests;
    int calls = 0;
};

class Provider final : public Verrin::Scene::IPlatformProvider {
public:
    explicit Provider(Verrin::WildWeave::Platform platform) : platform(platform) {}
    Verrin::WildWeave::Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Verrin::WildWeave::Platform platform;
};

// Who heard the outcome events: "consented" (no target) and "denied <target>".
struct OutcomeLog {
    std::vector<std::string> lines;
    Entity ring;
    void OnConsented(Verrin::Speech::UserConsentedMicUsageEvent&, Entity target) {
        lines.push_back(target.IsNull() ? "consented" : "consented on something");
    }
    void OnDenied(Verrin::Speech::UserDeniedMicUsageEvent&, Entity target) {
        lines.push_back(target == ring ? "denied on the ring" : "denied elsewhere");
    }
    void OnRingPutOn(RingPutOnEvent&) { lines.push_back("ring alive"); }
};

class VoiceDisclaimerTest : public WearableScene {
public:
    // A start of the game, as the scene installers compose it: a fresh engine and save framework whose
    // records come from the storage (which outlives a run) and whose session records start anew. A case
    // may start over with TearDown then SetUp.
    void SetUp() override {
        WearableScene::SetUp();
        Verrin::Saving::SaveDataInstaller::ResetState();
        Verrin::Saving::SaveDataInstaller::Encryptor::Configure(Verrin::Saving::Tests::kKey, Verrin::Saving::Tests::kVector);
        Verrin::WildWeave::Save::RegisterGameSaveRecords();
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Saving::ISaveFileIO>().FromInstance(storage);
        container->Install(*Engine::SceneObject::Create("Save Data")->AddComponent<Verrin::Saving::SaveDataInstaller>());
        container->Install<Verrin::Saving::SessionSaveDataInstaller>();
        consent = container->Resolve<VoiceDisclaimerSaveData>();
        session = container->Resolve<MicrophoneSettingsSessionSaveData>();
        micSaveData = container->Resolve<MicSaveData>();
        record = container->Resolve<Verrin::WildWeave::Save::EquippedWearablesSaveData>();
        cursor = std::make_shared<TestCursor>();
        interactions = std::make_shared<Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler>();
        log.lines.clear();
        Engine::Permission::Reset();
        Verrin::Speech::MicrophonePermission::SetVoiceConsent(false);
        RingOfVoice::SetShouldPlayEffects(true);
        Engine::SceneObject* dialogObject = Engine::SceneObject::Create("Dialog");
        dialog = dialogObject->AddComponent<Verrin::UI::DialogDisplay>();
        container->Bind<Entity>().FromInstance(playerEntity);
        container->Bind<Verrin::UI::IDialog>().FromInstance(
            std::shared_ptr<Verrin::UI::IDialog>(std::shared_ptr<void>(), dialog));
        container->Bind<Verrin::Input::ICursor>().FromInstance(cursor);
        container->Bind<Verrin::Interaction::Indirect::IIndirectInteractionHandler>().FromInstance(interactions);
        finger = Slot<FingerEquippableSlotComponent>("Finger", Vector3(0.3f, 1.0f, 0.0f), rightHand, "ring-finger");
        log.ring = Entity::Null;
        EntityEvents::SubscribeTo<Verrin::Speech::UserConsentedMicUsageEvent>(Consented::From<&OutcomeLog::OnConsented>(&log));
        EntityEvents::SubscribeTo<Verrin::Speech::UserDeniedMicUsageEvent>(Denied::From<&OutcomeLog::OnDenied>(&log));
        EntityEvents::SubscribeTo<RingPutOnEvent>(Alive::From<&OutcomeLog::OnRingPutOn>(&log));
    }

    void TearDown() override {
        EntityEvents::UnsubscribeFrom<Verrin::Speech::UserConsentedMicUsageEvent>(Consented::From<&OutcomeLog::OnConsented>(&log));
        EntityEvents::UnsubscribeFrom<Verrin::Speech::UserDeniedMicUsageEvent>(Denied::From<&OutcomeLog::OnDenied>(&log));
        EntityEvents::UnsubscribeFrom<RingPutOnEvent>(Alive::From<&OutcomeLog::OnRingPutOn>(&log));
        // The run ends as the game's does: the records are written on quit, and every scene unloads, so
        // components let go of their events and the slots and the ring leave the entity registries.
        Engine::Application::Shutdown();
        Verrin::Saving::SaveDataInstaller::ResetState();
        Engine::Microphone::Reset();
        WearableScene::TearDown();
    }

    // The consent dialog is ignored on no platform, the unknown one included.
    static constexpr Verrin::WildWeave::PlatformMask IgnoreNowhere{Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude,
                                                                  ~static_cast<Verrin::WildWeave::Platform>(0)};

    VoiceDisclaimer& MakeDisclaimer(Verrin::WildWeave::PlatformMask ignore = IgnoreNowhere) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Voice Disclaimer");
        object->SetActive(false);
        disclaimer = object->AddComponent<VoiceDisclaimer>();
        disclaimer->SetDialogs({"Voice", "May we listen?", {"Yes", "No"}},
                               {"Without voice", "Voice magic needs the microphone.", {"I'm sure", "Ask again"}},
                               {"Voice off", "You can change this later.", {"OK"}});
        disclaimer->SetIgnorePlatformMask(ignore);
        container->Inject(*disclaimer);
        object->SetActive(true);
        return *disclaimer;
    }

    WearableObject& MakeRing() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Ring of Voice");
        object->SetActive(false);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        ring = object->AddComponent<WearableObject>();
        ring->SetWearableTypes({Engine::TypeId::Of<FingerEquippableSlotComponent>()});
        ringOfVoice = object->AddComponent<RingOfVoice>();
        container->Inject(*ring);
        container->Inject(*ringOfVoice);
        object->SetActive(true);
        log.ring = ring->WearableEntity();
        return *ring;
    }

    void PutOn() { ring->WearableObjectEquipped(finger, Engine::TypeId::Of<FingerEquippableSlotComponent>()); }
    void TakeOff() { ring->WearableObjectUnequipped(false); }
    static void Grant(bool granted) { Engine::Permission::SetAuthorized(Engine::Permission::Microphone, granted); }

    using Consented = Engine::Delegate<void(Verrin::Speech::UserConsentedMicUsageEvent&, Entity)>;
    using Denied = Engine::Delegate<void(Verrin::Speech::UserDeniedMicUsageEvent&, Entity)>;
    using Alive = Engine::Delegate<void(RingPutOnEvent&)>;

    // The stored files: they outlive a run.
    std::shared_ptr<Verrin::Saving::Tests::MemorySaveFileIO> storage = std::make_shared<Verrin::Saving::Tests::MemorySaveFileIO>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<VoiceDisclaimerSaveData> consent;
    std::shared_ptr<MicrophoneSettingsSessionSaveData> session;
    std::shared_ptr<MicSaveData> micSaveData;
    std::shared_ptr<TestCursor> cursor;
    std::shared_ptr<Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler> interactions;
    Verrin::UI::DialogDisplay* dialog = nullptr;
    VoiceDisclaimer* disclaimer = nullptr;
    WearableObject* ring = nullptr;
    RingOfVoice* ringOfVoice = nullptr;
    Entity finger;
    OutcomeLog log;
};

// Consent is recorded only by the player's answer. An operating-system permission that is already
// granted shows the consent dialog all the same and records nothing by itself; button 0 then records
// consent at once. Without the permission, button 0 asks the system and consent follows its grant only.
TEST_F(VoiceDisclaimerTest, ConsentIsRecordedOnlyWhenThePlayerGivesIt) {
    struct Case {
        const char* name;
        bool granted;
        Engine::PermissionAnswer answer;
        bool consents;
    };
    const Case cases[] = {
        {"permission granted already", true, Engine::PermissionAnswer::Granted, true},
        {"permission granted on request", false, Engine::PermissionAnswer::Granted, true},
        {"permission refused", false, Engine::PermissionAnswer::Denied, false},
        {"permission refused for good", false, Engine::PermissionAnswer::DeniedAndDontAskAgain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Grant(c.granted);
        Engine::Permission::SetRequestAnswer(c.answer);
        MakeDisclaimer();
        MakeRing();
        PutOn();
        Frames(3);
        ASSERT_TRUE(dialog->IsOpen()) << "the player is asked even with the permission granted";
        EXPECT_EQ(dialog->Title(), "Voice");
        EXPECT_FALSE(consent->UserConsented());
        EXPECT_FALSE(session->MicrophoneCanBeUsed());
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(Engine::Permission::requestCount(), 0);

        dialog->PressButton(0);
        Frames(2);
        EXPECT_EQ(Engine::Permission::requestCount(), c.granted ? 0 : 1);
        EXPECT_EQ(consent->UserConsented(), c.consents);
        EXPECT_EQ(session->MicrophoneCanBeUsed(), c.consents);
        if (c.consents) {
            EXPECT_FALSE(dialog->IsOpen());
            EXPECT_EQ(log.lines, (std::vector<std::string>{"ring alive", "consented"}))
                << "the ring comes alive on the consent's change, then the outcome is raised";
            EXPECT_TRUE(ringOfVoice->HasInitialized());
            EXPECT_FALSE(playerEntity.Has<Verrin::Speech::VoiceMagicBlockerComponent>());
        } else {
            ASSERT_TRUE(dialog->IsOpen());
            EXPECT_EQ(dialog->Title(), "Without voice") << "a refused permission leads to the warning";
            EXPECT_TRUE(log.lines.empty());
        }
    }
}

// The refusal chain: another consent button shows the warning; another warning button asks again while
// the ring is worn; warning button 0 shows the denied dialog, whose any button records the refusal and
// raises UserDeniedMicUsageEvent on the ring.
TEST_F(VoiceDisclaimerTest, TheWarningAsksAgainOrLeadsToTheDeniedDialogWhoseAnswerRecordsTheRefusal) {
    Grant(true);
    consent->SetUserConsented(false);
    session->SetMicrophoneCanBeUsed(true);
    MakeDisclaimer();
    MakeRing();
    PutOn();
    ASSERT_EQ(dialog->Title(), "Voice");
    dialog->PressButton(1);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Without voice");
    dialog->PressButton(1);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Voice") << "asked again while the ring is worn";
    dialog->PressButton(1);
    dialog->PressButton(0);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Voice off");
    EXPECT_TRUE(log.lines.empty());
    dialog->PressButton(0);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(consent->UserConsented());
    EXPECT_FALSE(session->MicrophoneCanBeUsed());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"denied on the ring"}));
    EXPECT_FALSE(ringOfVoice->HasInitialized());

    // Off the finger, "ask again" of the warning asks nothing.
    TakeOff();
    PutOn();
    dialog->PressButton(1);
    ring->WearableObjectUnequipped(false);
    EXPECT_FALSE(dialog->IsOpen()) << "taking the ring off closes the warning too";
}

// Taking the ring off while the consent dialog is open closes it and drops its handler: a later answer
// to someone else's dialog changes nothing; the next put-on starts the flow again.
TEST_F(VoiceDisclaimerTest, TakingTheRingOffClosesTheOpenDialogAndTheNextPutOnStartsAgain) {
    MakeDisclaimer();
    MakeRing();
    PutOn();
    ASSERT_TRUE(dialog->IsOpen());
    TakeOff();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(disclaimer->RingEntity().IsNull());

    dialog->Open("Menu", "Quit?", {"Yes", "No"});
    dialog->PressButton(0);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(consent->UserConsented());
    EXPECT_EQ(Engine::Permission::requestCount(), 0);

    PutOn();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Voice");
    EXPECT_EQ(disclaimer->RingEntity(), ring->WearableEntity());
}

// A stored consent whose permission was revoked outside the game is cleared on the next put-on (the
// change is raised) and the player is asked again; with the permission it stands and nothing is shown,
// and taking the ring off leaves another's dialog open.
TEST_F(VoiceDisclaimerTest, AStoredConsentWithoutThePermissionIsClearedAndAskedAgain) {
    consent->SetUserConsented(true);
    std::vector<bool> changes;
    using Changed = Engine::Delegate<void(bool)>;
    consent->OnUserConsentedChangedEvent.Add(Changed::FromLambda(this, [&changes](bool value) { changes.push_back(value); }));
    MakeDisclaimer();
    MakeRing();
    Grant(true);
    PutOn();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(consent->UserConsented());
    dialog->Open("Menu", "Quit?", {"Yes", "No"});
    TakeOff();
    EXPECT_TRUE(dialog->IsOpen()) << "taking the ring off closes only a dialog of the disclaimer's own";
    dialog->Close();

    Grant(false);
    PutOn();
    EXPECT_FALSE(consent->UserConsented());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(dialog->IsOpen());
}

// On a platform in the ignore mask nothing is shown and nothing recorded, with or without the
// permission; another wearable, or a ring put on after the first one is handled, is not asked about.
TEST_F(VoiceDisclaimerTest, OnAnIgnoredPlatformNothingIsShownAndNothingRecorded) {
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(
        std::make_shared<Provider>(Verrin::WildWeave::Platform::iOSScreenMode));
    MakeDisclaimer({Verrin::WildWeave::PlatformMask::IncludeExclude::Include, Verrin::WildWeave::Platform::MobileScreenMode});
    MakeRing();
    for (const bool granted : {false, true}) {
        Grant(granted);
        PutOn();
        Frames(2);
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_FALSE(consent->UserConsented());
        EXPECT_TRUE(log.lines.empty());
        TakeOff();
    }
    EXPECT_EQ(Engine::Permission::requestCount(), 0);
}

// On the flat screen, exactly while a dialog of the flow is open: the cursor is freed under the
// component's key at priority 1200 with the virtual cursor for gamepads, mouse look is off on the
// user's entity and look-and-press is off. Disabling the component while it is open gives all back.
TEST_F(VoiceDisclaimerTest, OnTheFlatScreenTheCursorIsFreedAndMouseLookOffExactlyWhileADialogIsOpen) {
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(
        std::make_shared<Provider>(Verrin::WildWeave::Platform::SteamScreenMode));
    MakeDisclaimer();
    MakeRing();
    Frames(2);
    EXPECT_TRUE(cursor->requests.empty());
    EXPECT_FALSE(playerEntity.Has<Verrin::WildWeave::DisableMouseLookComponent>());

    PutOn();
    Frames(1);
    ASSERT_EQ(cursor->requests.count(disclaimer->CursorKey()), 1u);
    const TestCursor::Request request = cursor->requests.at(disclaimer->CursorKey());
    EXPECT_EQ(request.priority, VoiceDisclaimer::CursorPriority);
    EXPECT_FALSE(request.locked);
    EXPECT_TRUE(request.useVirtualForGamepad);
    EXPECT_TRUE(playerEntity.Has<Verrin::WildWeave::DisableMouseLookComponent>());
    EXPECT_FALSE(interactions->IsEnabled());
    const int calls = cursor->calls;
    Frames(3);
    EXPECT_EQ(cursor->calls, calls) << "asked once while it stays open";

    dialog->PressButton(1); // the warning opens at once: still open
    Frames(1);
    EXPECT_TRUE(playerEntity.Has<Verrin::WildWeave::DisableMouseLookComponent>());
    dialog->PressButton(1); // consent again
    dialog->PressButton(1);
    dialog->PressButton(0);
    dialog->PressButton(0); // denied: closed
    Frames(1);
    EXPECT_TRUE(cursor->requests.empty());
    EXPECT_FALSE(playerEntity.Has<Verrin::WildWeave::DisableMouseLookComponent>());
    EXPECT_TRUE(interactions->IsEnabled());

    TakeOff();
    PutOn();
    Frames(1);
    ASSERT_FALSE(cursor->requests.empty());
    disclaimer->SetEnabled(false);
    EXPECT_TRUE(cursor->requests.empty());
    EXPECT_FALSE(playerEntity.Has<Verrin::WildWeave::DisableMouseLookComponent>());
    EXPECT_TRUE(interactions->IsEnabled());
}

TEST_F(VoiceDisclaimerTest, InTheHeadsetTheCursorIsNeverTouched) {
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(
        std::make_shared<Provider>(Verrin::WildWeave::Platform::Quest2));
    MakeDisclaimer();
    MakeRing();
    PutOn();
    Frames(2);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(cursor->calls, 0);
    EXPECT_FALSE(playerEntity.Has<Verrin::WildWeave::DisableMouseLookComponent>());
    EXPECT_TRUE(interactions->IsEnabled());
    dialog->PressButton(1);
    Frames(1);
    EXPECT_EQ(cursor->calls, 0);
}

// A refusal keeps the microphone off across restarts. Run 1: the player consents and the microphone
// capture starts. Run 2: the permission was revoked outside the game, so the stored consent is cleared
// on put-on and the player refuses. Run 3: the permission is back, yet the stored refusal keeps the
// capture off and putting the ring on asks again; only the player's yes starts it. Each run reads the
// "voice-disclaimer" record through the save installer and writes it when the game quits.
TEST_F(VoiceDisclaimerTest, ARefusalKeepsTheMicrophoneOffAcrossRestarts) {
    using Verrin::WildWeave::Speech::MicInput;
    const auto startMicrophone = [this] {
        Engine::Microphone::Reset();
        Engine::Microphone::SetDevices(std::vector<std::string>{"Headset"});
        MicInput::SetMicrophone(std::make_unique<Verrin::Speech::VanticMicrophone>());
        Engine::SceneObject* voice = Engine::SceneObject::Create("Voice");
        voice->SetActive(false);
        voice->AddComponent<Engine::AudioSource>();
        container->Inject(*voice->AddComponent<MicInput>());
        voice->SetActive(true);
    };
    const auto restart = [this] {
        TearDown();
        SetUp();
    };

    Grant(true);
    startMicrophone();
    MakeDisclaimer();
    MakeRing();
    Frames(3);
    EXPECT_FALSE(MicInput::IsRecording()) << "the permission alone records nothing";
    PutOn();
    dialog->PressButton(0);
    Frames(2);
    ASSERT_TRUE(consent->UserConsented());
    EXPECT_TRUE(MicInput::IsRecording());

    restart();
    ASSERT_TRUE(consent->UserConsented()) << "the consent was stored";
    Grant(false);
    startMicrophone();
    MakeDisclaimer();
    MakeRing();
    Frames(3);
    EXPECT_FALSE(MicInput::IsRecording());
    PutOn();
    EXPECT_FALSE(consent->UserConsented());
    ASSERT_TRUE(dialog->IsOpen());
    dialog->PressButton(1);
    dialog->PressButton(0);
    dialog->PressButton(0);
    EXPECT_FALSE(consent->UserConsented());

    restart();
    EXPECT_FALSE(consent->UserConsented()) << "the refusal was stored";
    Grant(true);
    startMicrophone();
    MakeDisclaimer();
    MakeRing();
    Frames(5);
    EXPECT_FALSE(MicInput::IsRecording());
    PutOn();
    Frames(5);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Voice");
    EXPECT_FALSE(consent->UserConsented());
    EXPECT_FALSE(MicInput::IsRecording());

    dialog->PressButton(0);
    Frames(2);
    EXPECT_TRUE(consent->UserConsented());
    EXPECT_TRUE(MicInput::IsRecording());
    EXPECT_EQ(Engine::Permission::requestCount(), 0);
}

} // namespace
} // namespace ScavengerTests::VoiceDisclaimerTests
