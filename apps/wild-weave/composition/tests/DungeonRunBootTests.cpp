// The dungeon's two scenes as the runner plays them: a mural level loaded from the tower is laid out from
// its level configuration with its spawners seeded, its piece waits in the end room, the piece picked up
// records the level and opens the portal, and standing in the portal loads the next level; the last
// level's portal leads to the courtyard. An endless seed gives the same run each time it is loaded. The
// developer console loads and restarts levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/dungeon/UserEnteredEndRoomPortalEvent.h"
#include "game/dungeon/run/DungeonProgressionManager.h"
#include "game/dungeon/run/EndRoomMuralPiece.h"
#include "game/dungeon/run/EndRoomPortalTrigger.h"
#include "game/dungeon/run/RandomDungeonManager.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/DungeonLevelStartedEvent.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralPiece.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace DungeonRunBootTests {

namespace {

using Verrin::Common::AssetRegistry;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::LoadDungeonSceneEvent;
using Verrin::WildWeave::LoadRandomDungeonSceneEvent;
using Verrin::WildWeave::MuralSO;
using Verrin::WildWeave::TeleportEffectType;
using WildWeave::ActiveDungeon;

// Boots the whole game, raises its scene and portal events, lets game time run, then checks what
// the loaded dungeon holds. The helpers take nothing from the fixture but read global state: the
// active scene, the published dungeon, the render settings and the shader globals. So they give
// useful answers after a dungeon scene has finished loading, and what they return belongs to that
// scene and is fetched again after the next load. Travel raises a load event and waits it out,
// while portal and restart events are raised directly and need their own wait.
class DungeonRunBootTest : public GameTest::GameBoot {
protected:
    void TearDown() override {
        // The delegate captures this fixture, so it has to leave the event before the fixture goes
        // away, and it does so before the base class takes the game down. This runs for tests that
        // never called ListenForStarts too; the delegate is then still default-constructed.
        EntityEvents::UnsubscribeFrom<Verrin::WildWeave::DungeonLevelStartedEvent>(started);
        GameBoot::TearDown();
    }

    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    static MuralSO* Mural() { return AssetRegistry::Find<MuralSO>("Mural"); }
    static Engine::SceneObject& Dungeon() {
        Engine::SceneObject* dungeon = Engine::SceneObject::Find("Dungeon");
        EXPECT_NE(dungeon, nullptr);
        return *dungeon;
    }
    // Searches the object named "Dungeon" itself, not its children. The mural and the endless
    // scene both have such an object, so the same helper finds either scene's manager.
    template <class T>
    static T* OnDungeon() {
        return Dungeon().GetComponent<T>();
    }
    // The root is what tests move to walk the player; it is resolved anew at each call, so it
    // follows a scene change.
    static Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    // The main path runs from the start room to the end room, so its last tile is the end room. A
    // dungeon must be loaded and its main path not empty.
    static const Engine::Tile& EndRoom() { return *ActiveDungeon::Dungeon()->mainPathTiles().back().Get(); }
    // Turns the layout into text that can be compared after the tiles themselves are gone.
    // Positions are rounded to whole units, so a tile at x 11.6, z -4.2 reads "name 12,-4". The
    // order of the tiles counts in a comparison; height and rotation do not.
    static std::vector<std::string> Tiles() {
        std::vector<std::string> tiles;
        for (const Engine::Handle<Engine::Tile>& tile : ActiveDungeon::Dungeon()->allTiles()) {
            const Engine::Vector3 p = tile->transform().position();
            tiles.push_back(tile->sceneObject().name() + " " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.z)));
        }
        return tiles;
    }
    // The tint lives in a global shader property and not on an object of the scene, so it is read
    // back by the property's name.
    static Engine::Color BakedTint() {
        Engine::Color tint;
        Engine::Shader::globals().TryGetColor(Engine::Shader::PropertyToID("_BakedLightMultiplier"), tint);
        return tint;
    }

    // Call this before the first Travel, or that level's start is missed. The delegate is kept in
    // a member because TearDown needs the same one to unsubscribe.
    void ListenForStarts() {
        started = Engine::Delegate<void(Verrin::WildWeave::DungeonLevelStartedEvent&)>::FromLambda(
            this, [this](Verrin::WildWeave::DungeonLevelStartedEvent& e) { startedLevels.push_back(e.Level); });
        EntityEvents::SubscribeTo<Verrin::WildWeave::DungeonLevelStartedEvent>(started);
    }

    // Raised from the scene in play; the transition's teleport-out wait (4 s, with the out effect) and
    // the fade (1.3 s) come first.
    static constexpr float TeleportOutAndFade = 5.5f;
    // Takes either kind of load event, since both offer TeleportEffect(). With the out effect the
    // wait is 5.5 s against 4 + 1.3 = 5.3 s of transition; without it, 1.5 s against the 1.3 s
    // fade. Both leave 0.2 s for the new scene to load and generate.
    static void Travel(const auto& sceneEvent) {
        EntityEvents::Invoke(sceneEvent);
        For(HasFlag(sceneEvent.TeleportEffect(), TeleportEffectType::Out) ? TeleportOutAndFade : 1.5f);
    }

    Engine::Delegate<void(Verrin::WildWeave::DungeonLevelStartedEvent&)> started;
    std::vector<int32_t> startedLevels;
};

} // namespace

