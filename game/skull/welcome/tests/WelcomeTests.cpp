// The welcome, the ward comments and the voice reminder on a real skull object: who is welcomed with
// what and how often, which ward lines come and when, and the tips a silent player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/save/BonewickWardCommentSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/StartupSaveData.h"
#include "game/save/TutorialTipSaveData.h"
#include "game/scavenger/WardUnlockSeenEntityEvent.h"
#include "game/skull/Skull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/welcome/BonewickVoiceReminder.h"
#include "game/skull/welcome/BonewickWardCommentsManager.h"
#include "game/skull/welcome/BonewickWelcomeManager.h"
#include "game/skull/welcome/DefaultBonewickWelcomeBehavior.h"
#include "game/touch/ITutorialTip.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WelcomeTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using WildWeave::Touch::TutorialTipInstance;
using WildWeave::Touch::TutorialTipSO;
namespace Save = Verrin::WildWeave::Save;

// The platform is read once per run, so every test shares one provider and sets its answer.
class Provider final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Platform platform = Platform::Quest2;
};
// The function's static is created on first use and lives until the process ends, so each test's
// ProjectContext is given the same object.
std::shared_ptr<Provider>& SharedProvider() {
    static auto provider = std::make_shared<Provider>();
    return provider;
}

// One tip on screen at a time, each showing numbered; what was shown and how it closed is kept.
class TipPanel final : public WildWeave::Touch::ITutorialTip {
public:
    // Numbers start at 1 and are not reused within a panel, so two showings of the same tip still
    // differ. Both flags are ignored.
    TutorialTipInstance DisplayTip(const TutorialTipSO& tip, bool, bool) override {
        shown.push_back(tip.name());
        current = TutorialTipInstance{++count};
        return current;
    }
    TutorialTipInstance CurrentInstance() const override { return current; }
    // The flag is recorded even if no tip is showing, so a needless close would also turn up in
    // closes. The empty instance marks the panel as free.
    void Close(bool playSuccessSound) override {
        closes.push_back(playSuccessSound);
        current = TutorialTipInstance{};
    }
    std::vector<std::string> shown;
    std::vector<bool> closes;
    TutorialTipInstance current;
    int64_t count = 0;
};

// A skull object (voice, entity, Skull) in the scene "Main", to which each test adds what it needs
// while the object is still inactive; every line the skull starts is recorded by its clip's name.
class WelcomeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The scene is loaded before the skull is made, and the audio settings are bound before
    // MakeSkull injects the Skull. The session flag belongs to the process, so a test that used up
    // the welcome would otherwise silence the next one.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Main"));
        Verrin::Common::CoroutineStarter::Initialize();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(SharedProvider());
        SharedProvider()->platform = Platform::Quest2;
        WildWeave::BonewickWelcomeManager::IsStartOfSession() = true;
        container->Bind<WildWeave::BonewickAudioSettings>().FromInstance(WildWeave::BonewickAudioSettings{});
        MakeSkull();
    }
    // The project context goes first, in the reverse order of SetUp.
    void TearDown() override {
        project.reset();
        SceneEntityFixture::TearDown();
    }
    // Replaces object, skullEntity and skull with a new set but neither destroys the former object
    // nor clears lines. A test that calls it again has to deactivate the old skull or empty the
    // record where that matters.
    void MakeSkull() {
        object = Node("Bonewick");
        // Components added to an inactive object do not awake yet, so a test can fill in their
        // fields before Activate.
        object->SetActive(false);
        skullEntity = EntityOf(object);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        skull = object->AddComponent<WildWeave::Skull>();
        skull->SetMainAudioSource(source);
        container->Inject(*skull);
        // Each skull made by the fixture reports into the same list, so lines holds the order
        // across all of them.
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    }
    void Activate() { object->SetActive(true); }

    // The clip has 1000 samples a second on one channel, so 0.5 seconds gives 500 samples. The
    // real length matters to tests in which one line has to end before another.
    static Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name, float seconds = 1.0f) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 1000), 1, 1000);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
    // Advances the game in frames of 0.01 seconds. The small tolerance keeps rounding from adding
    // a frame: 0.3 is meant to give 30 steps, not 31. Tests check a little before and after a
    // deadline instead of exactly on it.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    static PlatformMask Only(Platform platform) { return PlatformMask{PlatformMask::IncludeExclude::Include, platform}; }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    WildWeave::Skull* skull = nullptr;
    std::vector<std::string> lines;
};

