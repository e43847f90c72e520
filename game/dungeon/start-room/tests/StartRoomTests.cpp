// The start room's parts: the silencer on the start tile of a generated straight dungeon of five rooms
// with real culling cameras, and the tutorial poster made through an injecting container.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/culling/CullingCamera.h"
#include "game/dungeon/culling/RendererCullingSystem.h"
#include "game/dungeon/start-room/SilenceSoundFromUserInStartRoom.h"
#include "game/dungeon/start-room/StartRoomTutorialPoster.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace StartRoomTests {

using namespace Engine;
using ::Verrin::AI::EntityHeardSoundEvent;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::WildWeave::Platform;
using ::Verrin::WildWeave::PlatformMask;
using ::Verrin::WildWeave::TESSERA::SilenceSoundFromUserInStartRoom;
using ::Verrin::WildWeave::TESSERA::StartRoomTutorialPoster;
using ::WildWeave::ActiveDungeon;
using ::WildWeave::DungeonCullingCamera;
using ::WildWeave::DungeonCullingManager;

namespace {

// A square room of side 10 with doorways in the middle of the walls named: "n" (+z), "s" (-z).
ObjectTemplate* Room(const std::string& name, const std::string& walls) {
    // Each letter of walls adds one doorway, so a room named with "ns" can be joined on both sides
    // and one with "n" or "s" only on one.
    ObjectTemplate* tile = ObjectTemplate::Create(name);
    auto* component = tile->root().AddComponent<Tile>();
    // A height of 4 centred at y 2 makes the room span y 0 to 4, so the doorways, placed at local
    // y 0, stand on its floor.
    component->SetBoundsCenter(Vector3(0, 2, 0));
    component->SetBoundsSize(Vector3(10, 4, 10));
    for (char wall : walls) {
        SceneObject* door = SceneObject::Create(name + " door " + wall, &tile->root().transform());
        // Half the side of 10 puts the doorway exactly on the wall, and the yaw turns it to face
        // out of the room. 'n' gives z 5 with yaw 0; any other letter is taken as south, z -5 with
        // yaw 180.
        door->transform().SetLocalPositionAndRotation(Vector3(0, 0, wall == 'n' ? 5.0f : -5.0f),
                                                      Quaternion::Euler(0, wall == 'n' ? 0.0f : 180.0f, 0));
        door->AddComponent<Doorway>()->SetSocketSize(Vector2(2, 3));
    }
    return tile;
}

// Wraps one template in a set of its own, so a draw from the set has a single possible outcome.
TileSet* Set(const std::string& name, ObjectTemplate* tile) {
    auto* set = new TileSet(name);
    set->AddTile(tile, 1.0f);
    return set;
}

// A creature's hearing as far as order goes: an after-band listener at order 0 that notes who was heard.
struct Ears {
    // Heard() empties this before each sound, so its size is the number of deliveries of that one
    // sound.
    std::vector<Entity> heard;
    void OnHeard(EntityHeardSoundEvent&, Entity, Entity source) { heard.push_back(source); }
};

// Generates the dungeon and publishes it to the culling system, then lets a test place cameras by
// tile index and ask whether a sound from a given entity still gets through to a listener.
class SilencerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The live dungeon and both culling caches are static and outlast a test, so they are
        // cleared here and again in TearDown; otherwise a tile or camera of an earlier test could
        // still be found.
        ActiveDungeon::Reset();
        DungeonCullingManager::ClearCache();
        DungeonCullingCamera::ClearCache();
        system = std::make_shared<::WildWeave::RendererCullingSystem>();
        auto* archetype = new DungeonArchetype("Halls");
        archetype->tileSets().emplace_back(Set("Halls", Room("Hall", "ns")));
        auto* flow = new DungeonFlow("Straight");
        // Equal ends leave the generator no choice of length: one start room, three halls and one
        // end room.
        flow->SetLength({5, 5});
        DungeonFlowBuilder(*flow)
            .AddNode(Handle<TileSet>(Set("Starts", Room("Start", "n"))), "Start")
            .AddLine(Handle<DungeonArchetype>(archetype), 1.0f)
            .AddNode(Handle<TileSet>(Set("Goals", Room("End", "s"))), "Goal")
            .Complete();
        auto* runtime = SceneObject::Create("Dungeon Generator")->AddComponent<RuntimeDungeon>();
        // With this off, the explicit Generate() below is the one that counts, made after the flow
        // and the fixed seed have been set.
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetShouldRandomizeSeed(false);
        runtime->generator().SetDungeonFlow(flow);
        runtime->generator().SetSeed(1);
        ASSERT_TRUE(runtime->Generate());
        // The tests address rooms by this index: 0 is the start room and 1 the tile after it.
        for (const Handle<Tile>& tile : runtime->generator().currentDungeon()->allTiles()) tiles.push_back(tile.Get());
        ASSERT_EQ(tiles.size(), 5u);
        // The manager exists and has its system before the dungeon is set, because it makes the
        // tiles' zones in answer to that change.
        SceneObject::Create("Culling Manager")->AddComponent<DungeonCullingManager>()->SetRendererCullingSystem(system);
        ActiveDungeon::SetDungeon(runtime->generator().currentDungeon());

