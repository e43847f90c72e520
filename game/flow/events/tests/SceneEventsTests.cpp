/*
 * Checks the scene events, the scene masks and the small components that raise events, without
 * ever changing scene. The first tests work on plain values and on a bare container. The later
 * ones share a fixture that boots an empty scene on a manual clock, steps frames of 0.1 s and
 * records the dungeon events that come through EntityEvents, so delays are counted in frames and
 * not waited for. Subscriptions, the pause and the murals outlive a statement, so the tests undo
 * them by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/platform/UrlOpener.h"
#include "game/concepts/events/ExternalApplicationOpenedEvent.h"
#include "game/concepts/events/OpenApplicationUrlEvent.h"
#include "game/flow/events/LoadDungeonLevelSelector.h"
#include "game/flow/events/LoadHighestDungeonLevelInstaller.h"
#include "game/flow/events/OpenApplicationUrlHandler.h"
#include "game/flow/events/SceneComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace SceneEventsTests {

using namespace Verrin::WildWeave;
using Verrin::Entities::Events::EntityEvents;

namespace {

// A columns x rows mural with pieces in reading order, optionally capped.
MuralSO* MakeMural(int32_t id, int columns, int rows, Verrin::Common::OverrideProperty<int32_t> cap = {}) {
    // The mural is a raw engine object: whoever calls this destroys it with DestroyImmediate once
    // the events and installers that refer to it have been checked.
    auto* mural = new MuralSO("Mural " + std::to_string(id));
    const int count = columns * rows;
    std::vector<Engine::Vector2> offsets(static_cast<std::size_t>(count), Engine::Vector2(0.0f, 0.0f));
    std::vector<MuralSO::PieceToLevel> pieceToLevel;
    std::vector<int32_t> levelToPiece;
    for (int i = 0; i < count; ++i) {
        // Pieces count from 0 and levels from 1, so in a 3 x 2 mural piece 0 stands for level 1
        // and piece 5 for level 6, the highest level without a cap.
        pieceToLevel.push_back({i + 1});
        levelToPiece.push_back(i);
    }
    mural->SetData(id, {columns, rows}, cap, offsets, pieceToLevel, levelToPiece);
    return mural;
}

} // namespace

TEST(SceneComponentTest, HasFlagIsTrueForTheMasksThatHoldTheScene) {
    // The rows catch a flag made by shifting the scene's number. Elevated is 4, and 1 << 4 = 16
    // lies inside Fortress (4 + 16 = 20), so the third row would turn true; its real flag is 32,
    // and 32 & 20 = 0. The last row needs its own rule: ToMask gives None for 42, and an empty
    // flag must count as not held although All has every bit set.
    const struct {
        ThraneScene scene;
        ThraneSceneMask mask;
        bool expected;
    } cases[] = {
        {ThraneScene::ObserverFortress, ThraneSceneMask::Fortress, true},
        {ThraneScene::InfinityFortress, ThraneSceneMask::Fortress, true},
        {ThraneScene::Elevated, ThraneSceneMask::Fortress, false},
        {ThraneScene::Elevated, ThraneSceneMask::TeleportScenes, true},
        {ThraneScene::Hallway, ThraneSceneMask::TeleportScenes, true},
        {ThraneScene::RuzuDivavuz, ThraneSceneMask::TeleportScenes, true},
        {ThraneScene::Ruins, ThraneSceneMask::TeleportScenes, true},
        {ThraneScene::TheCell, ThraneSceneMask::TeleportScenes, true},
        {ThraneScene::Passthrough, ThraneSceneMask::TeleportScenes, true},
        {ThraneScene::Tower, ThraneSceneMask::TeleportScenes, false},
        {ThraneScene::Courtyard, ThraneSceneMask::TeleportScenes, false},
        {ThraneScene::ObserverFortress, ThraneSceneMask::TeleportScenes, false},
        {ThraneScene::InfinityFortress, ThraneSceneMask::TeleportScenes, false},
        {ThraneScene::Tower, ThraneSceneMask::All, true},
        {ThraneScene::Tower, ThraneSceneMask::None, false},
        {ThraneScene::Courtyard, ThraneSceneMask::Tower | ThraneSceneMask::Courtyard, true},
        // 8 is no scene's flag: the infinity fortress is 16, not 3's bit.
        {ThraneScene::InfinityFortress, static_cast<ThraneSceneMask>(8), false},
        {static_cast<ThraneScene>(42), ThraneSceneMask::All, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneComponent{c.scene}.HasFlag(c.mask), c.expected)
            << static_cast<int>(c.scene) << " in " << static_cast<int>(c.mask);
}

TEST(SceneEventsTest, TheEventsCarryTheirEffectAndTheirLevels) {
    EXPECT_EQ(LoadTowerSceneEvent{}.TeleportEffect(), TeleportEffectType::None);
    EXPECT_EQ(LoadCourtyardSceneEvent(TeleportEffectType::Out).TeleportEffect(), TeleportEffectType::Out);
    EXPECT_EQ(LoadFinalLevelEncounterSceneEvent(4).TeleportEffect(), TeleportEffectType::InAndOut);
    EXPECT_EQ(LoadFinalLevelEncounterSceneEvent(4).MuralID, 4);
    LoadRuinsSceneEvent ruins;
    ruins.SetTeleportEffect(TeleportEffectType::In);
    EXPECT_EQ(ruins.TeleportEffect(), TeleportEffectType::In);
    // InAndOut is 5 = 1 + 4, so it holds Out (4); In is 1, and 1 & 4 = 0.
    EXPECT_TRUE(HasFlag(TeleportEffectType::InAndOut, TeleportEffectType::Out));
    EXPECT_FALSE(HasFlag(TeleportEffectType::In, TeleportEffectType::Out));

    // Six levels, capped at 4. The constructor only limits upwards: 5 and 99 become 4, while 0 and
    // -3 pass through unchanged, so a lower bound is the caller's business.
    MuralSO* mural = MakeMural(1, 3, 2, {4, true});
    const struct {
        int32_t level;
        int32_t carried;
    } levels[] = {{2, 2}, {4, 4}, {5, 4}, {99, 4}, {0, 0}, {-3, -3}};
    for (const auto& l : levels) EXPECT_EQ(LoadDungeonSceneEvent(mural, l.level, TeleportEffectType::In).Level, l.carried) << l.level;
    // Without a mural there is no cap to apply, and the level is carried as given.
    EXPECT_EQ(LoadDungeonSceneEvent(nullptr, 9, TeleportEffectType::In).Level, 9);
    Engine::Object::DestroyImmediate(mural);

    // The three factories differ only in the effect they set, so they are called through plain
    // function pointers in one loop.
    const struct {
        LoadRandomDungeonSceneEvent (*make)();
        TeleportEffectType effect;
    } randoms[] = {{&LoadRandomDungeonSceneEvent::RandomLevel, TeleportEffectType::InAndOut},
                   {&LoadRandomDungeonSceneEvent::RandomLevelInEffect, TeleportEffectType::In},
                   {&LoadRandomDungeonSceneEvent::RandomLevelNoEffect, TeleportEffectType::None}};
    for (const auto& r : randoms) {
        const LoadRandomDungeonSceneEvent e = r.make();
        EXPECT_EQ(e.TeleportEffect(), r.effect);
        // The level is drawn at random, so only its range can be checked: from 0 to one below the
        // largest int32_t.
        EXPECT_GE(e.Level, 0);
        EXPECT_LE(e.Level, 2147483646);
    }
}

// The first level not completed, clamped to 1 .. MaxLevel, with the In effect.
TEST(LoadHighestDungeonLevelInstallerTest, BindsTheFirstIncompleteLevelNeverBelowOneNorAboveTheCap) {
    // The bound level is LevelsCompleted + 1, clamped. Two done gives 3; all six done gives 7, cut
    // to 6; three done under a cap of 3 gives 4, cut to 3. With a cap of 0 the two limits
    // contradict each other, and the lower one wins: the result is 1.
    const struct {
        const char* name;
        int columns, rows;
        Verrin::Common::OverrideProperty<int32_t> cap;
        int32_t completed;  // -1: no entry
        int32_t bound;
    } cases[] = {
        {"no entry", 3, 2, {}, -1, 1},
        {"two done", 3, 2, {}, 2, 3},
        {"all done", 3, 2, {}, 6, 6},
        {"capped", 3, 2, {3, true}, 3, 3},
        {"capped at 0", 3, 2, {0, true}, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MuralSO* mural = MakeMural(5, c.columns, c.rows, c.cap);
        auto record = std::make_shared<LevelProgressionSaveData>();
        // GetOrAddMural creates the entry, so it is called only for rows that want one; -1 leaves
        // the record truly without this mural.
        if (c.completed >= 0) record->GetOrAddMural(5).LevelsCompleted = c.completed;
        auto container = Engine::DI::DiContainer::Create();
        // The record is bound before the installer runs, and the event is then resolved under the
        // installer's own identifier, not as a plain LoadDungeonSceneEvent.
        container->Bind<LevelProgressionSaveData>().FromInstance(record);
        LoadHighestDungeonLevelInstaller installer;
        installer.SetMural(mural);
        container->Install(installer);
        const auto bound = container->Resolve<LoadDungeonSceneEvent>(LoadHighestDungeonLevelInstaller::HighestLevelId);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->Level, c.bound);
        EXPECT_EQ(bound->Mural.Get(), mural);
        EXPECT_EQ(bound->TeleportEffect(), TeleportEffectType::In);
        Engine::Object::DestroyImmediate(mural);
    }
    // With no mural set, installing throws at once instead of binding an event that leads nowhere.
    // The record is bound here too, so the mural is all that is lacking.
    LoadHighestDungeonLevelInstaller installer;
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<LevelProgressionSaveData>().AsSingle();
    EXPECT_THROW(container->Install(installer), Engine::NullReferenceException);
}

// Boots an empty scene and keeps what the selector raises: a copy of each dungeon event in arrival
// order, and a count of the random ones.
class LoadDungeonLevelSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Application state is static and shared by the tests in this program, so it is reset
        // before as well as after each one.
        Engine::Application::Reset();
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
        Engine::Application::Boot("Menu");
        EntityEvents::SubscribeTo<LoadDungeonSceneEvent>(dungeon);
        EntityEvents::SubscribeTo<LoadRandomDungeonSceneEvent>(random);
    }
    void TearDown() override {
        // The delegates capture this fixture; left subscribed, they would be called after it is
        // gone. Keeping them as members lets the same delegates be handed to both calls.
        EntityEvents::UnsubscribeFrom<LoadDungeonSceneEvent>(dungeon);
        EntityEvents::UnsubscribeFrom<LoadRandomDungeonSceneEvent>(random);
        Engine::Application::Reset();
    }
    static void Frames(int count) {
        // Ten frames make one second.
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.1f);
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::vector<LoadDungeonSceneEvent> dungeons;
    int randoms = 0;
    // Handlers get the event by reference, so it is copied to be looked at after the dispatch has
    // ended.
    Engine::Delegate<void(LoadDungeonSceneEvent&)> dungeon =
        Engine::Delegate<void(LoadDungeonSceneEvent&)>::FromLambda(this, [this](LoadDungeonSceneEvent& e) { dungeons.push_back(e); });
    Engine::Delegate<void(LoadRandomDungeonSceneEvent&)> random =
        Engine::Delegate<void(LoadRandomDungeonSceneEvent&)>::FromLambda(this, [this](LoadRandomDungeonSceneEvent&) { ++randoms; });
};

TEST_F(LoadDungeonLevelSelectorTest, LoadCalledTwiceLoadsOnceAfterTheDelay) {
    MuralSO* mural = MakeMural(2, 2, 2);
    auto* selector = Engine::SceneObject::Create("Selector")->AddComponent<LoadDungeonLevelSelector>();
    selector->SetMural(mural);
    selector->SetDelay(1.0f);
    EXPECT_EQ(selector->Level(), 1);
    // Random mode is switched on first so that SetLevel has something to undo; otherwise the check
    // below would pass for the wrong reason.
    selector->SetRandomLevelMode();
    selector->SetLevel(3);
    EXPECT_FALSE(selector->RandomLevelMode()) << "a level leaves random mode";
    selector->Load();
    selector->Load();
    // Time runs 0.5 s, then 1.5 s, then 3.0 s. The delay of 1 s ends in the second stretch. The
    // third Load comes after the event has been raised, and 1.5 s more would bring out a second
    // event if that call counted.
    Frames(5);
    EXPECT_TRUE(dungeons.empty()) << "not before the delay";
    Frames(10);
    selector->Load();
    Frames(15);
    ASSERT_EQ(dungeons.size(), 1u);
    EXPECT_EQ(dungeons[0].Level, 3);
    EXPECT_EQ(dungeons[0].Mural.Get(), mural);
    EXPECT_EQ(dungeons[0].TeleportEffect(), TeleportEffectType::InAndOut);
    EXPECT_EQ(randoms, 0);
    Engine::Object::DestroyImmediate(mural);
}

TEST_F(LoadDungeonLevelSelectorTest, RandomModeLoadsTheEndlessDungeonAndAGoneSelectorLoadsNothing) {
    auto* selector = Engine::SceneObject::Create("Selector")->AddComponent<LoadDungeonLevelSelector>();
    // No mural is set: random mode does not need one.
    selector->SetRandomLevelMode();
    selector->Load();
    Frames(1);
    EXPECT_EQ(randoms, 1);
    EXPECT_TRUE(dungeons.empty());

    auto* late = Engine::SceneObject::Create("Late")->AddComponent<LoadDungeonLevelSelector>();
    late->SetDelay(1.0f);
    late->Load();
    // The selector goes while its delay of 1 s is running. Twenty frames are 2 s, well past the
    // moment the load was due.
    Engine::Object::DestroyImmediate(&late->sceneObject());
    Frames(20);
    EXPECT_TRUE(dungeons.empty());
}

// The link is opened at the next timer update, also while the game is paused, after the game has been
// told that another application opens.
TEST_F(LoadDungeonLevelSelectorTest, ALinkOpensAtTheNextUpdateEvenWhilePaused) {
    // The delegate captures this local by reference, so it has to be unsubscribed before the
    // function ends.
    int told = 0;
    const auto opened = Engine::Delegate<void(::WildWeave::ExternalApplicationOpenedEvent&)>::FromLambda(
        &told, [&](::WildWeave::ExternalApplicationOpenedEvent&) { ++told; });
    EntityEvents::SubscribeTo<::WildWeave::ExternalApplicationOpenedEvent>(opened);
    auto* handler = Engine::SceneObject::Create("Links")->AddComponent<OpenApplicationUrlHandler>();
    Verrin::Common::VerrinTime::SetPause(true);
    // The opener's list may already hold entries, so the checks compare with its size at this
    // point.
    const std::size_t before = Engine::UrlOpener::openedUrls().size();
    EntityEvents::Invoke(::WildWeave::OpenApplicationUrlEvent{"https://example.org/wild"});
    // The notice goes out inside Invoke, with no frame stepped; the link itself waits for the next
    // one.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Engine::UrlOpener::openedUrls().size(), before);
    Frames(1);
    ASSERT_EQ(Engine::UrlOpener::openedUrls().size(), before + 1);
    EXPECT_EQ(Engine::UrlOpener::openedUrls().back(), "https://example.org/wild");

    // A disabled handler neither tells the game nor opens the link, so both counts stay where they
    // were.
    handler->SetEnabled(false);
    EntityEvents::Invoke(::WildWeave::OpenApplicationUrlEvent{"https://example.org/again"});
    Frames(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Engine::UrlOpener::openedUrls().size(), before + 1);
    // The pause is static state, not the handler's, and is lifted here so that it does not outlast
    // the test.
    Verrin::Common::VerrinTime::SetPause(false);
    EntityEvents::UnsubscribeFrom<::WildWeave::ExternalApplicationOpenedEvent>(opened);
}

} // namespace SceneEventsTests
