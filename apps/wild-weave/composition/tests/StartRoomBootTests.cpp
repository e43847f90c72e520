// The crypt's start room as the runner plays it: the creatures do not hear the player's sounds while
// the player is still in the start room, and do as soon as the player walks into the next tile; the
// room shows the tutorial poster of the level being played on the platform played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/dungeon/Tile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/start-room/SilenceSoundFromUserInStartRoom.h"
#include "game/dungeon/start-room/StartRoomTutorialPoster.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"

namespace StartRoomBootTests {

namespace {

using Engine::Vector3;
using Verrin::AI::SensorySystem::Hearing::Hearing;
using Verrin::WildWeave::TESSERA::SilenceSoundFromUserInStartRoom;
using Verrin::WildWeave::TESSERA::StartRoomTutorialPoster;

class StartRoomBootTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static const Engine::Tile& MainPath(std::size_t index) { return *WildWeave::ActiveDungeon::Dungeon()->mainPathTiles()[index].Get(); }
    template <class T>
    static T* InStartRoom() {
        return MainPath(0).sceneObject().GetComponentInChildren<T>();
    }
    // A footstep of the player's, loud enough to carry through the level.
    void Step() {
        auto* steps = Verrin::Common::AssetRegistry::Find<Verrin::Audio::AudioAsset>("Gravel Steps");
        ASSERT_NE(steps, nullptr);
        ::WildWeave::AudioClipComponentExtensions::EmitSound(Scene().Resolve<Verrin::Entities::UserEntities>()->User, *steps)
            .WithMaxDistance(400.0f)
            .Play();
        Frames(2);
    }
};

} // namespace

TEST_F(StartRoomBootTest, ACreatureHearsThePlayerOnlyOnceThePlayerWalksIntoTheNextTile) {
    Boot(false);
    ASSERT_GT(LoadMuralLevelWith<Verrin::WildWeave::Agents::Golem::GolemBehavior>(1), 0);
    Frames(3);
    auto* silence = InStartRoom<SilenceSoundFromUserInStartRoom>();
    ASSERT_NE(silence, nullptr);
    EXPECT_EQ(silence->StartRoomTile(), &MainPath(0));
    auto* golem = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Agents::Golem::GolemBehavior>().front();
    auto* hearing = golem->sceneObject().GetComponentInChildren<Hearing>();
    ASSERT_NE(hearing, nullptr);
    ASSERT_FALSE(WildWeave::DungeonCullingCamera::TilesContainingCamera().empty());
    EXPECT_EQ(WildWeave::DungeonCullingCamera::TilesContainingCamera().front().tile.Get(), &MainPath(0));

    // In the start room: steps here are not heard, wherever the creature is.
    Step();
    Step();
    EXPECT_TRUE(silence->enabled());
    EXPECT_TRUE(hearing->GetFirstObjectHeard().IsNull()) << "heard in the start room";

    // The player walks through the doorway into the next tile: the silencer is off for good.
    Vector3 next = MainPath(1).worldBounds().center();
    next.y = MainPath(1).worldBounds().min().y;
    RigRoot().SetPosition(next);
    Frames(3);
    EXPECT_EQ(WildWeave::DungeonCullingCamera::TilesContainingCamera().front().tile.Get(), &MainPath(1));
    EXPECT_FALSE(silence->enabled());
    Step();
    EXPECT_FALSE(hearing->GetFirstObjectHeard().IsNull()) << "the creature heard the step";
}

TEST_F(StartRoomBootTest, TheStartRoomShowsTheLevelsPosterForTheFlatScreen) {
    Boot(false);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);
    struct Case {
        int level;
        const char* poster;
    };
    for (const Case c : {Case{1, "Tutorial Poster Moving Screen"}, Case{2, "Tutorial Poster Fighting Screen"}}) {
        SCOPED_TRACE(c.level);
        Verrin::Entities::Events::EntityEvents::Invoke(
            Verrin::WildWeave::LoadDungeonSceneEvent(mural, c.level, Verrin::WildWeave::TeleportEffectType::None));
        For(1.5f);
        ASSERT_TRUE(WildWeave::ActiveDungeon::IsLoaded());
        auto* spot = InStartRoom<StartRoomTutorialPoster>();
        ASSERT_NE(spot, nullptr);
        Engine::SceneObject* shown = spot->ShownPoster();
        ASSERT_NE(shown, nullptr) << "no poster in the start room";
        EXPECT_EQ(shown->name().rfind(c.poster, 0), 0u) << shown->name();
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_EQ(shown->transform().parent(), &spot->transform());
        EXPECT_EQ(spot->transform().childCount(), 1u) << "one poster only";
        EXPECT_LT(Vector3::Distance(shown->transform().position(), spot->transform().position()), 1e-3f);
        auto* renderer = shown->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->name(), c.poster);
    }
}

// The runner's flat screen reports the unknown platform, which every mask includes, so the level's first
// entry, the flat screen's, is shown there; a headset that names itself (a Quest 2) gets its own.
TEST_F(StartRoomBootTest, OnAHeadsetTheStartRoomShowsTheHeadsetsPoster) {
    Feed().headsetType = 9;
    Boot(true);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);
    Verrin::Entities::Events::EntityEvents::Invoke(
        Verrin::WildWeave::LoadDungeonSceneEvent(mural, 1, Verrin::WildWeave::TeleportEffectType::None));
    For(1.5f);
    ASSERT_TRUE(WildWeave::ActiveDungeon::IsLoaded());
    auto* spot = InStartRoom<StartRoomTutorialPoster>();
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(spot->ShownPoster(), nullptr);
    EXPECT_EQ(spot->ShownPoster()->name().rfind("Tutorial Poster Moving Headset", 0), 0u) << spot->ShownPoster()->name();
    EXPECT_EQ(spot->transform().childCount(), 1u);
}

} // namespace StartRoomBootTests