        user = Entity::CreateEmpty();
        // The component is what marks this entity as the user; the bat in the first test has no
        // such mark and no link to it.
        user.Add(::Verrin::Entities::Components::UserComponent{});
        // Heard() can report silence only if the silencer acts before this listener and keeps the
        // event from it, so the order given here matters.
        EntityEvents::SubscribeTo<&Ears::OnHeard>(&ears, 0);
    }
    void TearDown() override {
        // The subscription refers to a member of the fixture, so it has to end before the fixture
        // does.
        EntityEvents::UnsubscribeFrom<&Ears::OnHeard>(&ears);
        ActiveDungeon::Reset();
        DungeonCullingManager::ClearCache();
        DungeonCullingCamera::ClearCache();
        system.reset();
        EngineFixture::TearDown();
    }

    // A culling camera standing in tile `at`; the next render pass finds its tile.
    Camera* MakeCamera(const std::string& name, int at) {
        SceneObject* object = SceneObject::Create(name);
        // The object stays inactive until its components are all present and hold the system, so
        // they wake fully set up.
        object->SetActive(false);
        auto* camera = object->AddComponent<Camera>();
        object->AddComponent<::WildWeave::CullingCamera>()->SetRendererCullingSystem(system);
        object->AddComponent<DungeonCullingCamera>()->SetRendererCullingSystem(system);
        object->SetActive(true);
        Stand(*camera, at);
        return camera;
    }
    void Stand(Camera& camera, int at) {
        // Moving the camera is not enough: its tile is looked up during a render pass, so one is
        // run here and the new tile is known on return.
        camera.transform().SetPosition(tiles[static_cast<std::size_t>(at)]->worldBounds().center());
        RenderStep::Run();
    }
    // The tile's object is active, so the component is enabled as soon as it is added. Cameras
    // that should count at that moment must be made first.
    SilenceSoundFromUserInStartRoom* Silence() { return tiles[0]->sceneObject().AddComponent<SilenceSoundFromUserInStartRoom>(); }
    // Whether a creature hears a sound made by `source`.
    bool Heard(Entity source) {
        // True means exactly one delivery, from this very source. A stopped event leaves the list
        // empty and a double delivery leaves two entries; both give false.
        ears.heard.clear();
        EntityEvents::Invoke(EntityHeardSoundEvent(1.0f, 1.0f, 10.0f, Vector3::forward(), Vector3::forward(), 0.0f),
                             Entity::CreateEmpty(), source);
        return ears.heard.size() == 1 && ears.heard.front() == source;
    }

    std::shared_ptr<::WildWeave::RendererCullingSystem> system;
    std::vector<Tile*> tiles;
    Entity user;
    Ears ears;
};

} // namespace

