// A mural level's piece picked up by the player's own hand in a dungeon end room, through the game's
// composition: the level is completed, and the piece dissolves into the portal onward or, after the
// last level played, into the final encounter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/di/DiContainer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/MuralPickupEndingSetup.h"
#include "game/mural/types/DungeonLevelCompletedEvent.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralPiece.h"
#include "game/mural/types/MuralSO.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/SceneObjectInjector.h"

namespace MuralPickupTests {

namespace {

using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Handlers::UserGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;
using namespace Verrin::WildWeave;

// Each test runs the booted game against a four-level mural and a piece template that the fixture
// builds by hand. Start boots and subscribes, EndRoom or the test itself makes a piece, and the
// player's own grab handler takes hold of it. Outcomes are read from the progression data, which
// the fixture updates when a level-completed event arrives, and from the list of mural IDs sent to
// the final encounter. Start has to come first, because it fills in the hand and the progression.
class MuralPickupTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        pieceTemplate = Engine::ObjectTemplate::Create("Mural Piece");
        Engine::SceneObject& root = pieceTemplate->root();
        root.AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        root.AddComponent<Engine::RigidBody>();
        auto* grabbable = root.AddComponent<Grabbable>();
        auto* renderer = root.AddComponent<Engine::MeshRenderer>();
        Engine::SceneObject* glow = Engine::SceneObject::Create("Glow", &root.transform());
        // The glow and the dust both start switched off, so a test that finds either of them
        // running knows the game turned it on.
        glow->SetActive(false);
        glow->AddComponent<Engine::ParticleSystem>();
        Engine::SceneObject* dust = Engine::SceneObject::Create("Dissolve Dust", &root.transform());
        dust->SetActive(false);
        auto* piece = root.AddComponent<MuralPiece>();
        piece->SetFrontFaceRenderer(renderer);
        piece->SetGrabbable(grabbable);
        piece->SetParticles({glow});
        piece->SetDissolveParticles(dust);

        mural = new MuralSO("Mural");
        std::vector<MuralSO::PieceToLevel> pieceToLevel{{1}, {2}, {3}, {4}};
        // Mural 21 has four pieces, given to levels 1 to 4 in turn, which makes level 4 the last
        // one. The tests query the progression under the same ID.
        mural->SetData(21, {2, 2}, {}, std::vector<Engine::Vector2>(4, Engine::Vector2(0.0f, 0.0f)), pieceToLevel, {0, 1, 2, 3});
        mural->SetPiecePrefab(Verrin::Common::Prefab(pieceTemplate));
    }
    void TearDown() override {
        // Both delegates capture this fixture, so they are taken off the dispatcher before it goes
        // away; a later event would otherwise call into a destroyed object. They are kept as
        // members so that the same delegates can be named here.
        EntityEvents::UnsubscribeFrom<DungeonLevelCompletedEvent>(recordLevel);
        EntityEvents::UnsubscribeFrom<LoadFinalLevelEncounterSceneEvent>(finalEncounter);
        GameBoot::TearDown();
    }

    void Start() {
        Boot(false);
        // What the dungeon's progression manager does with every completed level.
        progression = Scene().Resolve<LevelProgressionSaveData>();
        // Without this handler the level would stay incomplete in the progression data, and the
        // checks on GetLastIncompleteLevel would see no change after a grab.
        recordLevel = Engine::Delegate<void(DungeonLevelCompletedEvent&)>::FromLambda(this, [this](DungeonLevelCompletedEvent& e) {
            progression->SetLevelComplete(e.Mural.Get()->ID(), e.Level);
        });
        EntityEvents::SubscribeTo<DungeonLevelCompletedEvent>(recordLevel);
        finalEncounter = Engine::Delegate<void(LoadFinalLevelEncounterSceneEvent&)>::FromLambda(
            this, [this](LoadFinalLevelEncounterSceneEvent& e) { encounters.push_back(e.MuralID); });
        EntityEvents::SubscribeTo<LoadFinalLevelEncounterSceneEvent>(finalEncounter);
        hand = Engine::SceneManager::FindObjectsOfType<UserGrabHandler>().front();
    }

    // The end room of `level`, as the dungeon loads it, with the level's piece made in it.
    MuralPiece* EndRoom(int32_t level) {
        // The load event is bound only in this sub-container, so what is injected from it learns
        // the mural and the level, while objects injected from Scene() directly do not get this
        // binding.
        room = Scene().CreateSubContainer([&](Engine::DI::DiContainer& c) {
            c.Bind<LoadDungeonSceneEvent>().FromInstance(LoadDungeonSceneEvent(mural, level, TeleportEffectType::InAndOut));
        });
        Engine::SceneObject* object = Engine::SceneObject::Create("End Room");
        // The room stays inactive until its ending has both the portal and its injected
        // dependencies, so that nothing in it starts half set up.
        object->SetActive(false);
        portal = Engine::SceneObject::Create("Portal", &object->transform());
        portal->SetActive(false);
        auto* ending = object->AddComponent<MuralPickupEndingSetup>();
        ending->SetPortal(portal);
        room->Inject(*ending);
        object->SetActive(true);
        // The piece is injected from the room's container, not the scene's; that is what ties it
        // to this end room.
        MuralPiece* piece = mural->InstantiatePiece(level, [&](const Verrin::Common::Prefab& p) {
            return Verrin::Scene::SceneObjectInjector::Instantiate(*room, *p.GameObject(), &object->transform());
        });
        Frames(1);
        return piece;
    }
    // Adding a half before the cast rounds to the nearest whole frame; plain truncation could lose
    // a frame when the division lands just below a whole number.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }
    static bool Glowing(const MuralPiece& piece) {
        // The glow object may be inactive, so the search is told to include inactive children; a
        // null result would be dereferenced here.
        return piece.sceneObject().GetComponentInChildren<Engine::ParticleSystem>(true)->isPlaying();
    }