// One long journey: level 3, through its portal to 4, then straight to 5 and back to 3. The later
// steps compare with what the earlier ones stored, so their order matters.
TEST_F(DungeonRunBootTest, AMuralLevelIsLaidOutFromItsConfigurationAndItsPortalLeadsToTheNextLevel) {
    Boot(false);
    ListenForStarts();
    ASSERT_NE(Mural(), nullptr);
    const auto* levels = AssetRegistry::Find<WildWeave::DungeonLevelsConfiguration>("Crypt Levels");
    ASSERT_NE(levels, nullptr);
    // Taken before the dungeon loads and read after the pickup there, so the progress must be
    // recorded in this same instance across the scene change.
    const auto progression = Scene().Resolve<Verrin::WildWeave::LevelProgressionSaveData>();

    Travel(LoadDungeonSceneEvent(Mural(), 3, TeleportEffectType::InAndOut));
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    auto* manager = OnDungeon<WildWeave::DungeonProgressionManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLevel(), 3);
    EXPECT_EQ(startedLevels, std::vector<int32_t>{3});
    ASSERT_TRUE(ActiveDungeon::IsLoaded()) << "generated and published";
    auto* runtime = OnDungeon<Engine::RuntimeDungeon>();
    EXPECT_EQ(runtime->generator().chosenSeed(), 3) << "level 3 has no override: laid out from seed 3";
    auto* enemies = OnDungeon<WildWeave::Spawners::DungeonEntityAreaSpawner>();
    EXPECT_EQ(enemies->Seed, 3);
    EXPECT_FALSE(enemies->OverridePathDistribution.has_value());
    // Depth is the level divided by the mural's six levels, so level 3 samples the configured
    // range at 3 / 6 = 0.5.
    EXPECT_FLOAT_EQ(enemies->DensityMultiplier, levels->GlobalConfiguration().EnemyDensityMultiplier.GetValueAtDepth(0.5f));
    EXPECT_EQ(OnDungeon<WildWeave::Spawners::DungeonEntityPointSpawner>()->Seed, 3);
    EXPECT_FALSE(Engine::RenderSettings::fog()) << "no fog before level 4";
    // Kept as plain strings because levels 4 and 5 are loaded before the comparison at the end.
    const std::vector<std::string> levelThree = Tiles();
    EXPECT_EQ(ActiveDungeon::Dungeon()->mainPathTiles().front()->sceneObject().name(), "Start Room(Clone)");

    // The end room holds the level's piece; the portal opens once it is picked up and has dissolved.
    auto* holder = EndRoom().sceneObject().GetComponentInChildren<WildWeave::EndRoomMuralPiece>(true);
    ASSERT_NE(holder, nullptr);
    Verrin::WildWeave::MuralPiece* piece = holder->Piece();
    ASSERT_NE(piece, nullptr) << "level 3's piece";
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, 0.5f);
    // The portal's object is still inactive here, so the search has to include inactive children
    // (the true argument) to find it.
    auto* portal = EndRoom().sceneObject().GetComponentInChildren<WildWeave::EndRoomPortalTrigger>(true);
    ASSERT_NE(portal, nullptr);
    EXPECT_FALSE(portal->sceneObject().activeInHierarchy());
    auto* hand = Engine::SceneManager::FindObjectsOfType<Verrin::Interaction::Handlers::UserGrabHandler>().front();
    // Grabbing through the hand's own handler sends the pickup down the same path as play. No time
    // passes before the next check, so the level must be recorded during the grab itself.
    hand->ForceStartGrab(*piece->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    EXPECT_EQ(progression->GetLastIncompleteLevel(Mural()->ID()), 4) << "the manager records the completed level";
    hand->ForceStopGrab();
    // The portal waits for the piece to dissolve, not just for the pickup, hence the wait before
    // it is expected to be active.
    For(3.5f);
    ASSERT_TRUE(portal->sceneObject().activeInHierarchy());

    // Standing in the portal: 0.9 s is not enough; a full second is, once.
    const Engine::Vector3 inPortal = portal->transform().position();
    RigRoot().SetPosition(inPortal);
    For(0.9f);
    EXPECT_TRUE(portal->HasEntered()) << "the player's body stands in the portal's trigger";
    EXPECT_FALSE(portal->EventTriggered());
    // Brings the time in the portal to 1.2 s, so the one-second mark falls inside this step and
    // not in the one before.
    For(0.3f);
    EXPECT_TRUE(portal->EventTriggered());
    // The portal raised its own event, so there is nothing to invoke here, just the transition to
    // wait out.
    For(TeleportOutAndFade);
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    // The load replaced the Dungeon object even though the scene has the same name, so the manager
    // is looked up again.
    manager = OnDungeon<WildWeave::DungeonProgressionManager>();
    EXPECT_EQ(manager->CurrentLevel(), 4) << "the next level, with the in-and-out teleport";
    EXPECT_EQ(Scene().Resolve<LoadDungeonSceneEvent>()->TeleportEffect(), TeleportEffectType::InAndOut);
    // Two entries for two loads: a level announces its start once, and the portal's load announces
    // it just as a direct one does.
    EXPECT_EQ(startedLevels, (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(Engine::RenderSettings::fog()) << "level 4's addition brings fog";
    EXPECT_NEAR(Engine::RenderSettings::fogStartDistance(), 4.0f, 1e-5f);
    EXPECT_NEAR(Engine::RenderSettings::fogEndDistance(), 30.0f, 1e-5f);

    // Level 5: the fog of level 4 stays, the lighting of level 5 comes.
    Travel(LoadDungeonSceneEvent(Mural(), 5, TeleportEffectType::None));
    // A scene load starts from default render settings, so a fog end of 30 cannot be left over
    // from level 4. It has to be applied again while level 5 is set up.
    EXPECT_NEAR(Engine::RenderSettings::fogEndDistance(), 30.0f, 1e-5f);
    auto* probe = Engine::SceneObject::Find("Reflection Probe")->GetComponent<Engine::ReflectionProbe>();
    ASSERT_NE(probe->customBakedTexture(), nullptr);
    EXPECT_EQ(probe->customBakedTexture()->name(), "Crypt Reflection Cold");
    EXPECT_FLOAT_EQ(probe->intensity(), 0.8f);
    EXPECT_NEAR(BakedTint().r, 0.85f, 1e-5f);

    // The same level again: the same layout.
    Travel(LoadDungeonSceneEvent(Mural(), 3, TeleportEffectType::None));
    // Names, order and rounded positions must match although two other levels were generated in
    // between, so no state of theirs may leak into the layout.
    EXPECT_EQ(Tiles(), levelThree);
    EXPECT_FALSE(Engine::RenderSettings::fog()) << "a scene starts from the default render settings";
}

// The level settings of a mural's own configuration: additions from their level on, the highest one
// winning, a level's own entry above them, and ranges rounded halves to even.
TEST_F(DungeonRunBootTest, ALevelTakesItsSettingsFromItsEntryOrTheHighestAdditionAtOrBelowIt) {
    Boot(false);
    using WildWeave::DungeonAdditiveTile;
    using WildWeave::DungeonFogSetting;
    using WildWeave::DungeonLevelConfigurationKeyValue;
    using WildWeave::DungeonProgressionManager;
    const auto* crypt = AssetRegistry::Find<WildWeave::DungeonLevelsConfiguration>("Crypt Levels");
    auto* urn = AssetRegistry::Find<WildWeave::Spawners::SpawnableDungeonEntityProvider>("Crypt Urn");
    auto* bones = AssetRegistry::Find<WildWeave::Spawners::SpawnableDungeonEntityProvider>("Crypt Bones");
    ASSERT_NE(crypt, nullptr);
    ASSERT_NE(urn, nullptr);
    ASSERT_NE(bones, nullptr);

    // Lives on the stack while the managers below refer to it by handle. This holds because the
    // loop destroys its holder before the function ends.
    WildWeave::DungeonLevelsConfiguration levels("Test Levels");
    levels._dungeonFlowCreator = crypt->DungeonFlowGenerator();
    // Sharing the crypt's global values lets the levels without an entry of their own be compared
    // with what the crypt configuration itself gives.
    levels._globalConfiguration = crypt->GlobalConfiguration();
    // The range holds the start and end distance of the fog, so the argument is the value that
    // comes back as fogEndDistance.
    const auto fog = [](float end) {
        DungeonFogSetting setting;
        setting._FogColor = Engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
        setting._FogDensity = Verrin::Common::Range(1.0f, end);
        return WildWeave::Override<DungeonFogSetting>(setting, true);
    };
    // Sets just the overall factor, so the expected chance is the plain number given here. The
    // level 4 entry below adds a curve over the path as well.
    const auto chance = [](WildWeave::Spawners::SpawnableDungeonEntityProvider* provider, float overall) {
        WildWeave::EntityOverrideChance c;
        c.SpawnableEntity = provider;
        c.OverrideChance.OverallChanceMultiplier = WildWeave::Override<float>(overall, true);
        return c;
    };
    DungeonAdditiveTile second;
    second.Level = 2;
    second.FogSetting = fog(20.0f);
    second.EntityOverrideChances = {chance(urn, 2.0f)};
    DungeonAdditiveTile fifth;
    fifth.Level = 5;
    fifth.FogSetting = fog(50.0f);
    fifth.EntityOverrideChances = {chance(urn, 3.0f)};
    DungeonAdditiveTile alsoFifth;  // the same level later in the list: the earlier one wins
    alsoFifth.Level = 5;
    // The values 99 and 9 appear in none of the expected cases, so picking this entry instead of
    // the earlier one shows at once.
    alsoFifth.FogSetting = fog(99.0f);
    alsoFifth.EntityOverrideChances = {chance(urn, 9.0f)};
    levels._additiveTileSettings = {second, fifth, alsoFifth};
    // This entry says nothing about fog, so level 4 still gets its fog end of 20 from the level 2
    // addition. Settings are resolved one by one, not as a whole entry.
    DungeonLevelConfigurationKeyValue fourth;
    fourth.Level = 4;
    // Both ends lie on a half. Rounding to even gives 0 and 2, where rounding halves up would give
    // 1 and 3.
    fourth.Configuration.BranchCount = WildWeave::Override<Verrin::Common::Range>(Verrin::Common::Range(0.5f, 2.5f), true);
    WildWeave::EntityOverrideChance curved;
    curved.SpawnableEntity = urn;
    // The curve runs from 0 to 4 and is 2 at half depth; times the overall 0.5 this gives 1. The
    // level 2 addition's factor of 2 is replaced, not multiplied in, which would give 2.
    curved.OverrideChance.PathChanceMultiplier =
        WildWeave::Override<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f), true);
    curved.OverrideChance.OverallChanceMultiplier = WildWeave::Override<float>(0.5f, true);
    fourth.Configuration.EntityOverrideChances = {curved};
    levels._levelConfigurationOverrides = {fourth};

    struct Case {
        int32_t level;
        float fogEnd;  // 0: the scene's fog left off
        float urnAtHalfDepth;
        Engine::IntRange branchCount;
    };
    // The same depth rule as the manager's: level 3 is sampled at 3 / 6 = 0.5 and level 6 at the
    // end of the range, 1.
    const auto global = [&](int32_t level) { return crypt->GlobalConfiguration().BranchCount.GetValueAtDepth(level / 6.0f); };
    const Case cases[] = {
        {1, 0.0f, 1.0f, global(1)},
        {2, 20.0f, 2.0f, global(2)},
        {3, 20.0f, 2.0f, global(3)},
        {4, 20.0f, 1.0f, Engine::IntRange{0, 2}},  // its own entry: curve 2 at half depth x 0.5; 0.5..2.5 to 0..2
        {5, 50.0f, 3.0f, global(5)},
        {6, 50.0f, 3.0f, global(6)},
    };
    for (const Case& c : cases) {
        // No scene is loaded between the cases, so nothing else would clear the fog of the case
        // before.
        Engine::RenderSettings::Reset();
        // The sub-container gives this case its own load event, which tells the manager its level,
        // and leaves the scene's bindings as they are.
        auto container = Scene().CreateSubContainer();
        container->Bind<LoadDungeonSceneEvent>().FromInstance(LoadDungeonSceneEvent(Mural(), c.level, TeleportEffectType::None));
        Engine::SceneObject* holder = Engine::SceneObject::Create("Test Run");
        // Kept inactive until the manager has its dungeon, configurations and injected event, so
        // that no component wakes half set up.
        holder->SetActive(false);
        auto* runtime = holder->AddComponent<Engine::RuntimeDungeon>();
        // Generation on start is switched off here and on the manager, leaving the explicit
        // GenerateLevel call to do it once, with a result that can be checked.
        runtime->SetGenerateOnStart(false);
        auto* manager = holder->AddComponent<DungeonProgressionManager>();
        manager->SetGenerateOnStart(false);
        manager->SetDungeon(runtime);
        // Both slots hold the same test configuration, so either index leads to it.
        std::vector<Engine::Handle<WildWeave::DungeonLevelsConfiguration>> byMural(2, Engine::Handle<WildWeave::DungeonLevelsConfiguration>(&levels));
        manager->SetMuralLevelConfigurations(byMural);
        container->Inject(*manager);
        holder->SetActive(true);
        ASSERT_TRUE(manager->GenerateLevel()) << "level " << c.level;
        EXPECT_EQ(Engine::RenderSettings::fog(), c.fogEnd > 0.0f) << "level " << c.level;
        if (c.fogEnd > 0.0f) EXPECT_FLOAT_EQ(Engine::RenderSettings::fogEndDistance(), c.fogEnd) << "level " << c.level;
        // A static query that finds the live manager by itself. That is why it can be asked again
        // below, after the manager is gone.
        EXPECT_FLOAT_EQ(DungeonProgressionManager::EntityChanceModifier(*urn, 0.5f), c.urnAtHalfDepth) << "level " << c.level;
        EXPECT_FLOAT_EQ(DungeonProgressionManager::EntityChanceModifier(*bones, 0.5f), 1.0f) << "named by no entry";
        EXPECT_EQ(manager->CurrentFlow()->branchCount(), c.branchCount) << "level " << c.level;
        // Level 4's factor works out as 1, the same as for an untouched table, so this check is
        // what shows that its multiplier was really installed. At level 1 no entry names the urn
        // and none is expected.
        EXPECT_EQ(static_cast<bool>(urn->ChanceMultiplier()), c.level >= 2) << "installed on the named tables";
        // Destroyed at once and not at the end of a frame, because the next two checks need the
        // manager gone, and so does the next case.
        Engine::Object::DestroyImmediate(holder);
        EXPECT_FLOAT_EQ(DungeonProgressionManager::EntityChanceModifier(*urn, 0.5f), 1.0f) << "no live manager";
        EXPECT_FALSE(static_cast<bool>(urn->ChanceMultiplier())) << "the additions' multipliers go with it";
    }
    // The urn table is a registry asset and not a copy, so the test leaves it without a
    // multiplier.
    urn->ClearChanceMultiplier();
}

