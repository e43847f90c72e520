// Teleport commands on the game's scene flow: an unlocked place is loaded with the teleport transition,
// a locked one only tells the player so, a place is chosen by its exact name on the current platform,
// and a mural's dungeon sends the player to its next level or, once done, to the endless dungeon.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/intents/TeleportSceneWord.h"
#include "game/voice/teleport/DungeonSceneEventGenerator.h"
#include "game/voice/teleport/SerializedSceneEventGenerator.h"
#include "game/voice/teleport/tests/TeleportSceneFixture.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace VoiceSceneTeleportHandlerTests {

namespace {

using namespace TeleportTest;
using WW::Voice::DungeonSceneEventGenerator;
using WW::Voice::SceneEventBox;
using WW::Voice::SerializedSceneEventGenerator;
using WW::Voice::TeleportVoiceEvent;
using WW::Voice::VoiceTeleportScene;
using WW::PlatformMask;
using Include = WW::PlatformMask::IncludeExclude;

// An exclusion list with no platform in it shuts nobody out, so a place with this mask is offered
// on each platform the tests set.
constexpr PlatformMask Everywhere{Include::Exclude, static_cast<Platform>(0)};

// Wraps one event in a generator that hands out that same event on every call, not a fresh copy. A
// change made to it after it is raised therefore remains visible through the generator.
template <class TEvent>
std::shared_ptr<SerializedSceneEventGenerator> Stored(TEvent sceneEvent = TEvent{}) {
    return std::make_shared<SerializedSceneEventGenerator>(SceneEventBox::Of(std::move(sceneEvent)));
}

// Adds the tower's places and a second listener for the teleport command. The order of the places
// matters: the two entries of "The Cell" stand at index 1 and 2, and a test finds them by these
// numbers.
class VoiceSceneTeleportTest : public TeleportSceneFixture {
protected:
    void SetUp() override {
        // Has to run first: the dungeon place below takes the mural made there, which is null
        // until then.
        TeleportSceneFixture::SetUp();
        // Kept in a member as well as in the list, so that a test can look at the stored event
        // again after the handler has raised it.
        ruins = Stored<WW::LoadRuinsSceneEvent>();
        places = {
            VoiceTeleportScene("Ruins", ruins, SceneProgression::Ruins, Everywhere, {"old ruins", "rubble"}),
            // One place, one entry per platform.
            VoiceTeleportScene("The Cell", Stored<WW::LoadTheCellSceneEvent>(), SceneProgression::TheCell,
                               {Include::Include, Platform::Quest2}, {"prison"}),
            VoiceTeleportScene("The Cell", Stored<WW::LoadPassthroughSceneEvent>(), SceneProgression::TheCell,
                               {Include::Include, Platform::SteamScreenMode}, {}),
            VoiceTeleportScene("Hallway", Stored<WW::LoadHallwaySceneEvent>(), SceneProgression::Hallway, Everywhere, {}),
            VoiceTeleportScene("Dungeon", std::make_shared<DungeonSceneEventGenerator>(mural), SceneProgression::Courtyard,
                               Everywhere, {"the mural"}),
            // A place whose scene event is missing.
            VoiceTeleportScene("Nowhere", std::make_shared<SerializedSceneEventGenerator>(), SceneProgression::Tower, Everywhere, {}),
        };
        // Counts the commands that get past the tower's handler: 0 after one it takes, 1 after one
        // it leaves to others.
        EntityEvents::Implement<TeleportVoiceEvent>(
            Engine::Delegate<void(TeleportVoiceEvent&)>::FromLambda(this, [this](TeleportVoiceEvent&) { ++laterTeleport; }), 0);
    }
    void TearDown() override {
        // The counting delegate refers to this fixture, so it has to be removed before the fixture
        // is destroyed.
        EntityEvents::ClearListeners<TeleportVoiceEvent>();
        TeleportSceneFixture::TearDown();
    }