    Engine::ObjectTemplate* pieceTemplate = nullptr;
    MuralSO* mural = nullptr;
    std::shared_ptr<LevelProgressionSaveData> progression;
    std::shared_ptr<Engine::DI::DiContainer> room;
    Engine::Delegate<void(DungeonLevelCompletedEvent&)> recordLevel;
    Engine::Delegate<void(LoadFinalLevelEncounterSceneEvent&)> finalEncounter;
    std::vector<int32_t> encounters;
    UserGrabHandler* hand = nullptr;
    Engine::SceneObject* portal = nullptr;
};

} // namespace

TEST_F(MuralPickupTest, ThePiecePickedUpAndLetGoCompletesTheLevelAndDissolvesIntoThePortal) {
    Start();
    MuralPiece* piece = EndRoom(1);
    ASSERT_NE(piece, nullptr);
    // The piece is destroyed during the test, so its survival is checked through a handle, which
    // reads null afterwards, and not through the raw pointer.
    const Engine::Handle<MuralPiece> handle(piece);
    EXPECT_TRUE(Glowing(*piece));
    EXPECT_EQ(progression->GetLastIncompleteLevel(21), 1);

    hand->ForceStartGrab(*piece->sceneObject().GetComponent<Grabbable>());
    EXPECT_TRUE(piece->HasBeenGrabbed());
    EXPECT_FALSE(Glowing(*piece)) << "the glow stops at the first grab";
    EXPECT_EQ(progression->GetLastIncompleteLevel(21), 2) << "the level is recorded on pickup";
    Seconds(1.0f);
    hand->ForceStopGrab();
    EXPECT_TRUE(piece->WaitingToDissolveAfterUngrab());
    // By now 1.0 + 2.9 = 3.9 s have passed since the grab, well under the 6 s a held piece lasts,
    // so only the 3 s counted from the release can end it in the next step.
    Seconds(2.9f);
    ASSERT_NE(handle.Get(), nullptr) << "3 s after the release, not before";
    EXPECT_FALSE(portal->activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(handle.Get(), nullptr) << "dissolved";
    EXPECT_TRUE(portal->activeSelf()) << "the way on opens";
    EXPECT_TRUE(encounters.empty());
    // The dust began as a child of the piece and would have gone with it, so finding it now shows
    // that it was detached first.
    Engine::SceneObject* dust = Engine::SceneObject::Find("Dissolve Dust");
    ASSERT_NE(dust, nullptr) << "the dust stays behind the piece";
    EXPECT_TRUE(dust->activeSelf());
    Seconds(10.1f);
    EXPECT_EQ(Engine::SceneObject::Find("Dissolve Dust"), nullptr);
}

TEST_F(MuralPickupTest, ThePieceOfTheLastLevelHeldOnDissolvesAfterTheFullTimeIntoTheFinalEncounter) {
    Start();
    MuralPiece* piece = EndRoom(4);
    ASSERT_NE(piece, nullptr);
    const Engine::Handle<MuralPiece> handle(piece);
    // The hand never lets go in this test, so the dissolve has to come from the holding time
    // alone: still there at 5.9 s, gone at 6.1 s.
    hand->ForceStartGrab(*piece->sceneObject().GetComponent<Grabbable>());
    Seconds(5.9f);
    ASSERT_NE(handle.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(handle.Get(), nullptr) << "6 s held: dissolved in the hand";
    EXPECT_EQ(encounters, std::vector<int32_t>{21});
    EXPECT_FALSE(portal->activeSelf());
    // Only level 4 was completed here, yet the answer is 5, not 1: the progression goes on from
    // the completed level and does not look for earlier gaps.
    EXPECT_EQ(progression->GetLastIncompleteLevel(21), 5);
}

// Not in an end room (the courtyard's frame): the piece only shows its picture.
TEST_F(MuralPickupTest, APieceOutsideAnEndRoomIsNotAPrize) {
    Start();
    Engine::SceneObject* frame = Engine::SceneObject::Create("Frame");
    // Injected from the scene's own container, with no end room and no load event bound for it.
    MuralPiece* piece = mural->InstantiatePiece(1, [&](const Verrin::Common::Prefab& p) {
        return Verrin::Scene::SceneObjectInjector::Instantiate(Scene(), *p.GameObject(), &frame->transform());
    });
    ASSERT_NE(piece, nullptr);
    Frames(1);
    hand->ForceStartGrab(*piece->sceneObject().GetComponent<Grabbable>());
    hand->ForceStopGrab();
    // Seven seconds outlast both the 3 s after a release and the 6 s of holding, so a dissolve by
    // either rule would have happened by now.
    Seconds(7.0f);
    EXPECT_FALSE(piece->HasBeenGrabbed());
    EXPECT_EQ(progression->GetLastIncompleteLevel(21), 1);
}

} // namespace MuralPickupTests