// In the mural scene itself: the player's camera culls the rooms it cannot see, and the despawner
// removes what lies two tiles from the camera's tile and keeps what lies one tile away.
TEST_F(DungeonRunBootTest, TheDungeonSceneCullsFarRoomsAndItsDespawnerClearsWhatIsFarFromTheCamera) {
    Boot(false);
    Travel(LoadDungeonSceneEvent(Mural(), 3, TeleportEffectType::None));
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    Frames(3);
    const auto& main = ActiveDungeon::Dungeon()->mainPathTiles();
    // Rooms 1, 2 and 3 of the main path are indexed below, so at least four are needed.
    ASSERT_GE(main.size(), 4u);
    ASSERT_FALSE(WildWeave::DungeonCullingCamera::TilesContainingCamera().empty()) << "the player's camera is a culling camera";
    EXPECT_EQ(WildWeave::DungeonCullingCamera::TilesContainingCamera().front().tile.Get(), main.front().Get());
    std::vector<Engine::MeshRenderer*> far;
    main[3]->sceneObject().GetComponentsInChildren(far);
    // Without this, a room with no renderers would pass the loop below without checking anything.
    ASSERT_FALSE(far.empty());
    // Culling turns drawing off on the renderers and leaves the objects in place.
    for (const Engine::MeshRenderer* r : far) EXPECT_TRUE(r->forceRenderingOff()) << r->sceneObject().name();
    std::vector<Engine::MeshRenderer*> near;
    main.front()->sceneObject().GetComponentsInChildren(near);
    for (const Engine::MeshRenderer* r : near) EXPECT_FALSE(r->forceRenderingOff()) << r->sceneObject().name();

    // The next room's baked volume answers a creature's wall and floor distances there.
    const auto volumes = Scene().Resolve<WildWeave::SceneVolumeSystem>();
    // A point in the room's own space, one unit above its origin, so it stays right however the
    // room was placed and turned. The floor distance expected below is that same 1.
    const Engine::Vector3 inNextRoom = main[1]->transform().TransformPoint(Engine::Vector3(0.5f, 1.0f, 0.5f));
    const float wall = volumes->GetWallDistance(inNextRoom);
    EXPECT_GT(wall, 0.5f) << main[1]->sceneObject().name();
    EXPECT_LT(wall, 6.0f);
    float floor = 0.0f;
    ASSERT_TRUE(volumes->TryGetFloorDistance(inNextRoom, floor));
    EXPECT_NEAR(floor, 1.0f, 0.05f);

    auto* despawner = AssetRegistry::Find<Verrin::WildWeave::TESSERA::DungeonObjectDespawner>("Dungeon Object Despawner");
    ASSERT_NE(despawner, nullptr);
    // Returns a handle and not a pointer, because a handle reads as null once its object is
    // destroyed, which is how the checks below tell what was removed.
    const auto debris = [](const Engine::Tile& tile, const char* name) {
        Engine::SceneObject* piece = Engine::SceneObject::Create(name);
        piece->transform().SetPosition(tile.worldBounds().center());
        return Engine::Handle<Engine::SceneObject>(piece);
    };
    const auto nextDoor = debris(*main[1].Get(), "Shard Next Door");
    const auto twoAway = debris(*main[2].Get(), "Shard Two Rooms On");
    // Both pieces are marked alike, so the distance from the camera's tile is all that decides
    // between them.
    despawner->MarkForDespawn(nextDoor.Get());
    despawner->MarkForDespawn(twoAway.Get());
    // Leaves 0.7 s beyond the shrink for the despawner to choose and destroy the piece.
    For(2.2f);  // the shrink takes 1.5 s
    EXPECT_EQ(twoAway.Get(), nullptr) << "two tiles from the camera's tile";
    EXPECT_NE(nextDoor.Get(), nullptr) << "one tile away it stays";
}

