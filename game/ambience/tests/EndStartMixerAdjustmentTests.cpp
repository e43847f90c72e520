// The dungeon's start and end rooms on the mixer, told of the main camera's tile by the dungeon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/ambience/EndStartMixerAdjustment.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "engine/dungeon/Tile.h"

namespace {

using WildWeave::DungeonCullingCamera;
using WildWeave::EndStartMixerAdjustment;
using Engine::Tile;

class DungeonRooms : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::SceneManager::RegisterScene("Dungeon", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Dungeon"));
        mixer = Engine::AudioMixer::Create("Master Mixer");
        mainSettings = mixer->AddSnapshot("MainSettings");
        startEnd = mixer->AddSnapshot("StartEndSettings");
        mainCamera = Camera("Main Camera", "MainCamera");
        otherCamera = Camera("Mirror Camera", "Untagged");
        // The tile names hold more than the room names passed to SetReferences, so a tile must be
        // recognised by a part of its name: "Start Room" has to match "Start Room Tile (Clone)".
        start = MakeTile("Start Room Tile (Clone)");
        corridor = MakeTile("Corridor Tile (Clone)");
        hall = MakeTile("Hall Tile (Clone)");
        end = MakeTile("End Room Tile (Clone)");
        Engine::SceneObject* o = Engine::SceneObject::Create("Dungeon Mixer");
        // The object is inactive while the references are set, so the adjustment is first enabled
        // with its mixer and room names known.
        o->SetActive(false);
        adjustment = o->AddComponent<EndStartMixerAdjustment>();
        adjustment->SetReferences(mixer, "Start Room", "End Room");
        o->SetActive(true);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(mixer);
        Engine::Application::Reset();
    }
    static Engine::Camera* Camera(const char* name, const char* tag) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->SetTag(tag);
        return o->AddComponent<Engine::Camera>();
    }
    static Tile* MakeTile(const char* name) { return Engine::SceneObject::Create(name)->AddComponent<Tile>(); }
    // Marks the mixer, then tells of the camera's tile: the snapshot moved to, or null when none was.
    Engine::AudioMixerSnapshot* Enter(Engine::Camera* camera, Tile* tile) {
        // The start snapshot serves as a marker, because the adjustment never moves to it. Without
        // it, a transition left from an earlier call could not be told from one caused by this
        // event.
        mixer->startSnapshot()->TransitionTo(0.0f);
        // The event is static and shared, so it reaches every adjustment subscribed at that
        // moment, not only the one in this fixture.
        DungeonCullingCamera::CameraChangedTileEvent().Invoke(camera, tile);
        const Engine::AudioMixerTransition& last = mixer->lastTransition();
        // The marker is still the last transition, so the adjustment did not touch the mixer.
        if (last.snapshots.at(0) == mixer->startSnapshot()) return nullptr;
        EXPECT_FLOAT_EQ(last.timeToReach, 3.0f);
        return last.snapshots.at(0);
    }

    Engine::AudioMixer* mixer = nullptr;
    Engine::AudioMixerSnapshot *mainSettings = nullptr, *startEnd = nullptr;
    Engine::Camera *mainCamera = nullptr, *otherCamera = nullptr;
    Tile *start = nullptr, *corridor = nullptr, *hall = nullptr, *end = nullptr;
    EndStartMixerAdjustment* adjustment = nullptr;
};

TEST_F(DungeonRooms, TheStartAndEndTilesSoundApartAndTheRestSoundsAsMain) {
    // A null `heard` means that no transition is expected; `lastTile` is what the adjustment must
    // remember after the report.
    struct Case {
        const char* what;
        Engine::Camera* camera;
        Tile* tile;
        Engine::AudioMixerSnapshot* heard;
        Tile* lastTile;
    };
    // The rows are one continuous walk and their order matters, since the result depends on the
    // tile before. Entering the corridor moves to MainSettings when it follows the start room, but
    // does nothing as the first report or after no tile. Being in no tile sounds like a start or
    // end room. Reports for another camera or a null one leave the remembered tile alone, so the
    // fourth row still counts as leaving the start room.
    const std::vector<Case> walk = {
        {"first report, an ordinary tile: no tile before", mainCamera, corridor, nullptr, corridor},
        {"into the start room", mainCamera, start, startEnd, start},
        {"another camera is ignored and the tile kept", otherCamera, hall, nullptr, start},
        {"out of the start room", mainCamera, corridor, mainSettings, corridor},
        {"between ordinary tiles", mainCamera, hall, nullptr, hall},
        {"into the end room", mainCamera, end, startEnd, end},
        {"out of the end room", mainCamera, hall, mainSettings, hall},
        {"in no tile", mainCamera, nullptr, startEnd, nullptr},
        {"from no tile into an ordinary one", mainCamera, corridor, nullptr, corridor},
        {"a null camera is ignored", nullptr, start, nullptr, corridor},
    };
    for (const Case& c : walk) {
        // The report must come first, as it is what updates the tile checked on the next line.
        EXPECT_EQ(Enter(c.camera, c.tile), c.heard) << c.what;
        EXPECT_EQ(adjustment->LastTile(), c.lastTile) << c.what;
    }
}

TEST_F(DungeonRooms, DisablingStopsListeningAndGoesBackToMainSettings) {
    Enter(mainCamera, end);
    // The marker is set again so that the transition read below can only come from disabling.
    mixer->startSnapshot()->TransitionTo(0.0f);
    adjustment->SetEnabled(false);
    EXPECT_EQ(mixer->lastTransition().snapshots.at(0), mainSettings);
    EXPECT_FLOAT_EQ(mixer->lastTransition().timeToReach, 3.0f);
    // The event is still raised, but the disabled adjustment no longer listens, so the marker
    // stays in place.
    EXPECT_EQ(Enter(mainCamera, start), nullptr);

    adjustment->SetEnabled(true);
    EXPECT_EQ(Enter(mainCamera, start), startEnd);
    // The adjustment is destroyed while enabled. The event outlives it, so a subscription left
    // behind would call into a freed object at the next report.
    Engine::Object::DestroyImmediate(&adjustment->sceneObject());
    EXPECT_TRUE(DungeonCullingCamera::CameraChangedTileEvent().Empty()) << "a freed adjustment stays subscribed";
}

TEST_F(DungeonRooms, AMixerWithoutTheSnapshotsIsLeftAlone) {
    // This mixer has neither MainSettings nor StartEndSettings, so the adjustment has no snapshot
    // to move to.
    Engine::AudioMixer* bare = Engine::AudioMixer::Create("Bare");
    Engine::SceneObject* o = Engine::SceneObject::Create("Bare Mixer");
    o->SetActive(false);
    auto* other = o->AddComponent<EndStartMixerAdjustment>();
    other->SetReferences(bare, "Start Room", "End Room");
    o->SetActive(true);
    // A copy of the list, to compare with after both occasions for a transition: entering the
    // start room and disabling.
    const std::vector<Engine::AudioMixerSnapshot*> before = bare->lastTransition().snapshots;
    // The fixture's own adjustment hears this too and moves its own mixer; only the bare one is
    // checked.
    DungeonCullingCamera::CameraChangedTileEvent().Invoke(mainCamera, start);
    other->SetEnabled(false);
    EXPECT_EQ(bare->lastTransition().snapshots, before);
    // The component goes before the mixer it refers to.
    Engine::Object::DestroyImmediate(o);
    Engine::Object::DestroyImmediate(bare);
}

} // namespace
