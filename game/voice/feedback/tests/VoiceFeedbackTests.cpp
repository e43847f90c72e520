// What the voice road tells the player, on the real entity events and timers: the refused voice magic
// by subtitle or tip, the muted microphone's reminder at the first ring put-on, and the voice
// suggestions after "what can I say"; and both reached from spoken sentences through the real dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/XRManager.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/components/UserInTouchTutorialComponent.h"
#include "game/scavenger/RingPutOnEvent.h"
#include "game/speech/MicInput.h"
#include "game/touch/ITutorialTip.h"
#include "game/touch/TutorialTipSO.h"
#include "game/user/UserEntity.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "game/voice/dispatch/testing/VoiceRoadTesting.h"
#include "game/voice/feedback/MicrophoneMutedDialog.h"
#include "game/voice/feedback/VoiceMagicBlockedEventHandler.h"
#include "game/voice/feedback/VoiceSuggestionActivation.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/speech/IMicrophone.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/subtitles/testing/RecordedSubtitles.h"
#include "packages/voice/ShowVoiceSuggestionsComponent.h"

namespace VoiceFeedbackTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Voice::ShowVoiceSuggestionsComponent;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using WildWeave::Touch::TutorialTipInstance;
using WildWeave::Touch::TutorialTipSO;
using Include = PlatformMask::IncludeExclude;

// The platform the game runs on; the project's provider is found once, so a test changes its value.
class Provider final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    // A flat screen platform, so a test that needs a headset has to set its own value.
    Platform platform = Platform::SteamScreenMode;
};

// The tip service as far as the feedback needs it: one tip on screen, each showing numbered.
class TipService final : public WildWeave::Touch::ITutorialTip {
public:
    TutorialTipInstance DisplayTip(const TutorialTipSO& tip, bool playSuccessSound, bool centerAlignText) override {
        shown.push_back(tip.name());
        sounds.push_back(playSuccessSound);
        centred.push_back(centerAlignText);
        // Incremented before use, so showings are numbered from 1 and no number comes twice. The
        // handler's delayed close relies on that to tell its own showing from a later one.
        current = TutorialTipInstance{++count};
        return current;
    }
    TutorialTipInstance CurrentInstance() const override { return current; }
    void Close(bool playSuccessSound) override {
        // Counts calls, so a test can tell a close that was held back from one that was made.
        ++closed;
        sounds.push_back(playSuccessSound);
        current = TutorialTipInstance{};
    }
    std::vector<std::string> shown;
    // Written by both DisplayTip and Close in call order: one tip shown and then closed leaves two
    // entries.
    std::vector<bool> sounds;
    std::vector<bool> centred;
    TutorialTipInstance current;
    int64_t count = 0;
    int closed = 0;
};

// A microphone that only reports its mute switch.
class MuteSwitch final : public Verrin::Speech::IMicrophone {
public:
    // Keeps a reference to the fixture's status, not a copy, so a test can flip the switch after
    // the microphone was installed. The referenced variable has to outlive this object.
    explicit MuteSwitch(Verrin::Speech::MicMuteStatus& status) : status(status) {}
    Engine::AudioClip* Start(int32_t, int32_t) override { return nullptr; }
    void Stop() override {}
    void Update() override {}
    int32_t GetCurrentPosition() override { return 0; }
    // Hands out silence, so the caller's buffer never keeps stale samples.
    void GetData(std::span<float> samples, int32_t) override { std::fill(samples.begin(), samples.end(), 0.0f); }
    Verrin::Speech::MicMuteStatus GetMuteStatus() override { return status; }
    bool TryGetUserSpecifiedGain(float&) override { return false; }
    std::vector<std::string> GetMicrophoneNames() override { return {}; }
    void SetMicrophone(const std::string&) override {}
    std::string GetCurrentDefaultMicrophone() override { return {}; }
    Verrin::Speech::MicMuteStatus& status;
};