    // Whether the handler took the command.
    static bool TeleportTo(const std::string& location) {
        TeleportVoiceEvent spoken;
        spoken.Location = location;
        // The location is passed on exactly as given, without trimming or change of case, so the
        // tests of near misses reach the handler unchanged.
        return EntityEvents::Invoke(spoken);
    }

    std::shared_ptr<SerializedSceneEventGenerator> ruins;
    int laterTeleport = 0;
};

TEST_F(VoiceSceneTeleportTest, AnUnlockedPlaceIsLoadedWithTheTeleportTransitionAndTheCommandTaken) {
    Boot();
    // Without this starting point the later check would prove nothing: the stored event begins
    // with None, so finding InAndOut on it afterwards shows that the handler set the effect on the
    // stored event itself.
    ASSERT_EQ(ruins->Generate().SceneEvent()->TeleportEffect(), WW::TeleportEffectType::None);
    EXPECT_TRUE(TeleportTo("Ruins"));
    // A taken command stops before the later listener, hence 0 here along with the true result
    // above.
    EXPECT_EQ(laterTeleport, 0);
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, "Ruins");
    EXPECT_EQ(raised[0].effect, WW::TeleportEffectType::InAndOut);
    EXPECT_EQ(ruins->Generate().SceneEvent()->TeleportEffect(), WW::TeleportEffectType::InAndOut)
        << "the stored event was the one raised";
    EXPECT_TRUE(Subtitles().empty());
    // The teleport-out wait, the fade, the load.
    Seconds(4.0f + 1.3f + 0.2f);
    EXPECT_EQ(Active(), "Ruins");
}

TEST_F(VoiceSceneTeleportTest, ALockedPlaceOnlyShowsThatItIsLockedAndLoadsOnceUnlocked) {
    Boot();
    // Hallway is the one listed place whose flag the fixture leaves locked and this test needs.
    EXPECT_FALSE(TeleportTo("Hallway"));
    EXPECT_EQ(laterTeleport, 1) << "the command stays for others";
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(raised.empty());
    ASSERT_EQ(Subtitles().size(), 1u);
    EXPECT_EQ(Subtitles()[0].text, "You haven\u2019t unlocked that area yet");
    EXPECT_EQ(Subtitles()[0].duration, 5.0f);
    // As long as the wait that completes the real teleport below. Still being in the tower after
    // it shows that no load had been started, not just that one was unfinished.
    Seconds(6.0f);
    EXPECT_EQ(Active(), "Tower");

    sceneProgression->Unlock(SceneProgression::Hallway);
    EXPECT_TRUE(TeleportTo("Hallway"));
    Seconds(6.0f);
    EXPECT_EQ(Active(), "Hallway");
    // Still the one line from the refused attempt: a successful teleport adds no subtitle.
    EXPECT_EQ(Subtitles().size(), 1u);
}

// Each location misses for its own reason. One is empty, "Courtyard" is unlocked but not in the
// list, "ruins" differs in case and "Ruins " by a trailing space. "The Cell" is listed, but only
// for Quest2 and SteamScreenMode, while the platform here is PSVR2.
TEST_F(VoiceSceneTeleportTest, APlaceNotListedNotOfferedHereOrUnnamedDoesNothing) {
    platform->platform = Platform::PSVR2;
    Boot();
    for (const char* location : {"", "Courtyard", "ruins", "Ruins ", "The Cell"}) {
        // Set back for each location, so that the 1 below belongs to this command alone.
        laterTeleport = 0;
        EXPECT_FALSE(TeleportTo(location)) << location;
        EXPECT_EQ(laterTeleport, 1) << location;
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Subtitles().empty()) << "only a locked place says so";
}