// Raises the restart and portal events directly, without walking the player into the portal, so
// what is tested is the manager's answer to them.
TEST_F(DungeonRunBootTest, TheLastLevelsPortalLeadsToTheCourtyardAndARestartReloadsTheLevelWithoutTeleport) {
    Boot(false);
    Travel(LoadDungeonSceneEvent(Mural(), 99, TeleportEffectType::InAndOut));
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    EXPECT_EQ(OnDungeon<WildWeave::DungeonProgressionManager>()->CurrentLevel(), 6) << "capped at the mural's last level";

    EntityEvents::Invoke(WildWeave::RestartDungeonLevelEvent{});
    For(2.0f);
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    // The restart carries the capped level 6, not the 99 that was first asked for.
    EXPECT_EQ(Scene().Resolve<LoadDungeonSceneEvent>()->Level, 6);
    EXPECT_EQ(Scene().Resolve<LoadDungeonSceneEvent>()->TeleportEffect(), TeleportEffectType::None);

    EntityEvents::Invoke(WildWeave::UserEnteredEndRoomPortalEvent{});
    // Long enough for the fade alone; a teleport-out would still be running, so the scene check
    // below also shows that none was played.
    For(1.5f);
    EXPECT_EQ(ActiveScene(), "Courtyard") << "without a teleport effect";
}

