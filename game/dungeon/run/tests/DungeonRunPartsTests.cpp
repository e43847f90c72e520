// The run's small parts on their own: the end-room portal's timing, the per-platform multipliers, the
// user's tally, the ambience players, the knob that wakes when seen, the end room's piece and the level
// command's number reading.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/FloatValues.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/UserEnteredEndRoomPortalEvent.h"
#include "game/dungeon/run/DungeonAmbiance.h"
#include "game/dungeon/run/DungeonLevelCommands.h"
#include "game/dungeon/run/DungeonProgressionManager.h"
#include "game/dungeon/run/DungeonSetGlobalMultipliersByPlatform.h"
#include "game/dungeon/run/EndRoomMuralPiece.h"
#include "game/dungeon/run/EndRoomPortalTrigger.h"
#include "game/dungeon/run/UserDungeonStats.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralPiece.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace DungeonRunPartsTests {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace WildWeave;

namespace {

// Counts portal events in fired and puts back the class-wide state the tests touch, so that no
// test sees what another left behind.
class DungeonRunPartsTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // The timers' frame hook, as the runner's boot makes it.
        Verrin::Common::CoroutineStarter::Initialize();
        ActiveDungeon::Reset();
        // Kept in a member because TearDown needs the same delegate to unsubscribe; the lambda
        // captures this, so it must not outlive the fixture.
        portalEvents = Engine::Delegate<void(UserEnteredEndRoomPortalEvent&)>::FromLambda(this, [this](UserEnteredEndRoomPortalEvent&) { ++fired; });
        EntityEvents::SubscribeTo<UserEnteredEndRoomPortalEvent>(portalEvents);
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<UserEnteredEndRoomPortalEvent>(portalEvents);
        ActiveDungeon::Reset();
        // These multipliers are static and the platform test overwrites them; 1 is put back for
        // whichever test runs next.
        Spawners::DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier = 1.0f;
        Spawners::DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier = 1.0f;
        SceneEntityFixture::TearDown();
    }
    static void Seconds(float seconds) {
        // Adding a half rounds to the nearest whole frame instead of cutting off: 0.9 s gives 45
        // steps of 0.02 s, 0.5 s gives 25 and 1.1 s gives 55.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) Engine::FrameLoop::Step(0.02f);
    }

    Engine::Delegate<void(UserEnteredEndRoomPortalEvent&)> portalEvents;
    int fired = 0;
};

} // namespace

// Calls the trigger methods directly, so no physics step or overlap is needed; only the frame
// steps move time on. The required duration is left at its default of 1 second.
TEST_F(DungeonRunPartsTest, ThePortalFiresOnceAfterAFullSecondOfACountedColliderAndLeavingEarlyResetsIt) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Portal");
    auto* portal = object->AddComponent<EndRoomPortalTrigger>();
    // The mask holds just bit 3, matching the layer given to the user's body below; the crate
    // keeps its default layer and so falls outside.
    portal->SetLayerMask(Engine::LayerMask(1 << 3));
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    portal->SetParticleSystem(particles);
    Engine::SceneObject* user = Engine::SceneObject::Create("User Body");
    user->SetLayer(3);
    auto* body = user->AddComponent<Engine::BoxCollider>();
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    auto* other = crate->AddComponent<Engine::BoxCollider>();

    portal->OnTriggerEnter(*other);
    EXPECT_FALSE(portal->HasEntered()) << "a layer outside the mask does not count";
    portal->OnTriggerEnter(*body);
    Seconds(0.9f);
    portal->OnTriggerExit(*body);
    EXPECT_FALSE(portal->HasEntered());
    // 0.9 s and 0.5 s add up to 1.4 s, so a wait that went on after the exit would have fired by
    // now.
    Seconds(0.5f);
    EXPECT_EQ(fired, 0) << "left after 0.9 s";
    EXPECT_TRUE(particles->emission().enabled);

    portal->OnTriggerEnter(*body);
    // The wait begins again from zero, and 55 frames carry it past the full second with a few to
    // spare.
    Seconds(1.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(portal->EventTriggered());
    EXPECT_FALSE(particles->emission().enabled) << "the portal stops emitting when it fires";
    portal->OnTriggerExit(*body);
    portal->OnTriggerEnter(*body);
    // Longer than the required second, so a portal that could be armed again would raise the count
    // to 2.
    Seconds(1.5f);
    EXPECT_EQ(fired, 1) << "fired is final";
}