// Builds the surroundings the three feedback components need: a platform provider in the project
// context, and in a separate container the user, the subtitles, the dialog, the tip service and
// the user info. The components under test are made by each test, which first chooses the platform
// and the mute status through the members below.
class VoiceFeedbackTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Drops any loader left from before; TearDown does the same, so a headset started in one
        // test does not make the next one run in virtual reality.
        Engine::XRManager::Reset();
        Verrin::Common::CoroutineStarter::Initialize();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(provider);

        userEntity = Entity::CreateEmpty();
        // The same entity is bound below as UserEntity. The blocked handler reads the user from
        // UserEntities and the suggestions from UserEntity, so both must name one entity for the
        // tests to observe them together.
        users->User = userEntity;
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        subtitles = std::make_shared<Verrin::UI::Testing::RecordedSubtitles>();
        dialog = Engine::SceneObject::Create("Dialog")->AddComponent<Verrin::UI::DialogDisplay>();
        // The microphone is set on MicInput and not bound in the container; it reads muteStatus
        // each time it is asked.
        Verrin::WildWeave::Speech::MicInput::SetMicrophone(std::make_unique<MuteSwitch>(muteStatus));

        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Entities::UserEntities>().FromInstance(users);
        container->Bind<Verrin::WildWeave::Entities::UserEntity>().FromInstance(Verrin::WildWeave::Entities::UserEntity(userEntity));
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(user));
        container->Bind<Verrin::UI::ISubtitles>().FromInstance(std::static_pointer_cast<Verrin::UI::ISubtitles>(subtitles));
        // An aliasing pointer with an empty owner: it points to the dialog but never deletes it,
        // because the component belongs to its scene object. An ordinary shared_ptr here would
        // delete it a second time.
        container->Bind<Verrin::UI::IDialog>().FromInstance(std::shared_ptr<Verrin::UI::IDialog>(std::shared_ptr<void>(), dialog));
        container->Bind<WildWeave::Touch::ITutorialTip>().FromInstance(tips);

        tip = new WildWeave::Touch::VoiceBlockedTipSO("Voice Is Blocked");
    }
    void TearDown() override {
        // The project context goes before the base fixture takes the engine down.
        project.reset();
        Engine::XRManager::Reset();
        EngineFixture::TearDown();
    }

    // Made off, injected, then switched on, as the scene's container does.
    template <class T>
    T* Make(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // Keeps OnEnable from running until Inject has filled the members.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        container->Inject(*component);
        object->SetActive(true);
        return component;
    }
    // Subtitles on the flat screens, tips on the flat screens and the standalone headsets.
    VoiceMagicBlockedEventHandler* BlockedHandler() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Voice Magic Blocked");
        object->SetActive(false);
        auto* handler = object->AddComponent<VoiceMagicBlockedEventHandler>();
        // ScreenMode is in both masks, so a flat screen platform proves that the subtitle wins
        // over the tip. The lifetime is left at its default of 5 s, on which the timings in the
        // tests rest.
        handler->SetMessages({tip, PlatformMask{Include::Include, Platform::ScreenMode | Platform::MetaStore}},
                             {"Put the ring on first", PlatformMask{Include::Include, Platform::ScreenMode}});
        container->Inject(*handler);
        object->SetActive(true);
        return handler;
    }
    static void Seconds(float seconds) {
        // Rounds to the nearest frame instead of cutting off: 4.9 s gives 245 frames and 0.2 s
        // gives 10, even when the float division lands just below the whole number.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Step(0.02f);
    }
    static void Blocked() { EntityEvents::Invoke(VoiceMagicBlockedEvent{}); }
    // Looks at the component on the user, so it is true while anyone's request stands, not just
    // that of the component under test.
    bool Showing() const { return userEntity.Has<ShowVoiceSuggestionsComponent>(); }

    std::shared_ptr<Provider> provider = std::make_shared<Provider>();
    std::unique_ptr<Engine::DI::ProjectContext> project;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Entities::UserEntities> users = std::make_shared<Verrin::Entities::UserEntities>();
    Entity userEntity;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Verrin::UI::Testing::RecordedSubtitles> subtitles;
    Verrin::UI::DialogDisplay* dialog = nullptr;
    std::shared_ptr<TipService> tips = std::make_shared<TipService>();
    WildWeave::Touch::VoiceBlockedTipSO* tip = nullptr;
    Verrin::Speech::MicMuteStatus muteStatus = Verrin::Speech::MicMuteStatus::Unmuted;
};