// ---- Welcome

// A welcome behaviour of another script, on an object of its own.
class OfferedWelcome final : public Engine::SceneComponent, public WildWeave::IWelcomeBehavior {
public:
    // Counts calls and says nothing, so a script's welcome leaves lines empty.
    void TriggerWelcomeBehavior() override { ++triggered; }
    int triggered = 0;
};

// Puts the manager and the default welcome on one skull, sharing one startup record among all
// managers a test creates.
class WelcomeManagerTest : public WelcomeTest {
protected:
    // Leaves the scene event unset, so only the scene "Main" allows a welcome unless the test adds
    // one. It also overwrites the flag in the shared record, including what an earlier welcome
    // stored there.
    WildWeave::BonewickWelcomeManager* AddWelcome(bool introduced) {
        startup->HasGivenFirstIntroduction = introduced;
        auto* manager = object->AddComponent<WildWeave::BonewickWelcomeManager>();
        manager->_firstTimeWelcomeAudio = Line("first welcome");
        manager->_startupSaveData = startup;
        auto* fallback = object->AddComponent<WildWeave::DefaultBonewickWelcomeBehavior>();
        // Quest2 and PSVR2 have a line each; SteamVR has none, which one test relies on.
        fallback->_bonewickWelcomes = {{Only(Platform::Quest2), Line("welcome back")}, {Only(Platform::PSVR2), Line("welcome back, console")}};
        return manager;
    }
    OfferedWelcome* Offer(WildWeave::BonewickWelcomeManager& manager, int32_t priority) {
        auto* offered = Node("script")->AddComponent<OfferedWelcome>();
        manager.EnableWelcomeBehavior(*offered, priority);
        return offered;
    }
    std::shared_ptr<Save::StartupSaveData> startup = std::make_shared<Save::StartupSaveData>();
};

// The checks fall at 2.9 and 3.2 seconds, on either side of the default wait of 3.
TEST_F(WelcomeManagerTest, ANewPlayerHearsTheFirstWelcomeAfterThreeSeconds_OncePerRun) {
    AddWelcome(false);
    Activate();
    Seconds(2.9f);
    EXPECT_TRUE(lines.empty()) << "not before three seconds of game time";
    Seconds(0.3f);
    EXPECT_EQ(lines, std::vector<std::string>{"first welcome"});
    EXPECT_TRUE(startup->HasGivenFirstIntroduction);
    EXPECT_FALSE(WildWeave::BonewickWelcomeManager::IsStartOfSession());

    lines.clear();
    object->SetActive(false);
    MakeSkull(); // a tower scene loaded again in the same run
    // The player now counts as returning and a default line is on offer, so only the process flag
    // can be what keeps the skull silent.
    AddWelcome(true);
    Activate();
    Seconds(4.0f);
    EXPECT_TRUE(lines.empty()) << "one welcome per run";
}

TEST_F(WelcomeManagerTest, ANewPlayerWhileTheSkullSpeaksIsNotWelcomed_AndStaysNew) {
    AddWelcome(false);
    Activate();
    Seconds(2.0f);
    // The clip lasts three seconds from second 2, so the skull is still speaking when the welcome
    // comes due at second 3. The check follows at 3.5.
    skull->SayClip(Engine::AudioClip::Create("busy", 3000, 1, 1000));
    Seconds(1.5f);
    EXPECT_EQ(lines, std::vector<std::string>{"busy"});
    EXPECT_FALSE(startup->HasGivenFirstIntroduction) << "welcomed as new at the next launch";
    EXPECT_FALSE(WildWeave::BonewickWelcomeManager::IsStartOfSession());
}