// Applies the same list for three platforms in turn without resetting in between, so the rows
// build on each other.
TEST_F(DungeonRunPartsTest, TheFirstPlatformEntryThatIncludesThePlatformSetsBothClassWideMultipliers) {
    using Verrin::WildWeave::Platform;
    using Verrin::WildWeave::PlatformMask;
    using Entry = DungeonSetGlobalMultipliersByPlatform::DungeonGlobalMultipliers;
    const PlatformMask mobile{PlatformMask::IncludeExclude::Include, Platform::Mobile};
    const PlatformMask pc{PlatformMask::IncludeExclude::Include, Platform::PC};
    // The last entry also includes PC; its sevens would show up if the search ran on past the
    // first match.
    const std::vector<Entry> entries{{0.5f, 0.25f, mobile}, {2.0f, 3.0f, pc}, {7.0f, 7.0f, pc}};
    struct Case {
        const char* what;
        Platform platform;
        float density, chance;
    };
    // The order of the rows matters: the PlayStation row expects 2 and 3 because the PC row has
    // just set them.
    const Case cases[] = {
        {"the first match", Platform::Mobile, 0.5f, 0.25f},
        {"later entries are not looked at", Platform::PC, 2.0f, 3.0f},
        {"no match keeps the values", Platform::PlayStation, 2.0f, 3.0f},
    };
    for (const Case& c : cases) {
        DungeonSetGlobalMultipliersByPlatform::Apply(entries, c.platform);
        EXPECT_FLOAT_EQ(Spawners::DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier, c.density) << c.what;
        EXPECT_FLOAT_EQ(Spawners::DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier, c.chance) << c.what;
    }
}

// Sends events by hand for each pairing of target and source that matters, then changes the active
// dungeon twice: once to arm and once to report.
TEST_F(DungeonRunPartsTest, TheTallyCountsTheUsersHitsOnEnemiesAndReportsAtEachLaterDungeonChange) {
    auto* stats = Engine::SceneObject::Create("Stats")->AddComponent<UserDungeonStats>();
    // SetUp has reset the active dungeon, so the component starts unarmed.
    EXPECT_FALSE(stats->HasStarted());
    const Entity user = Entity::CreateEmpty();
    user.Add(Verrin::Entities::Components::UserComponent{});
    const Entity enemy = Entity::CreateEmpty();
    enemy.Add(EnemyComponent{});
    const Entity prop = Entity::CreateEmpty();
    const Entity stranger = Entity::CreateEmpty();

    // The amounts differ so that a wrong total names its cause: 6.5 would mean the prop was
    // counted, 10.5 the stranger's hit.
    EntityEvents::Invoke(EntityDamagedEvent(DamageType::Kinetic, 2.5f), enemy, user);
    EntityEvents::Invoke(EntityDamagedEvent(DamageType::Kinetic, 4.0f), prop, user);
    EntityEvents::Invoke(EntityDamagedEvent(DamageType::Kinetic, 8.0f), enemy, stranger);
    EntityEvents::Invoke(EntityKilledEvent{}, enemy, user);
    EntityEvents::Invoke(EntityKilledEvent{}, prop, user);
    EXPECT_FLOAT_EQ(stats->TotalDamageInflicted(), 2.5f) << "only the user's, only on enemies";
    EXPECT_EQ(stats->EntitiesKilled(), 1);

    // Capturing starts before the arming change, so the check that no report was logged covers it.
    Engine::LogCapture log;
    Engine::SceneObject* holder = Engine::SceneObject::Create("Dungeon");
    auto* dungeon = holder->AddComponent<Engine::Dungeon>();
    ActiveDungeon::SetDungeon(dungeon);
    EXPECT_TRUE(stats->HasStarted()) << "the first change only arms it";
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "=== USER DUNGEON STATS ==="));
    // Clearing the dungeon is a change too, and being the second one it prints the report. The 2.5
    // damage and single kill in it were counted before arming.
    ActiveDungeon::SetDungeon(nullptr);
    for (const char* line : {"=== USER DUNGEON STATS ===", "Inflicted 2.5 damage", "Killed 1 enemies", "============="})
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, line)) << line;
    EXPECT_FLOAT_EQ(stats->TotalDamageInflicted(), 0.0f);
    EXPECT_EQ(stats->EntitiesKilled(), 0);
}