// The loop makes the same checks on both sides of the switch. In pass 0 the camera is in tile 0,
// so the user and the thrown thing go unheard; the Stand at the end of that pass moves it to tile
// 1, so pass 1 expects everything to be heard and the component to be off.
TEST_F(SilencerTest, TheUsersSoundsAreNotHeardUntilACameraWalksIntoTheNextTile) {
    Camera* eye = MakeCamera("eye", 0);
    SilenceSoundFromUserInStartRoom* silence = Silence();
    EXPECT_EQ(silence->StartRoomTile(), tiles[0]);
    Entity thrown = Entity::CreateEmpty();
    // The thrown entity is tied to the user by this component alone, so silencing it shows that
    // the spawner is looked at and not just the source itself.
    thrown.Add(::Verrin::Entities::Components::SpawnedByComponent(user));
    Entity bat = Entity::CreateEmpty();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in the start room" : "after the next tile");
        EXPECT_EQ(Heard(user), pass == 1) << "the user";
        EXPECT_EQ(Heard(thrown), pass == 1) << "what the user spawned";
        EXPECT_TRUE(Heard(bat)) << "a sound nobody of the user's made";
        EXPECT_EQ(silence->enabled(), pass == 0);
        // Outside every tile changes nothing; the next tile switches it off.
        eye->transform().SetPosition(Vector3(500, 500, 500));
        RenderStep::Run();
        // In pass 0 the component must still be on after the pass spent outside the tiles. In pass
        // 1 it is already off, which the second half of the condition accepts.
        EXPECT_TRUE(silence->enabled() || pass == 1);
        Stand(*eye, 1);
    }
    // Back in the start room it stays off.
    Stand(*eye, 0);
    EXPECT_FALSE(silence->enabled());
    EXPECT_TRUE(Heard(user));
}

// Round 0 moves the first camera away and round 1 the second, so the result cannot depend on which
// camera was made first.
TEST_F(SilencerTest, WithTwoCamerasEitherLeavingTheStartTileSwitchesItOff) {
    for (int leaving = 0; leaving < 2; ++leaving) {
        SCOPED_TRACE(leaving);
        Camera* cameras[2] = {MakeCamera("first " + std::to_string(leaving), 0), MakeCamera("second " + std::to_string(leaving), 0)};
        SilenceSoundFromUserInStartRoom* silence = Silence();
        EXPECT_FALSE(Heard(user));
        // The staying camera is placed again first, which runs a render pass with both cameras in
        // the start tile and shows that such a pass alone switches nothing off.
        Stand(*cameras[1 - leaving], 0);
        EXPECT_TRUE(silence->enabled());
        // Tile 2 is not next to the start tile: a tile other than the start one is enough, whether
        // or not the camera passed through its neighbour.
        Stand(*cameras[leaving], 2);
        EXPECT_FALSE(silence->enabled());
        EXPECT_TRUE(Heard(user));
        // The next round needs a clean start. A camera left behind in tile 2 would switch the new
        // silencer off the moment it is enabled.
        Object::DestroyImmediate(silence);
        for (Camera* camera : cameras) Object::DestroyImmediate(&camera->sceneObject());
    }
}

// Making each camera runs a render pass, so "ahead" is already known to be in tile 3 when the
// silencer is added. The other camera, still in the start tile, does not keep it on.
TEST_F(SilencerTest, EnabledWhileACameraIsInAnotherTileItSwitchesOffAtOnce) {
    MakeCamera("start", 0);
    MakeCamera("ahead", 3);
    SilenceSoundFromUserInStartRoom* silence = Silence();
    EXPECT_FALSE(silence->enabled());
    EXPECT_TRUE(Heard(user));
    // Enabled again by hand, it checks again and goes off again.
    silence->SetEnabled(true);
    EXPECT_FALSE(silence->enabled());
}