// Each case builds its own skull and compares both the calls to the scripts and the spoken lines,
// so a wrong choice shows up on either side.
TEST_F(WelcomeManagerTest, AReturningPlayerHearsTheWelcomeOfHighestPriority_TheEarliestAmongEquals) {
    struct Case {
        const char* name;
        std::vector<int32_t> offered; // priorities of the scripts' welcomes, in offering order
        int expectedScript;           // index of the one triggered; -1: the default line
    };
    const std::vector<Case> cases = {
        {"nothing offered: the default line of this platform", {}, -1},
        {"a script's welcome of priority 100 before the default", {100}, 0},
        {"two of equal priority: the one offered first", {5, 5}, 0},
        {"the higher one, whatever the order", {5, 100}, 1},
        {"a negative priority stays behind the default", {-1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has used up the welcome of this process, so the flag is raised again.
        WildWeave::BonewickWelcomeManager::IsStartOfSession() = true;
        lines.clear();
        MakeSkull();
        auto* manager = AddWelcome(true);
        Activate(); // the default offers itself on enabling
        std::vector<OfferedWelcome*> scripts;
        // These offers come after the default's. With {5, 100} the list runs 5, 0 and then 100, 5,
        // 0, so the script at index 1 wins; with {-1} it is 0, -1 and the default speaks.
        for (int32_t priority : c.offered) scripts.push_back(Offer(*manager, priority));
        Seconds(3.2f);
        // With an expected index of -1 no script matches, so each must have a count of 0.
        for (std::size_t i = 0; i < scripts.size(); ++i)
            EXPECT_EQ(scripts[i]->triggered, static_cast<int>(i) == c.expectedScript ? 1 : 0) << "script " << i;
        EXPECT_EQ(lines, c.expectedScript < 0 ? std::vector<std::string>{"welcome back"} : std::vector<std::string>{});
        object->SetActive(false);
    }
}

// After the withdrawal the list holds the first script at 10 and the default at 0. A count of
// exactly 1 shows that the second offer did not add another entry.
TEST_F(WelcomeManagerTest, OfferingTwiceKeepsTheFirstPlace_AndAWithdrawnWelcomeIsNotCalled) {
    auto* manager = AddWelcome(true);
    Activate();
    OfferedWelcome* first = Offer(*manager, 10);
    OfferedWelcome* second = Offer(*manager, 10);
    manager->EnableWelcomeBehavior(*first, 1); // listed already: stays as it was
    manager->DisableWelcomeBehavior(*second);
    Seconds(3.2f);
    EXPECT_EQ(first->triggered, 1);
    EXPECT_EQ(second->triggered, 0);
    EXPECT_TRUE(lines.empty());
}

// Two ways to stay silent are told apart by the session flag: a triggered behaviour without a
// fitting line uses up the welcome, an empty list does not.
TEST_F(WelcomeManagerTest, NoLineForThisPlatformSaysNothing_AndAnEmptyListKeepsTheChance) {
    SharedProvider()->platform = Platform::SteamVR;
    AddWelcome(true);
    Activate();
    Seconds(3.2f);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(WildWeave::BonewickWelcomeManager::IsStartOfSession()) << "the default was triggered, saying nothing";

    WildWeave::BonewickWelcomeManager::IsStartOfSession() = true;
    object->SetActive(false);
    MakeSkull();
    // No default behaviour is added this time. The record still says introduced from the first
    // half, so the manager takes the returning player's branch and finds nothing to trigger.
    auto* alone = object->AddComponent<WildWeave::BonewickWelcomeManager>();
    alone->_startupSaveData = startup;
    Activate();
    Seconds(3.2f);
    EXPECT_TRUE(WildWeave::BonewickWelcomeManager::IsStartOfSession()) << "nothing offered: a later tower scene tries again";
}

TEST_F(WelcomeManagerTest, AnotherSceneWithoutATowerSceneEventGivesNoWelcome_WithOneItDoes) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    // The skull from SetUp was made in "Main", so the test makes another after the change of
    // scene.
    MakeSkull();
    AddWelcome(false);
    Activate();
    Seconds(3.2f);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(WildWeave::BonewickWelcomeManager::IsStartOfSession());

    MakeSkull();
    auto* manager = AddWelcome(false);
    // The event alone makes the difference here. The session flag needs no reset, because the
    // first half left it raised.
    manager->_sceneEvent = std::make_shared<Verrin::WildWeave::LoadTowerSceneEvent>();
    Activate();
    Seconds(3.2f);
    EXPECT_EQ(lines, std::vector<std::string>{"first welcome"});
}

// ---- Ward comments

class WardCommentsTest : public WelcomeTest {
protected:
    // Activates at once, so each test starts with a manager that is already listening.
    void SetUp() override {
        WelcomeTest::SetUp();
        AddComments();
        Activate();
    }
    // Also called for a second skull. The record is the fixture's, so the new manager continues
    // from the count the old one left.
    void AddComments() {
        comments = object->AddComponent<WildWeave::BonewickWardCommentsManager>();
        comments->_audioAssetsQueue = {Line("ward one", 0.5f), Line("ward two", 0.5f), Line("ward three", 0.5f)};
        comments->_bonewickWardCommentSaveData = record;
    }
    static void Seen() { EntityEvents::Invoke(Scavenger_Update::WardUnlockSeenEntityEvent{}); }
    std::shared_ptr<Save::BonewickWardCommentSaveData> record = std::make_shared<Save::BonewickWardCommentSaveData>();
    WildWeave::BonewickWardCommentsManager* comments = nullptr;
};

TEST_F(WardCommentsTest, EachSeenUnlockGetsTheNextLineASecondLater_TheFourthIsSilent_AlsoAfterARelaunch) {
    Seen();
    Seconds(0.9f);
    EXPECT_TRUE(lines.empty()) << "a second of game time first";
    Seconds(0.35f);
    EXPECT_EQ(lines, std::vector<std::string>{"ward one"});
    EXPECT_EQ(record->NumberOfUnlocks(), 1);
    // Each round allows 1.6 seconds, enough for the delay of one second and a line of half a
    // second. Rounds one and two say the second and third lines; the last finds none, and the
    // count stays at 3.
    for (int i = 0; i < 3; ++i) {
        Seen();
        Seconds(1.6f);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ward one", "ward two", "ward three"}));
    EXPECT_EQ(record->NumberOfUnlocks(), 3);

    object->SetActive(false); // the saved count is what a relaunch reads
    MakeSkull();
    AddComments();
    Activate();
    lines.clear();
    Seen();
    Seconds(1.6f);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(record->NumberOfUnlocks(), 3);
}

// Unlocks seen before the earlier comment is said used to take the same index, one past the list at
// the end; each takes the line after those still waiting.
TEST_F(WardCommentsTest, UnlocksSeenWithinTheDelayTakeTheFollowingLines_NeverOnePastTheList) {
    // One unlock is already counted, so the next line is "ward two" at index 1. The unlocks at 0
    // and 0.3 seconds take indexes 1 and 2, and the third would need index 3 in a list of three.
    record->SetNumberOfUnlocks(1);
    Seen();
    Seconds(0.3f);
    Seen();
    Seen(); // no third line left for this one
    Seconds(1.0f);
    EXPECT_EQ(lines, std::vector<std::string>{"ward two"});
    Seconds(0.7f);
    EXPECT_EQ(lines, (std::vector<std::string>{"ward two", "ward three"}));
    EXPECT_EQ(record->NumberOfUnlocks(), 3);
    // Waits well past the delay of the third unlock to show that it stays silent instead of merely
    // being late.
    Seconds(2.0f);
    EXPECT_EQ(lines.size(), 2u);
}

// The comment is dropped halfway through its delay. The count is still 0 afterwards, so the line
// is not lost and the next unlock gets index 0 again.
TEST_F(WardCommentsTest, DisablingDropsTheWaitingComment_TheNextUnlockSaysItsLine) {
    Seen();
    Seconds(0.5f);
    object->SetActive(false);
    Seconds(1.0f);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(record->NumberOfUnlocks(), 0);
    object->SetActive(true);
    Seen();
    Seconds(1.3f);
    EXPECT_EQ(lines, std::vector<std::string>{"ward one"});
}

// ---- Voice reminder

class ReminderTest : public WelcomeTest {
protected:
    // Shortens the waits to 5 seconds before a tip and 4 until it is hidden. The object stays
    // inactive, so a test can still change fields before it calls Activate.
    void SetUp() override {
        WelcomeTest::SetUp();
        idle = object->AddComponent<WildWeave::BonewickIdleBehaviorManager>();
        reminder = object->AddComponent<WildWeave::BonewickVoiceReminder>();
        reminder->_voiceReminderTutorialTip = Tip("reminder");
        reminder->_pushToTalkVoiceReminderTutorialTip = Tip("push-to-talk reminder");
        reminder->_voiceCalibrationTutorialTip = Tip("calibration");
        reminder->_voiceReminderAudio = Line("say something");
        reminder->_delayUntilPopUpReminderInSeconds = 5.0f;
        reminder->_delayUntilHideIfNoEvent = 4.0f;
        reminder->_tutorialTipSaveData = tips;
        reminder->_micSaveData = mic;
        reminder->_tutorialTip = Engine::Ref<WildWeave::Touch::ITutorialTip>(panel);
        mic->SetUsePushToTalkInScreen(false);
    }
    // The tips belong to owned and are deleted with the fixture, so the handles must not be used
    // after that.
    Engine::Handle<TutorialTipSO> Tip(const std::string& id) {
        auto* tip = new TutorialTipSO(id, id);
        owned.emplace_back(tip);
        return Engine::Handle<TutorialTipSO>(tip);
    }
    // A sentence heard; carried out when a During listener takes it.
    static void Say(bool carriedOut) {
        // Both values are static because the listener is registered once and stays for later
        // tests. It reads take at the time of each event, so it must not depend on a single
        // fixture.
        static bool take = false;
        static bool registered = false;
        if (!registered) {
            registered = true;
            EntityEvents::Implement<Verrin::WildWeave::Voice::UserUtteredIntentEvent>(
                Engine::Delegate<void(Verrin::WildWeave::Voice::UserUtteredIntentEvent&)>::FromLambda(
                    &take, [](Verrin::WildWeave::Voice::UserUtteredIntentEvent&) {
                        if (take) EntityEvents::ConsumeEvent();
                    }),
                0);
        }
        // Has to be set before the event is sent, since the listener reads it during the call.
        take = carriedOut;
        EntityEvents::Invoke(Verrin::WildWeave::Voice::UserUtteredIntentEvent{"light the candle", nullptr});
    }

    std::vector<std::unique_ptr<TutorialTipSO>> owned;
    std::shared_ptr<Save::TutorialTipSaveData> tips = std::make_shared<Save::TutorialTipSaveData>();
    std::shared_ptr<Save::MicSaveData> mic = std::make_shared<Save::MicSaveData>();
    std::shared_ptr<TipPanel> panel = std::make_shared<TipPanel>();
    // Asks about the current idle and reminder members, so a test that builds a second skull has
    // to reassign both.
    bool Offered() const { return idle->IsOffered(Engine::Ref<WildWeave::IIdleBehavior>(reminder)); }

    WildWeave::BonewickIdleBehaviorManager* idle = nullptr;
    WildWeave::BonewickVoiceReminder* reminder = nullptr;
};

// The checks fall at 4.9, 5.1, 9.1, 13.1 and 17.2 seconds. The reminder comes at 5 and closes 4
// seconds later; the calibration tip has to be up by 13.1 and closed by 17.2.
TEST_F(ReminderTest, ASilentPlayerSeesTheReminderThenTheCalibrationTip_EachOnceAndClosedWithoutSuccess) {
    Activate();
    Seconds(4.9f);
    EXPECT_TRUE(panel->shown.empty());
    Seconds(0.2f);
    EXPECT_EQ(panel->shown, std::vector<std::string>{"reminder"});
    EXPECT_TRUE(tips->HasDisplayedTip("reminder"));
    Seconds(4.0f);
    EXPECT_EQ(panel->closes, std::vector<bool>{false});
    Seconds(4.0f);
    EXPECT_EQ(panel->shown, (std::vector<std::string>{"reminder", "calibration"}));
    Seconds(4.1f);
    EXPECT_EQ(panel->closes, (std::vector<bool>{false, false}));
    Seconds(20.0f);
    EXPECT_EQ(panel->shown.size(), 2u) << "the calibration tip was shown once, and nothing follows it";
}

TEST_F(ReminderTest, PushToTalkOnTheFlatScreenGetsItsOwnTip_AndAShownReminderMeansNothingAtAll) {
    mic->SetUsePushToTalkInScreen(true);
    Activate();
    Seconds(5.1f);
    EXPECT_EQ(panel->shown, std::vector<std::string>{"push-to-talk reminder"});

    object->SetActive(false);
    panel->shown.clear();
    // Marks the plain reminder as already shown in the save record, after which enabling again
    // brings no tip at all.
    tips->AddTutorialTip("reminder");
    object->SetActive(true);
    Seconds(30.0f);
    EXPECT_TRUE(panel->shown.empty());
}

// The setting changes at 2 seconds, after enabling but before the tip is due at 5, so a choice
// made on enabling would show the wrong tip.
TEST_F(ReminderTest, TheTipFollowsTheMicrophoneSettingWhenItIsDue) {
    Activate();
    Seconds(2.0f);
    mic->SetUsePushToTalkInScreen(true);
    Seconds(3.1f);
    EXPECT_EQ(panel->shown, std::vector<std::string>{"push-to-talk reminder"});
}

TEST_F(ReminderTest, ATipDueWhileAnotherShowsComesAtTheFirstRetryThatFindsThePanelFree) {
    // Stands for a tip that something else put up. It is set directly, so it does not appear in
    // shown.
    panel->current = TutorialTipInstance{99};
    Activate();
    Seconds(5.1f);
    EXPECT_TRUE(panel->shown.empty());
    Seconds(5.0f);
    panel->current = TutorialTipInstance{}; // freed between retries
    // The panel is freed at 10.1 seconds. The checks at 14.9 and 15.1 enclose the retry at 15, so
    // the tip is not shown at the moment the panel becomes free.
    Seconds(4.8f);
    EXPECT_TRUE(panel->shown.empty()) << "not before the retry";
    Seconds(0.2f);
    EXPECT_EQ(panel->shown, std::vector<std::string>{"reminder"});
}

TEST_F(ReminderTest, ACarriedOutCommandClosesTheTipWithSuccess_AndNoFurtherTipComes) {
    Activate();
    Seconds(5.1f);
    Say(false);
    EXPECT_FALSE(reminder->UserHasSpoken()) << "a sentence no listener carried out does not count";
    Say(true);
    EXPECT_TRUE(reminder->UserHasSpoken());
    EXPECT_EQ(panel->closes, std::vector<bool>{true});
    // The calibration tip is recorded as displayed though the panel never showed it, which keeps
    // it from coming later.
    EXPECT_TRUE(tips->HasDisplayedTip("calibration"));
    Seconds(30.0f);
    EXPECT_EQ(panel->shown, std::vector<std::string>{"reminder"});
}

// The command comes at second 1, ahead of the tip due at 5, and the 30 seconds that follow would
// cover both tips.
TEST_F(ReminderTest, ACommandBeforeTheTipIsDueMeansNoTipAtAll) {
    Activate();
    Seconds(1.0f);
    Say(true);
    Seconds(30.0f);
    EXPECT_TRUE(panel->shown.empty());
    EXPECT_TRUE(tips->HasDisplayedTip("calibration")) << "never to be shown";
}

// The close of a shown tip used to run on after disabling and schedule the calibration tip.
TEST_F(ReminderTest, DisablingWhileATipShowsCancelsItsCloseAndSoTheCalibrationTip) {
    Activate();
    Seconds(5.1f);
    ASSERT_EQ(panel->shown, std::vector<std::string>{"reminder"});
    object->SetActive(false);
    Seconds(30.0f);
    // Disabling at 5.1 comes before the close due at 9. The list is empty, so disabling does not
    // call Close itself either.
    EXPECT_TRUE(panel->closes.empty());
    EXPECT_EQ(panel->shown, std::vector<std::string>{"reminder"});
}

TEST_F(ReminderTest, AnIgnoredPlatformOrNoPanelShowsNoTip_TheLineIsStillSaid) {
    reminder->_platformToIgnore = Only(Platform::Quest2);
    Activate();
    Seconds(10.0f);
    EXPECT_TRUE(panel->shown.empty());

    object->SetActive(false);
    // The mask now names a platform other than the current Quest2, so the missing panel is the
    // only reason left for showing no tip.
    reminder->_platformToIgnore = PlatformMask{PlatformMask::IncludeExclude::Include, Platform::PSVR2};
    reminder->_tutorialTip = Engine::Ref<WildWeave::Touch::ITutorialTip>();
    object->SetActive(true);
    Seconds(10.0f);
    EXPECT_TRUE(panel->shown.empty());
    // Together with the 10 seconds above this makes 121 since enabling, just past the two minutes
    // after which the line is offered.
    Seconds(111.0f);
    EXPECT_TRUE(Offered()) << "the line is offered without a panel";
}

TEST_F(ReminderTest, TheLineIsOfferedToTheIdleSkullAfterTwoMinutes_SaidOnceWhenChosen) {
    Activate();
    Seconds(119.8f);
    EXPECT_FALSE(Offered());
    Seconds(0.3f);
    ASSERT_TRUE(Offered());
    // The check inside runs only for the reminder's own entry; the assertion above makes sure
    // there is one.
    for (const auto& entry : idle->EnabledIdleBehaviors())
        if (entry.Item().Get() == reminder) EXPECT_EQ(entry.Weight(), 1000.0f);
    reminder->TriggerIdleBehavior(); // as the manager does when it picks it
    Seconds(0.2f);
    EXPECT_EQ(lines, std::vector<std::string>{"say something"});
    EXPECT_FALSE(Offered()) << "once per enabling";
}

TEST_F(ReminderTest, SpeakingOrDisablingWithdrawsTheLine_AndACommandBeforeTwoMinutesMeansItIsNeverOffered) {
    reminder->_tutorialTip = Engine::Ref<WildWeave::Touch::ITutorialTip>(); // no tip shown, so enabling again starts over
    Activate();
    Seconds(121.0f);
    ASSERT_TRUE(Offered());
    object->SetActive(false);
    EXPECT_FALSE(Offered());
    // Enabling again starts a full new wait, so another 121 seconds are needed before the line is
    // offered.
    object->SetActive(true);
    Seconds(121.0f);
    ASSERT_TRUE(Offered());
    Say(true);
    EXPECT_FALSE(Offered());

    object->SetActive(false);
    MakeSkull();
    idle = object->AddComponent<WildWeave::BonewickIdleBehaviorManager>();
    reminder = object->AddComponent<WildWeave::BonewickVoiceReminder>();
    // The carried-out command has marked the calibration tip in the old record, so the second
    // reminder gets a fresh one.
    reminder->_tutorialTipSaveData = std::make_shared<Save::TutorialTipSaveData>();
    Activate();
    Seconds(10.0f);
    // The command comes at 10 seconds, and the check at 160 lies well past the two minutes, so the
    // offer was cancelled and not just delayed.
    Say(true);
    Seconds(150.0f);
    EXPECT_FALSE(Offered());
}

} // namespace

} // namespace WelcomeTests