// The level-based player is checked with a match, a level without an entry and no event at all;
// the random player needs no event.
TEST_F(DungeonRunPartsTest, TheAmbiencePlaysTheLastMatchingLevelsClipOrARandomOne) {
    auto* low = Engine::AudioClip::Create("Low", 100, 1, 44100);
    auto* deep = Engine::AudioClip::Create("Deep", 100, 1, 44100);
    auto* last = Engine::AudioClip::Create("Last", 100, 1, 44100);
    const auto make = [&](std::optional<int32_t> level) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Ambience");
        // Kept inactive while the source, the levels and the injected event are set, so that
        // activation finds all of them in place.
        object->SetActive(false);
        auto* source = object->AddComponent<Engine::AudioSource>();
        auto* manager = object->AddComponent<FortressAmbianceManager>();
        manager->SetAudioSource(source);
        // Level 3 is listed twice on purpose: "Last" has to win over "Deep".
        manager->SetAmbianceLevels({{1, low}, {3, deep}, {3, last}});
        auto container = Engine::DI::DiContainer::Create();
        // With no level nothing is bound, so the injection has to cope with a missing event.
        if (level)
            container->Bind<Verrin::WildWeave::LoadDungeonSceneEvent>().FromInstance(
                Verrin::WildWeave::LoadDungeonSceneEvent(nullptr, *level, Verrin::WildWeave::TeleportEffectType::None));
        container->Inject(*manager);
        object->SetActive(true);
        return source;
    };
    Engine::AudioSource* third = make(3);
    EXPECT_EQ(third->clip(), last);
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(make(2)->clip(), nullptr) << "no entry for level 2";
    EXPECT_EQ(make(std::nullopt)->clip(), nullptr) << "no dungeon event: the endless scene";

    Engine::SceneObject* object = Engine::SceneObject::Create("Random Ambience");
    object->SetActive(false);
    auto* source = object->AddComponent<Engine::AudioSource>();
    auto* random = object->AddComponent<RandomFortressAmbianceManager>();
    random->SetAudioSource(source);
    random->SetAmbianceClips({low, deep});
    object->SetActive(true);
    // The pick is random, so either clip passes; what matters is that one of the two was set and
    // is playing.
    EXPECT_TRUE(source->clip() == low || source->clip() == deep);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(DungeonRunPartsTest, TheKnobIsTurnedToItsStartVolumeTheFirstTimeItIsSeenOnly) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Radio");
    auto* knob = object->AddComponent<VolumeKnob>();
    auto* wake = object->AddComponent<AutoActivateVolumeKnowWhenVisible>();
    wake->SetVolumeKnob(knob);
    wake->SetStartVolume(0.75f);
    wake->OnBecameVisible();
    EXPECT_NEAR(knob->Value(), 0.75f, 1e-5f);
    // A value away from the start volume makes a second wake-up visible: it would move the knob
    // back to 0.75.
    knob->SetValue(0.1f);
    wake->OnBecameVisible();
    EXPECT_NEAR(knob->Value(), 0.1f, 1e-5f) << "later visibility changes do nothing";
}

// Level 1 is an ordinary piece, level 9 lies beyond the mural's two entries and still yields one,
// and level 0 yields none.
TEST_F(DungeonRunPartsTest, TheEndRoomMakesThePieceOfTheLevelCappedAtTheMuralsLastAndNoneBelowOne) {
    Engine::ObjectTemplate* pieceTemplate = Engine::ObjectTemplate::Create("Piece");
    pieceTemplate->root().AddComponent<Verrin::WildWeave::MuralPiece>();
    Verrin::WildWeave::MuralSO mural;
    mural.SetData(4, {2, 1}, {}, {Engine::Vector2(0, 0), Engine::Vector2(0.5f, 0)}, {{1}, {2}}, {0, 1});
    mural.SetPiecePrefab(Verrin::Common::Prefab(pieceTemplate));
    struct Case {
        int32_t level;
        bool made;
    };
    for (const Case c : {Case{1, true}, Case{9, true}, Case{0, false}}) {
        // A new container and holder per case keep the event of one level from reaching the next.
        auto container = Engine::DI::DiContainer::Create();
        // Made without the mural the event keeps the level as given, past the mural's last.
        Verrin::WildWeave::LoadDungeonSceneEvent sceneEvent(nullptr, c.level, Verrin::WildWeave::TeleportEffectType::None);
        sceneEvent.Mural = &mural;
        container->Bind<Verrin::WildWeave::LoadDungeonSceneEvent>().FromInstance(sceneEvent);
        Engine::SceneObject* holder = Engine::SceneObject::Create("Piece Holder");
        holder->SetActive(false);
        // A position away from the origin lets the check on x show that the piece appears at its
        // holder.
        holder->transform().SetPosition({3, 1, 0});
        auto* room = holder->AddComponent<EndRoomMuralPiece>();
        container->Inject(*room);
        holder->SetActive(true);
        EXPECT_EQ(room->Piece() != nullptr, c.made) << "level " << c.level;
        // Level 0 stops here, since the checks below go through the piece.
        if (room->Piece() == nullptr) continue;
        EXPECT_EQ(&room->Piece()->transform().parent()->sceneObject(), holder);
        EXPECT_FLOAT_EQ(room->Piece()->transform().position().x, 3.0f);
        EXPECT_FLOAT_EQ(room->Piece()->transform().localScale().y, 0.5f);
    }
}