// One handler serves all rows, and neither recorder is cleared between them. The counts in the
// table are therefore running totals, and the rows depend on their order.
TEST_F(VoiceFeedbackTest, RefusedVoiceMagicIsExplainedBySubtitleWhereItsMaskListsThePlatformElseByTip) {
    BlockedHandler();
    struct Case {
        const char* what;
        Platform platform;
        bool touchTutorial;
        std::size_t subtitles;
        std::size_t tips;
    };
    // Read each row against the one before. Quest2 raises the tips from 0 to 1 and leaves the
    // subtitles at 1; PSVR2 and the running tutorial change neither; the last row raises the
    // subtitles to 2, because a disabled tutorial mark no longer silences the handler.
    const Case cases[] = {
        {"in both masks: only the subtitle", Platform::SteamScreenMode, false, 1, 0},
        {"in the tip's mask only", Platform::Quest2, false, 1, 1},
        {"in neither mask", Platform::PSVR2, false, 1, 1},
        {"during the touch tutorial", Platform::iOSScreenMode, true, 1, 1},
        {"the touch tutorial's mark disabled", Platform::iOSScreenMode, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        provider->platform = c.platform;
        // The second branch is reached by the last row only, since the row before it put the
        // component on the user. The component is disabled there and not removed, which shows that
        // its mere presence does not count.
        if (c.touchTutorial)
            userEntity.Set(WildWeave::UserInTouchTutorialComponent{});
        else if (userEntity.Has<WildWeave::UserInTouchTutorialComponent>(true))
            userEntity.Set(Verrin::Entities::Components::DisabledComponent<WildWeave::UserInTouchTutorialComponent>{});
        Blocked();
        EXPECT_EQ(subtitles->Lines().size(), c.subtitles);
        EXPECT_EQ(tips->shown.size(), c.tips);
    }
    EXPECT_EQ(subtitles->Lines()[0].text, "Put the ring on first");
    // The default lifetime of SetMessages, passed on as the subtitle's duration.
    EXPECT_FLOAT_EQ(subtitles->Lines()[0].duration, 5.0f);
    // A single entry after five refusals: the tip was shown for Quest2 alone.
    EXPECT_EQ(tips->shown, std::vector<std::string>{"Voice Is Blocked"});
    EXPECT_EQ(tips->centred, std::vector<bool>{false});
}

// Two showings with a lifetime of 5 s each: the first is left alone and has to close on time, the
// second is replaced before its time is up.
TEST_F(VoiceFeedbackTest, TheTipClosesAfterItsLifetimeUnlessAnotherTipReplacedIt) {
    // In the tip's mask but not in the subtitle's, so the refusal takes the tip branch.
    provider->platform = Platform::Quest2;
    BlockedHandler();
    Blocked();
    Seconds(4.9f);
    EXPECT_EQ(tips->closed, 0);
    // Paused time does not count.
    Verrin::Common::VerrinTime::SetPause(true);
    // Were paused time counted, 5.9 s would have passed here and the tip would be closed.
    Seconds(1.0f);
    EXPECT_EQ(tips->closed, 0);
    Verrin::Common::VerrinTime::SetPause(false);
    // Brings the unpaused time to 5.1 s, just past the lifetime.
    Seconds(0.2f);
    EXPECT_EQ(tips->closed, 1);
    EXPECT_EQ(tips->sounds, (std::vector<bool>{false, false})) << "no success sound on showing or closing";

    // Showing number 2. The other tip becomes number 3 after 2 s, and the 4 s that follow take the
    // clock to 6 s, past the moment when the delayed close for number 2 comes due.
    Blocked();
    Seconds(2.0f);
    auto* other = new TutorialTipSO("Another Tip");
    tips->DisplayTip(*other, true, true);
    Seconds(4.0f);
    EXPECT_EQ(tips->closed, 1) << "the delayed close leaves the other tip alone";
    EXPECT_EQ(tips->shown.back(), "Another Tip");
}

// Measured from the first command, the second comes at 10 s and the checks fall at 14.9 s, 15.1 s
// and 25.1 s. Had the second command extended the display, the suggestions would still be there at
// 15.1 s.
TEST_F(VoiceFeedbackTest, ASecondWhatCanISayDoesNotExtendTheSuggestionsBeyondTheFirstsDuration) {
    Make<VoiceSuggestionActivation>("Voice Suggestions");
    // Another owner's request stays whatever this one does.
    const Entity other = Entity::CreateEmpty();
    // Invoke returns whether the event was consumed; false leaves the command to other handlers.
    EXPECT_FALSE(EntityEvents::Invoke(WhatCanISayVoiceEvent{})) << "the command is not taken";
    EXPECT_TRUE(Showing());
    Seconds(10.0f);
    EntityEvents::Invoke(WhatCanISayVoiceEvent{});
    Seconds(4.9f);
    EXPECT_TRUE(Showing());
    Seconds(0.2f);
    EXPECT_FALSE(Showing()) << "15 s after the first command";
    // Goes past 25 s, when the withdrawal of the second command comes due with nothing left to
    // withdraw.
    Seconds(10.0f);
    EXPECT_FALSE(Showing());

    // A request under a different key. The component's own request ends 15 s after the command,
    // and this one has to keep the suggestions up.
    userEntity.WantToAdd<ShowVoiceSuggestionsComponent>(other);
    EntityEvents::Invoke(WhatCanISayVoiceEvent{});
    Seconds(15.2f);
    EXPECT_TRUE(Showing()) << "another owner still asks";
}

TEST_F(VoiceFeedbackTest, TheMutedMicrophoneReminderOpensTheFirstDialogListingThePlatformInVirtualReality) {
    // A running loader is what puts the player in virtual reality here; without it no reminder
    // opens, as NoReminderOffTheHeadsetOrWithoutAListedPlatform shows.
    Engine::XRManager::AddLoader("Oculus Loader");
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    provider->platform = Platform::Quest2;
    muteStatus = Verrin::Speech::MicMuteStatus::MutedByUser;
    auto* reminder = Make<MicrophoneMutedDialog>("Muted Microphone");
    // The first entry does not match Quest2, while the second and third both do: a mask that
    // excludes nothing takes in every platform. Getting "Muted" and not "Anywhere" proves that the
    // list order decides.
    reminder->SetPlatformSpecificDisclaimers({
        {PlatformMask{Include::Include, Platform::PlayStation}, {"Console", "Unmute it in the menu.", {"OK"}}},
        {PlatformMask{Include::Include, Platform::Quest}, {"Muted", "Your headset's microphone is muted.", {"OK", "Later"}}},
        {PlatformMask{Include::Exclude, static_cast<Platform>(0)}, {"Anywhere", "Unmute it.", {"OK"}}},
    });
    EntityEvents::Invoke(Scavenger_Update::RingPutOnEvent{});
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Muted");
    EXPECT_EQ(dialog->Buttons(), (std::vector<std::string>{"OK", "Later"}));
}

// Three put-ons in one run. The first finds the microphone on and opens nothing, yet it uses up
// the only chance; the other two come with the microphone muted and must stay without a dialog.
TEST_F(VoiceFeedbackTest, OnlyTheFirstRingPutOnOfARunIsConsideredEvenWhenTheMicrophoneWasOnThen) {
    Engine::XRManager::AddLoader("Oculus Loader");
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    provider->platform = Platform::Quest2;
    auto* reminder = Make<MicrophoneMutedDialog>("Muted Microphone");
    reminder->SetPlatformSpecificDisclaimers({{PlatformMask{Include::Exclude, static_cast<Platform>(0)}, {"Muted", "Unmute it.", {"OK"}}}});
    EntityEvents::Invoke(Scavenger_Update::RingPutOnEvent{});
    EXPECT_FALSE(dialog->IsOpen());
    // Set although no dialog was opened: the put-on counts, not the reminder.
    EXPECT_TRUE(MicrophoneMutedDialog::HasEquippedRing());
    // From here the headset, the platform entry and the mute status would all allow the dialog, so
    // only the shared flag holds it back.
    muteStatus = Verrin::Speech::MicMuteStatus::MutedByUser;
    EntityEvents::Invoke(Scavenger_Update::RingPutOnEvent{});
    // A second reminder in another scene of the same run is not asked either.
    Make<MicrophoneMutedDialog>("Muted Microphone Again")
        ->SetPlatformSpecificDisclaimers({{PlatformMask{Include::Exclude, static_cast<Platform>(0)}, {"Muted", "Unmute it.", {"OK"}}}});
    // Both reminders are enabled and hear this put-on. The new one has not handled any before,
    // which shows that the flag does not belong to an instance.
    EntityEvents::Invoke(Scavenger_Update::RingPutOnEvent{});
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(VoiceFeedbackTest, NoReminderOffTheHeadsetOrWithoutAListedPlatform) {
    muteStatus = Verrin::Speech::MicMuteStatus::MutedByUser;
    provider->platform = Platform::SteamScreenMode;
    // The mask excludes nothing, so the platform is listed and the microphone is muted; the
    // missing headset is the only reason left for no dialog.
    Make<MicrophoneMutedDialog>("Muted Microphone")
        ->SetPlatformSpecificDisclaimers({{PlatformMask{Include::Exclude, static_cast<Platform>(0)}, {"Muted", "Unmute it.", {"OK"}}}});
    EntityEvents::Invoke(Scavenger_Update::RingPutOnEvent{});
    EXPECT_FALSE(dialog->IsOpen()) << "not in virtual reality";
}

TEST_F(VoiceFeedbackTest, NoReminderWhenNoEntryListsThePlatform) {
    Engine::XRManager::AddLoader("Oculus Loader");
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    // Muted and in virtual reality, so the list, which names only PlayStation, is the one
    // condition that fails.
    muteStatus = Verrin::Speech::MicMuteStatus::MutedByUser;
    provider->platform = Platform::Quest2;
    Make<MicrophoneMutedDialog>("Muted Microphone")
        ->SetPlatformSpecificDisclaimers({{PlatformMask{Include::Include, Platform::PlayStation}, {"Console", "Unmute it.", {"OK"}}}});
    EntityEvents::Invoke(Scavenger_Update::RingPutOnEvent{});
    EXPECT_FALSE(dialog->IsOpen());
}

// Sentences spoken to the game: the game's stored phrase graph classifies them, the invoker raises
// their voice events, and the feedback answers.
TEST_F(VoiceFeedbackTest, SpokenSentencesReachTheFeedbackThroughTheRealDispatch) {
    provider->platform = Platform::SteamScreenMode;
    namespace Commands = Verrin::WildWeave::Voice::Intents;
    Commands::RegisterCatalogueTypes();
    Commands::RegisterCharacterIntentTypes();
    auto classifier = std::make_shared<Verrin::Intents::IntentClassifier>(Commands::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH));
    // Ties each intent the classifier may find to the voice event raised for it. The two sentences
    // spoken below need no more than these.
    std::vector<EventMapping> mappings = {
        EventMapping::Of<Commands::MakeBiggerIntent>(MakeGrowVoiceEvent{}, false),
        EventMapping::Of<Commands::Character::WhatCanISayIntent>(WhatCanISayVoiceEvent{}, false),
    };
    Verrin::WildWeave::Voice::Testing::CreateVoiceRoad(classifier, users, std::move(mappings));
    BlockedHandler();
    Make<VoiceSuggestionActivation>("Voice Suggestions");
    // Enters where recognised speech does, so classification, the magic block and the dispatch all
    // run before any feedback component hears of it.
    const auto say = [](const std::string& sentence) {
        EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Voice});
    };

    // With this component on the user, a magic command ends in VoiceMagicBlockedEvent instead of
    // its own event. That gives one subtitle per sentence, and the suggestions stay hidden because
    // WhatCanISayVoiceEvent is not raised.
    userEntity.Set(Verrin::Speech::VoiceMagicBlockerComponent{});
    say("make it bigger");
    say("what can i say");
    ASSERT_EQ(subtitles->Lines().size(), 2u) << "both are magic, and blocked";
    EXPECT_FALSE(Showing());

    userEntity.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    // The same sentence as before, now unblocked: it reaches VoiceSuggestionActivation through its
    // mapped event.
    say("what can i say");
    EXPECT_TRUE(Showing());
    // Just past the default activation duration of 15 s.
    Seconds(15.2f);
    EXPECT_FALSE(Showing());
    // Still the two lines from the blocked sentences, so the unblocked one raised no refusal.
    EXPECT_EQ(subtitles->Lines().size(), 2u);
}

} // namespace

} // namespace VoiceFeedbackTests