namespace {

// Answers with the platform it was built with, so the result does not depend on the machine that
// runs the tests.
class FixedProvider final : public ::Verrin::Scene::IPlatformProvider {
public:
    explicit FixedProvider(Platform platform) : platform(platform) {}
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Platform platform;
};

// The platform is bound in the project's container, while the instantiator and the scene event go
// into a container that Wake makes anew, as they would differ from scene to scene.
class PosterTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Held in an optional so that it can be made after the base SetUp and dropped before the
        // base TearDown.
        project.emplace();
        // The entries below count on this platform being covered by the ScreenMode and PC masks
        // and by neither VR nor Quest.
        project->Container().Bind<::Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>(Platform::SteamScreenMode));
        for (const char* name : {"Poster A", "Poster B", "Poster C"}) {
            ObjectTemplate* poster = ObjectTemplate::Create(name);
            // The root is named as well because the test recognises a poster by the name of the
            // object made from it.
            poster->root().SetName(name);
            posters.push_back(poster);
        }
    }
    void TearDown() override {
        project.reset();
        EngineFixture::TearDown();
    }
    static PlatformMask Only(Platform platforms) { return {PlatformMask::IncludeExclude::Include, platforms}; }

    // A start room's poster at (1, 2, 3), woken in a scene loaded by a dungeon event of `level` (none: no event).
    StartRoomTutorialPoster& Wake(std::optional<int> level, std::vector<StartRoomTutorialPoster::TutorialPosters> entries) {
        // A new container for each call keeps an event bound for one case out of the next. The
        // fixture holds it because the poster keeps only a weak pointer to it.
        container = DI::DiContainer::Create();
        container->Bind<ObjectTemplateInstantiator>().To<InjectingTemplateInstantiator>().AsSingle();
        // Without a level nothing is bound at all, so injection meets a missing event and not an
        // empty one.
        if (level) container->Bind<::Verrin::WildWeave::LoadDungeonSceneEvent>().FromInstance(
            ::Verrin::WildWeave::LoadDungeonSceneEvent(nullptr, *level, ::Verrin::WildWeave::TeleportEffectType::None));
        SceneObject* object = SceneObject::Create("Poster Spot");
        // The quarter turn gives the rotation check something to find: a poster left unrotated
        // would have a dot product of about 0.71 with the spot, well short of 0.9999.
        object->transform().SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
        // Set inactive before the component is added, so that waking waits for SetActive(true).
        // The entries and the injected members have to be in place by then, since the poster is
        // chosen on waking.
        object->SetActive(false);
        auto* poster = object->AddComponent<StartRoomTutorialPoster>();
        poster->_tutorialPosters = std::move(entries);
        container->Inject(*poster);
        object->SetActive(true);
        return *poster;
    }

    std::optional<DI::ProjectContext> project;
    std::shared_ptr<DI::DiContainer> container;
    std::vector<ObjectTemplate*> posters;
};

} // namespace

TEST_F(PosterTest, TheFirstEntryOfTheLevelAndPlatformIsPutUpAtTheSpot) {
    struct Case {
        const char* name;
        std::optional<int> level;
        const char* shown;
    };
    // For level 1 the VR entry is passed over, Poster B fits and Poster C, which fits too, comes
    // too late. Level 2 has one entry, for PC, which fits. Level 3 has one for Quest, which does
    // not.
    const Case cases[] = {
        {"the level's first entry for the platform", 1, "Poster B"},
        {"another level's entry", 2, "Poster C"},
        {"no entry for the platform", 3, nullptr},
        {"a level no entry names", 9, nullptr},
        {"no scene event", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRoomTutorialPoster& spot = Wake(c.level, {
            {posters[0], 1, Only(Platform::VR)},
            {posters[1], 1, Only(Platform::ScreenMode)},
            {posters[2], 1, Only(Platform::ScreenMode)},
            {posters[2], 2, Only(Platform::PC)},
            {posters[0], 3, Only(Platform::Quest)},
        });
        SceneObject* shown = spot.ShownPoster();
        if (c.shown == nullptr) {
            EXPECT_EQ(shown, nullptr);
            // Looks at the children as well as the pointer, so a poster made but not recorded
            // would also fail.
            EXPECT_EQ(spot.transform().childCount(), 0u);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and a suffix added to the copy's name does no harm.
        EXPECT_EQ(shown->name().rfind(c.shown, 0), 0u) << shown->name();
        EXPECT_EQ(shown->transform().parent(), &spot.transform());
        EXPECT_EQ(spot.transform().childCount(), 1u);
        EXPECT_LT(Vector3::Distance(shown->transform().position(), Vector3(1, 2, 3)), 1e-4f);
        EXPECT_GT(Quaternion::Dot(shown->transform().rotation(), spot.transform().rotation()), 0.9999f);
    }
}

} // namespace StartRoomTests