// Covers the failure path: GenerateLevel has to return false, log an error that names the mural
// and leave the generator without a flow.
TEST_F(DungeonRunPartsTest, AMuralWithoutALevelSetAtItsIdGeneratesNothingAndSaysSo) {
    Verrin::WildWeave::MuralSO mural;
    mural.SetData(4, {2, 1}, {}, {Engine::Vector2(0, 0), Engine::Vector2(0.5f, 0)}, {{1}, {2}}, {0, 1});
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::WildWeave::LevelProgressionSaveData>().FromInstance(std::make_shared<Verrin::WildWeave::LevelProgressionSaveData>());
    container->Bind<Verrin::WildWeave::LoadDungeonSceneEvent>().FromInstance(
        Verrin::WildWeave::LoadDungeonSceneEvent(&mural, 1, Verrin::WildWeave::TeleportEffectType::None));
    Engine::SceneObject* holder = Engine::SceneObject::Create("Dungeon");
    holder->SetActive(false);
    auto* runtime = holder->AddComponent<Engine::RuntimeDungeon>();
    // Generating on start is switched off on both the dungeon and the manager, so the explicit
    // call below is the one attempt under test.
    runtime->SetGenerateOnStart(false);
    auto* manager = holder->AddComponent<DungeonProgressionManager>();
    manager->SetGenerateOnStart(false);
    manager->SetDungeon(runtime);
    // The list has one entry holding an empty handle, so neither the mural's own id nor the first
    // slot leads to a configuration.
    manager->SetMuralLevelConfigurations({Engine::Handle<DungeonLevelsConfiguration>()});
    container->Inject(*manager);
    holder->SetActive(true);
    // Opened after activation, so the error that is found comes from the call below and not from
    // the set-up.
    Engine::LogCapture log;
    EXPECT_FALSE(manager->GenerateLevel()) << "index 4 is past the list, index 0 is empty";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no level configuration for mural 4"));
    // The flow is still null, which shows that the failure came before anything was handed to the
    // generator.
    EXPECT_EQ(runtime->generator().dungeonFlow().Get(), nullptr);
    Spawners::SpawnableDungeonEntity table("Urns");
    // A static function, called here with a newly made table and 0; the result of 1 is neutral for
    // a multiplier.
    EXPECT_FLOAT_EQ(DungeonProgressionManager::EntityChanceModifier(table, 0.0f), 1.0f);
}

// Needs neither scene nor fixture, as the parser is a static function of its text.
TEST(DungeonLevelCommandsTest, ALevelWordIsADecimalWholeNumberAndNothingElse) {
    EXPECT_EQ(DungeonLevelCommands::ParseInt("7"), 7);
    EXPECT_EQ(DungeonLevelCommands::ParseInt("-2"), -2);
    EXPECT_EQ(DungeonLevelCommands::ParseInt("+3"), 3);
    // Each word fails for its own reason: no digits, letters, a trailing letter, a hexadecimal
    // prefix, one more than the int32 maximum of 2147483647, a fraction, and a leading space,
    // which many standard parsers would skip.
    for (const char* word : {"", "x", "7x", "0x10", "2147483648", "3.5", " 4"})
        EXPECT_THROW(DungeonLevelCommands::ParseInt(word), Engine::ArgumentException) << "'" << word << "'";
}

} // namespace DungeonRunPartsTests