TEST_F(VoiceSceneTeleportTest, OfTwoEntriesOfOnePlaceTheOneForTheCurrentPlatformIsUsed) {
    struct Case {
        Platform platform;
        const char* raised;
    };
    for (const Case c : {Case{Platform::SteamScreenMode, "Passthrough"}, Case{Platform::Quest2, "TheCell"}}) {
        SCOPED_TRACE(c.raised);
        platform->platform = c.platform;
        raised.clear();
        // Only the first case boots. The second changes the platform of the running game, which
        // shows that the entry is chosen at each command and not once at the start.
        if (!Engine::GameRuntime::isRunning()) Boot();
        // Compares addresses, so it must be that very entry of the handler's list. Both entries
        // have the same name, and comparing names could not tell them apart.
        EXPECT_EQ(Handler().FindTeleportScene("The Cell"), &Handler().TeleportScenes()[c.platform == Platform::Quest2 ? 1 : 2]);
        EXPECT_TRUE(TeleportTo("The Cell"));
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].type, c.raised);
    }
}

// With n levels completed the next one is n + 1: 0 gives level 1, 1 gives 2 and 3 gives 4. At 4
// completed, equal to MaxLevel, no level is left and the endless dungeon is raised instead.
TEST_F(VoiceSceneTeleportTest, TheMuralsDungeonLeadsToItsNextLevelAndOnceCompleteToTheEndlessDungeon) {
    ASSERT_EQ(mural->MaxLevel(), 4);
    Boot();
    struct Case {
        int32_t completed;
        const char* raised;
        int32_t level;
    };
    // The -1 is no expected level. It marks the case where the number cannot be foretold, so only
    // its sign is checked below.
    for (const Case c : {Case{0, "Dungeon", 1}, Case{1, "Dungeon", 2}, Case{3, "Dungeon", 4}, Case{4, "Endless", -1}}) {
        SCOPED_TRACE(c.completed);
        // Written through the returned reference into the record the scene was given, so the next
        // command already sees the new progress without a reload.
        levelProgression->GetOrAddMural(mural->ID()).LevelsCompleted = c.completed;
        raised.clear();
        EXPECT_TRUE(TeleportTo("Dungeon"));
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].type, c.raised);
        EXPECT_EQ(raised[0].effect, WW::TeleportEffectType::InAndOut);
        if (c.level > 0) EXPECT_EQ(raised[0].level, c.level);
        else EXPECT_GE(raised[0].level, 0) << "a seed of the endless dungeon";
    }
    // The first of those events loads the mural's dungeon.
    Seconds(6.0f);
    // The last event raised was the one for "Endless". Ending up in "Dungeon" shows that requests
    // made while a teleport is under way do not displace it.
    EXPECT_EQ(Active(), "Dungeon");
}

TEST_F(VoiceSceneTeleportTest, EveryPlaceIsNamedToTheGrammarByItsSceneNameAndItsSynonyms) {
    std::string scene;
    // Before Boot no handler has registered its places, so even a right synonym is unknown.
    EXPECT_FALSE(WW::Voice::Intents::TeleportSceneWord::TryGetScene("old ruins", scene));
    Boot();
    // Unlike the handler's look-up, this one ignores case: "HALLWAY" and "the cell" both match. It
    // gives back the place's exact name, which is the form a teleport command needs.
    for (const auto& [spoken, expected] : std::vector<std::pair<std::string, std::string>>{
             {"ruins", "Ruins"}, {"old ruins", "Ruins"}, {"rubble", "Ruins"}, {"the cell", "The Cell"}, {"prison", "The Cell"},
             {"the mural", "Dungeon"}, {"HALLWAY", "Hallway"}}) {
        // Emptied so that a look-up that leaves the value alone cannot pass with the result of the
        // word before it; three words in a row expect "Ruins".
        scene.clear();
        EXPECT_TRUE(WW::Voice::Intents::TeleportSceneWord::TryGetScene(spoken, scene)) << spoken;
        EXPECT_EQ(scene, expected) << spoken;
    }
    // The names are the run's: the next one starts without them.
    Engine::EngineState::Teardown();
    // "rubble" was found a moment ago, so the failure now comes from the teardown and not from an
    // unknown word.
    EXPECT_FALSE(WW::Voice::Intents::TeleportSceneWord::TryGetScene("rubble", scene));
}