TEST_F(DungeonRunBootTest, AnEndlessSeedGivesTheSameRunEveryTimeAndItsPortalDrawsANewSeed) {
    Boot(false);
    // Collects what the seed decides as plain values, so a run can be compared after its scene has
    // been unloaded.
    struct Run {
        std::vector<std::string> tiles;
        Engine::Color fog;
        float fogStart = 0, fogEnd = 0, density = 0, intensity = 0;
        Engine::Color tint;
        std::string cubemap;
    };
    const auto record = [] {
        Run run;
        run.tiles = Tiles();
        run.fog = Engine::RenderSettings::fogColor();
        run.fogStart = Engine::RenderSettings::fogStartDistance();
        run.fogEnd = Engine::RenderSettings::fogEndDistance();
        run.density = OnDungeon<WildWeave::Spawners::DungeonEntityAreaSpawner>()->DensityMultiplier;
        auto* probe = Engine::SceneObject::Find("Reflection Probe")->GetComponent<Engine::ReflectionProbe>();
        run.intensity = probe->intensity();
        // A missing cubemap is recorded as an empty name, which the check after the first run
        // rules out.
        run.cubemap = probe->customBakedTexture() != nullptr ? probe->customBakedTexture()->name() : "";
        run.tint = BakedTint();
        return run;
    };
    // What the runner prints of each generated dungeon: its tiles and what the spawners placed.
    const auto report = std::make_unique<WildWeave::PlayReport>();
    // Keeps the lines that begin with one of three prefixes; rfind from position 0 matches at the
    // start alone. One report serves both loads, so the second call must return just the reloaded
    // dungeon's lines to equal the first.
    const auto printed = [&report] {
        std::vector<std::string> lines;
        for (std::string& line : report->Poll())
            if (line.rfind("dungeon:", 0) == 0 || line.rfind("tile ", 0) == 0 || line.rfind("  placed ", 0) == 0)
                lines.push_back(std::move(line));
        return lines;
    };
    Travel(LoadRandomDungeonSceneEvent(12345, TeleportEffectType::InAndOut));
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu - Random Level");
    const std::vector<std::string> firstPrinted = printed();
    ASSERT_GE(firstPrinted.size(), 9u);
    EXPECT_EQ(firstPrinted[0], "dungeon: " + std::to_string(ActiveDungeon::Dungeon()->allTiles().size()) + " tiles");
    EXPECT_EQ(firstPrinted[1], "tile 1: Start Room at 0.00, 0.00");
    EXPECT_NE(std::find_if(firstPrinted.begin(), firstPrinted.end(), [](const std::string& l) { return l.rfind("  placed ", 0) == 0; }),
              firstPrinted.end())
        << "the spawners placed props or stand-ins";
    ASSERT_TRUE(ActiveDungeon::IsLoaded());
    // In an endless run the level number is the seed itself, so the manager and the generator
    // report the same value.
    EXPECT_EQ(OnDungeon<WildWeave::RandomDungeonManager>()->CurrentLevel(), 12345);
    EXPECT_EQ(OnDungeon<Engine::RuntimeDungeon>()->generator().chosenSeed(), 12345);
    EXPECT_TRUE(Engine::RenderSettings::fog());
    const Run first = record();
    // Settings drawn from the seed are checked against their ranges here, and for exact repetition
    // after the restart.
    EXPECT_GE(first.density, 0.5f);
    EXPECT_LE(first.density, 1.5f);
    EXPECT_GE(first.fogEnd, 15.0f);
    EXPECT_LE(first.fogEnd, 60.0f);
    EXPECT_FALSE(first.cubemap.empty());
    // The endless end room has no piece: its portal is open at once.
    EXPECT_EQ(EndRoom().sceneObject().GetComponentInChildren<WildWeave::EndRoomMuralPiece>(true)->Piece(), nullptr);
    EXPECT_TRUE(EndRoom().sceneObject().GetComponentInChildren<WildWeave::EndRoomPortalTrigger>(true)->sceneObject().activeInHierarchy());

    EntityEvents::Invoke(WildWeave::RestartDungeonLevelEvent{});
    For(2.0f);
    EXPECT_EQ(Scene().Resolve<LoadRandomDungeonSceneEvent>()->TeleportEffect(), TeleportEffectType::None);
    const Run again = record();
    EXPECT_EQ(printed(), firstPrinted) << "the same seed prints the same list";
    EXPECT_EQ(again.tiles, first.tiles);
    EXPECT_EQ(again.fog, first.fog);
    // Floats are compared exactly on purpose: the same seed must repeat the same draws in the same
    // order, so even a tiny difference means the runs diverged.
    EXPECT_EQ(again.fogStart, first.fogStart);
    EXPECT_EQ(again.fogEnd, first.fogEnd);
    EXPECT_EQ(again.density, first.density);
    EXPECT_EQ(again.intensity, first.intensity);
    EXPECT_EQ(again.cubemap, first.cubemap);
    EXPECT_EQ(again.tint, first.tint);

    EntityEvents::Invoke(WildWeave::UserEnteredEndRoomPortalEvent{});
    // Unlike the mural's last portal, this one plays the teleport out, so it needs the long wait.
    For(TeleportOutAndFade);
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu - Random Level");
    EXPECT_EQ(Scene().Resolve<LoadRandomDungeonSceneEvent>()->TeleportEffect(), TeleportEffectType::InAndOut);
    // The new seed is random, so nothing more than its sign can be expected; it could even repeat
    // the old one.
    EXPECT_GE(OnDungeon<WildWeave::RandomDungeonManager>()->CurrentLevel(), 0);
}