TEST_F(VoiceSceneTeleportTest, APlaceWithoutASceneEventThatCanBeRaisedIsLoggedAndNotReportedAsDone) {
    Boot();
    // Created after Boot, so messages logged during the start do not count.
    Engine::LogCapture log;
    EXPECT_FALSE(TeleportTo("Nowhere"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'Nowhere' has no scene event"));
    EXPECT_EQ(successes, 0);
    // The failed command was not taken and went on to the later listener.
    EXPECT_EQ(laterTeleport, 1);
    EXPECT_EQ(Active(), "Tower");
}

} // namespace

namespace {

// Each kind of generator and the scene event it gives, without the scene flow.
TEST(SceneEventGeneratorTest, EachKindGivesItsSceneEvent) {
    // Three pieces in one row give three levels, so 2 completed leads to the last level and 3
    // completed means the mural is done.
    WW::MuralSO* mural = MakeMural(3, 3, 1);
    auto record = std::make_shared<WW::LevelProgressionSaveData>();
    auto dungeon = std::make_shared<DungeonSceneEventGenerator>(mural);
    // No container runs in this test, so the record is handed over directly. The loop below
    // changes that same record.
    dungeon->SetProgressionSaveData(record);
    // Stored with In, while the dungeon generator gives InAndOut; a stored generator that set an
    // effect of its own would be noticed.
    auto stored = Stored<WW::LoadCourtyardSceneEvent>(WW::LoadCourtyardSceneEvent(WW::TeleportEffectType::In));
    struct Case {
        const char* name;
        std::shared_ptr<WW::Voice::ISceneEventGenerator> generator;
        int32_t levelsCompleted;
        Engine::TypeId type;
        WW::TeleportEffectType effect;
    };
    const Case cases[] = {
        {"stored", stored, 0, Engine::TypeId::Of<WW::LoadCourtyardSceneEvent>(), WW::TeleportEffectType::In},
        {"dungeon, first level", dungeon, 0, Engine::TypeId::Of<WW::LoadDungeonSceneEvent>(), WW::TeleportEffectType::InAndOut},
        {"dungeon, last level", dungeon, 2, Engine::TypeId::Of<WW::LoadDungeonSceneEvent>(), WW::TeleportEffectType::InAndOut},
        {"dungeon, mural done", dungeon, 3, Engine::TypeId::Of<WW::LoadRandomDungeonSceneEvent>(), WW::TeleportEffectType::InAndOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->GetOrAddMural(3).LevelsCompleted = c.levelsCompleted;
        const SceneEventBox made = c.generator->Generate();
        ASSERT_TRUE(made.HasValue());
        EXPECT_EQ(made.Box().Type(), c.type);
        ASSERT_NE(made.SceneEvent(), nullptr);
        EXPECT_EQ(made.SceneEvent()->TeleportEffect(), c.effect);
        // Only the two level cases get in here: 0 completed gives level 1 and 2 gives level 3. For
        // the stored event and the endless dungeon TryGet yields null and the check is skipped.
        if (const auto* level = made.Box().TryGet<WW::LoadDungeonSceneEvent>()) {
            EXPECT_EQ(level->Level, c.levelsCompleted + 1);
        }
    }
    // The stored kind gives its one event every time.
    EXPECT_EQ(stored->Generate().Box().Data(), stored->Generate().Box().Data());
    // The dungeon kind makes a new event per call. Both results live until the comparison is over,
    // so differing addresses mean two separate events.
    EXPECT_NE(dungeon->Generate().Box().Data(), dungeon->Generate().Box().Data());
    // Without a mural there is no level to go to.
    EXPECT_THROW(DungeonSceneEventGenerator().Generate(), Engine::NullReferenceException);
    // The dungeon generator still holds this pointer, so the mural is destroyed only after its
    // last use.
    Engine::Object::DestroyImmediate(mural);
}

} // namespace

} // namespace VoiceSceneTeleportHandlerTests