TEST_F(DungeonRunBootTest, TheConsoleLoadsALevelOfAMuralAndRestartsTheCurrentOne) {
    Boot(false);
    Engine::DeveloperConsole::SetEnabled(true);
    std::vector<std::string> printed;
    // The listener writes to a local vector, and that vector's address is the delegate's target.
    // The removal at the end builds a delegate with the same target.
    Engine::DeveloperConsole::lineWritten().Add(
        Engine::Delegate<void(const std::string&)>::FromLambda(&printed, [&printed](const std::string& line) { printed.push_back(line); }));
    std::vector<int32_t> loads;
    // Packs mural and level into one number: mural 1 at level 6 gives 1 * 100 + 6 = 106. An event
    // without a mural gives -1.
    const auto recordLoad = Engine::Delegate<void(LoadDungeonSceneEvent&)>::FromLambda(
        &loads, [&loads](LoadDungeonSceneEvent& e) { loads.push_back(e.Mural.Get() != nullptr ? e.Mural.Get()->ID() * 100 + e.Level : -1); });
    // Listens ahead of the ordinary handlers, so a load is noted during Execute itself and can be
    // checked without letting time run.
    EntityEvents::SubscribeToBefore<LoadDungeonSceneEvent>(recordLoad);
    struct Case {
        const char* line;
        const char* printedLine;
        // Empty means that the command must raise no load at all.
        std::optional<int32_t> load;
    };
    // In "loadlevel 7" the message names ID 0, so the single argument is not taken as the mural.
    // In "loadlevel 1 9" the level is already capped to 6 when the event is raised. That row comes
    // last because it starts a real load.
    const Case cases[] = {
        {"loadlevel", "Unexpected number of arguments.", std::nullopt},
        {"loadlevel 1 2 3", "Unexpected number of arguments.", std::nullopt},
        {"loadlevel 7", "Couldn't find MuralSO with ID 0", std::nullopt},
        {"loadlevel 1 x", nullptr, std::nullopt},
        {"loadlevel 1 9", nullptr, 106},
    };
    for (const Case& c : cases) {
        printed.clear();
        loads.clear();
        Engine::DeveloperConsole::Execute(c.line);
        if (c.printedLine != nullptr) EXPECT_EQ(printed, std::vector<std::string>{c.printedLine}) << c.line;
        EXPECT_EQ(loads, c.load ? std::vector<int32_t>{*c.load} : std::vector<int32_t>{}) << c.line;
    }
    // No time has run since the table's last row, so its load is still pending; this failed
    // command must not disturb it.
    EXPECT_EQ(Engine::DeveloperConsole::Execute("loadlevel 1 x"), Engine::ConsoleResult::Failed) << "not a number";
    For(TeleportOutAndFade);
    ASSERT_EQ(ActiveScene(), "Divizida Dadizuvu");
    EXPECT_EQ(OnDungeon<WildWeave::DungeonProgressionManager>()->CurrentLevel(), 6);

    // The last load was also 106, so without clearing, the check below could not tell the
    // restart's load from it.
    loads.clear();
    EXPECT_EQ(Engine::DeveloperConsole::Execute("restartlevel"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(loads, std::vector<int32_t>{106}) << "the current level again";
    // Both listeners write to vectors of this function, so they are taken off before it returns.
    EntityEvents::UnsubscribeFromBefore<LoadDungeonSceneEvent>(recordLoad);
    Engine::DeveloperConsole::lineWritten().Remove(
        Engine::Delegate<void(const std::string&)>::FromLambda(&printed, [&printed](const std::string& line) { printed.push_back(line); }));
}

} // namespace DungeonRunBootTests
