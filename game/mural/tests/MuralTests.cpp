/*
 * Tests the mural frame, the pickup ending and the progression trigger on real scene objects and
 * injection containers. MuralTest builds a piece template, a mural and a frame around a shared
 * progress record; PickupEndingTest adds listeners that collect the raised events. Both builders
 * keep the object inactive until its component is set up and injected, because Awake reads that
 * data as the object is activated. Tests that need progress write it to the record before building
 * the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/MuralFrame.h"
#include "game/mural/MuralPickupEndingSetup.h"
#include "game/mural/SceneProgressionTrigger.h"
#include "game/mural/TextLabel.h"
#include "game/mural/types/DungeonLevelCompletedEvent.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralPiece.h"
#include "game/mural/types/MuralSO.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace MuralTests {

using namespace Verrin::WildWeave;
using Engine::Vector3;
using Verrin::Entities::Events::EntityEvents;

namespace {

// Positions and directions pass through a rotation, which leaves small rounding errors.
constexpr float Tolerance = 1e-4f;

class MuralTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each piece the frame shows is instantiated from this template. The rigid body is on it
        // so that a test can see the frame make it kinematic.
        pieceTemplate = Engine::ObjectTemplate::Create("Piece");
        auto* renderer = pieceTemplate->root().AddComponent<Engine::MeshRenderer>();
        pieceTemplate->root().AddComponent<Engine::RigidBody>();
        pieceTemplate->root().AddComponent<MuralPiece>()->SetFrontFaceRenderer(renderer);
        container = Engine::DI::DiContainer::Create();
        // The same record object the tests hold, so they can prepare progress before a frame wakes
        // and read what it wrote afterwards.
        container->Bind<LevelProgressionSaveData>().FromInstance(record);
    }

    // A 3 x 2 mural, pieces in reading order, levels in the order given.
    MuralSO* MakeMural(std::vector<int32_t> levelToPiece = {0, 1, 2, 3, 4, 5}, Verrin::Common::OverrideProperty<int32_t> cap = {}) {
        auto* mural = new MuralSO("Mural");
        std::vector<MuralSO::PieceToLevel> pieceToLevel(6);
        // Builds the inverse of levelToPiece, so that both tables agree. For {4, 0, 1, 2, 3, 5},
        // piece 4 gets level 1 and piece 0 gets level 2. The list must hold each index from 0 to 5
        // once, or some piece is left without its level.
        for (int i = 0; i < 6; ++i) pieceToLevel[static_cast<std::size_t>(levelToPiece[static_cast<std::size_t>(i)])].Level = i + 1;
        // 11 is the mural's ID, under which the tests look up its entry in the record.
        mural->SetData(11, {3, 2}, cap, std::vector<Engine::Vector2>(6, Engine::Vector2(0.0f, 0.0f)), pieceToLevel, levelToPiece);
        mural->SetPiecePrefab(Verrin::Common::Prefab(pieceTemplate));
        return mural;
    }

    // A frame 6 wide and 4 high around its origin, turned half round and moved, woken after injection.
    MuralFrame& MakeFrame(MuralSO* mural) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Frame");
        // Awake must not run yet: without a mural and a record it would log an error and show
        // nothing.
        object->SetActive(false);
        // The half turn about y and the move take a frame-local (x, y, z) to the world point (10 -
        // x, 1 + y, -z), so a mix-up of local and world space shows in the results.
        object->transform().SetPositionAndRotation({10, 1, 0}, Engine::Quaternion::Euler(0, 180, 0));
        indicator = Engine::SceneObject::Create("Next", &object->transform());
        // The label sits on a child of the indicator, so the frame has to search below the
        // indicator to find it.
        label = Engine::SceneObject::Create("Label", &indicator->transform())->AddComponent<TextLabel>();
        auto* frame = object->AddComponent<MuralFrame>();
        frame->SetMural(mural);
        // The box has no depth, so its minimum z is its centre's, 0.1.
        frame->SetPiecesBounds(Engine::Bounds({0, 0, 0.1f}, {6, 4, 0}));
        frame->SetNextPieceIndicator(indicator);
        container->Inject(*frame);
        object->SetActive(true);
        return *frame;
    }

    // The flag includes inactive objects, so a hidden piece would be counted too.
    std::vector<MuralPiece*> Pieces(const MuralFrame& frame) const {
        std::vector<MuralPiece*> pieces;
        frame.sceneObject().GetComponentsInChildren(pieces, true);
        return pieces;
    }

    Engine::ObjectTemplate* pieceTemplate = nullptr;
    std::shared_ptr<LevelProgressionSaveData> record = std::make_shared<LevelProgressionSaveData>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    // Set by MakeFrame; null until then, as is the label.
    Engine::SceneObject* indicator = nullptr;
    TextLabel* label = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

} // namespace

// The cells of a 3 x 2 grid in a 6 x 4 box: columns at x -2, 0, 2, rows at y 1 (top) and -1.
TEST_F(MuralTest, PiecesSitAtTheirCellsCentresRowZeroAtTheTop) {
    // Piece 5 lies in column 5 % 3 = 2 and row 5 / 3 = 1, so x = -3 + 4 + 1 = 2 and y = -2 + 2 - 1
    // = -1.
    MuralFrame& frame = MakeFrame(MakeMural());
    ExpectNear(frame.LocalGridPosition(0), {-2, 1, 0.1f});
    ExpectNear(frame.LocalGridPosition(2), {2, 1, 0.1f});
    ExpectNear(frame.LocalGridPosition(3), {-2, -1, 0.1f});
    ExpectNear(frame.LocalGridPosition(5), {2, -1, 0.1f});
}

// The level order differs from the piece order here, so an indicator placed by level number
// instead of by piece index would land in the wrong cell.
TEST_F(MuralTest, AMuralWithoutAnEntryShowsNoPiecesAndMarksLevelOneAndGetsAnEntry) {
    MuralFrame& frame = MakeFrame(MakeMural({4, 0, 1, 2, 3, 5}));
    EXPECT_TRUE(Pieces(frame).empty());
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(label->text(), "1");
    // Level 1 is piece 4: column 1, bottom row; the frame is turned half round about y and moved.
    ExpectNear(indicator->transform().position(), {10.0f - 0.0f, 1.0f - 1.0f, -0.1f});
    // Asserted, because at() below needs the entry to exist.
    ASSERT_EQ(record->Murals().count(11), 1u);
    EXPECT_EQ(record->Murals().at(11).LevelsCompleted, 0);
}

TEST_F(MuralTest, CompletedLevelsShowTheirPiecesFacingOutOfTheFrameAndAreSeen) {
    // Has to precede MakeFrame, since the frame reads the record only as it wakes.
    record->SetLevelComplete(11, 2);
    MuralFrame& frame = MakeFrame(MakeMural());
    const std::vector<MuralPiece*> pieces = Pieces(frame);
    // Asserted, because the checks below index the first two pieces.
    ASSERT_EQ(pieces.size(), 2u);
    for (MuralPiece* piece : pieces) {
        EXPECT_EQ(piece->transform().parent(), &frame.transform());
        ExpectNear(piece->transform().forward(), -frame.transform().forward());
        EXPECT_TRUE(piece->sceneObject().GetComponent<Engine::RigidBody>()->isKinematic());
    }
    // Relies on the pieces being gathered in the order the frame made them, level 1 first. Levels
    // follow the piece order here, so level 1 is piece 0, at (-2, 1, 0.1) in the frame and (12, 2,
    // -0.1) in the world.
    ExpectNear(pieces[0]->transform().position(), frame.transform().TransformPoint({-2, 1, 0.1f}));
    ExpectNear(pieces[1]->transform().position(), frame.transform().TransformPoint({0, 1, 0.1f}));
    // Two levels are complete, so the third is the next to earn.
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(record->Murals().at(11).LastLevelSeenInCourtyard, 2);
}

TEST_F(MuralTest, WithEveryLevelCompletedTheIndicatorIsHidden) {
    // All six levels are done, so the next one would lie past the mural's count and has no cell to
    // mark.
    record->SetLevelComplete(11, 6);
    MuralFrame& frame = MakeFrame(MakeMural());
    EXPECT_EQ(Pieces(frame).size(), 6u);
    EXPECT_FALSE(indicator->activeSelf());
}

// Listens for the two events an ending can raise and counts the calls of its pickup and dissolve
// listeners, so a test can tell which way the level ended.
class PickupEndingTest : public MuralTest {
protected:
    void SetUp() override {
        MuralTest::SetUp();
        completed = Engine::Delegate<void(DungeonLevelCompletedEvent&)>::FromLambda(
            this, [this](DungeonLevelCompletedEvent& e) { completions.push_back(e); });
        // Keeps just the mural's ID, which is what the ending passes on.
        finalEncounter = Engine::Delegate<void(LoadFinalLevelEncounterSceneEvent&)>::FromLambda(
            this, [this](LoadFinalLevelEncounterSceneEvent& e) { encounters.push_back(e.MuralID); });
        EntityEvents::SubscribeTo<DungeonLevelCompletedEvent>(completed);
        EntityEvents::SubscribeTo<LoadFinalLevelEncounterSceneEvent>(finalEncounter);
    }
    // The handlers capture this fixture, so they are unsubscribed before it goes away; left
    // behind, they would write to a destroyed object in a later test.
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<DungeonLevelCompletedEvent>(completed);
        EntityEvents::UnsubscribeFrom<LoadFinalLevelEncounterSceneEvent>(finalEncounter);
        MuralTest::TearDown();
    }

    // The end room of a level the given events loaded.
    MuralPickupEndingSetup& MakeEnding(const std::function<void(Engine::DI::DiContainer&)>& bind) {
        // The events are bound in a sub-container of their own, so one case's event does not stay
        // bound in the shared container for the next.
        auto scene = container->CreateSubContainer();
        bind(*scene);
        Engine::SceneObject* object = Engine::SceneObject::Create("Ending");
        // Kept inactive until injection is done: Awake chooses between a mural level and the
        // endless dungeon by the events it finds.
        object->SetActive(false);
        portal = Engine::SceneObject::Create("Portal");
        portal->SetActive(false);
        auto* ending = object->AddComponent<MuralPickupEndingSetup>();
        ending->SetPortal(portal);
        scene->Inject(*ending);
        object->SetActive(true);
        // Added after Awake, which raises neither list, so no call is missed.
        ending->PickupEvent().Add(Engine::Action::FromLambda(this, [this] { ++pickups; }));
        ending->DissolveEvent().Add(Engine::Action::FromLambda(&dissolves, [this] { ++dissolves; }));
        return *ending;
    }

    // Kept as members because TearDown needs the same delegates to unsubscribe them.
    Engine::Delegate<void(DungeonLevelCompletedEvent&)> completed;
    Engine::Delegate<void(LoadFinalLevelEncounterSceneEvent&)> finalEncounter;
    std::vector<DungeonLevelCompletedEvent> completions;
    std::vector<int32_t> encounters;
    // The portal of the latest MakeEnding call; a further call replaces it.
    Engine::SceneObject* portal = nullptr;
    int pickups = 0;
    int dissolves = 0;
};

// A level before the last shows the portal onward; the last one loads the final encounter. With a cap
// the capped level is the last one played, so it too leads to the final encounter.
TEST_F(PickupEndingTest, TheLastLevelPlayedLoadsTheFinalEncounterAndAnyOtherShowsThePortal) {
    // A cap of {4, true} makes level 4 the last one played, while {} leaves all six levels
    // playable.
    const struct {
        const char* name;
        Verrin::Common::OverrideProperty<int32_t> cap;
        int32_t level;
        bool finalEncounter;
    } cases[] = {
        {"first level", {}, 1, false},
        {"last level", {}, 6, true},
        {"below the cap", {4, true}, 3, false},
        {"at the cap", {4, true}, 4, true},
        {"asked above the cap", {4, true}, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscriptions and counters outlive a single case, so leftovers would be counted
        // again in the next one.
        completions.clear();
        encounters.clear();
        pickups = dissolves = 0;
        MuralSO* mural = MakeMural({0, 1, 2, 3, 4, 5}, c.cap);
        MuralPickupEndingSetup& ending = MakeEnding([&](Engine::DI::DiContainer& scene) {
            scene.Bind<LoadDungeonSceneEvent>().FromInstance(LoadDungeonSceneEvent(mural, c.level, TeleportEffectType::InAndOut));
        });
        // With a dungeon event Awake changes nothing: the ending stays active and the portal stays
        // hidden until the piece has dissolved.
        EXPECT_TRUE(ending.sceneObject().activeSelf());
        EXPECT_FALSE(portal->activeSelf());
        ending.InvokePickupEvent();
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0].Mural.Get(), mural);
        // The recorded level is held to the mural's last playable one: asked for level 6 under a
        // cap of 4, the completion is expected to name level 4.
        EXPECT_EQ(completions[0].Level, std::min(c.level, mural->MaxLevel()));
        EXPECT_EQ(pickups, 1);
        ending.InvokeDissolveEvent();
        // The final encounter and the portal exclude each other, and the dissolve listeners go
        // with the portal, so a final level expects one encounter, a hidden portal and no dissolve
        // call.
        EXPECT_EQ(encounters, c.finalEncounter ? std::vector<int32_t>{11} : std::vector<int32_t>{});
        EXPECT_EQ(portal->activeSelf(), !c.finalEncounter);
        EXPECT_EQ(dissolves, c.finalEncounter ? 0 : 1);
    }
}

// Only the random-dungeon event is bound, so Awake itself shows the portal and deactivates the
// ending.
TEST_F(PickupEndingTest, TheEndlessDungeonShowsThePortalAtOnceAndRecordsNothing) {
    MuralPickupEndingSetup& ending = MakeEnding([](Engine::DI::DiContainer& scene) {
        scene.Bind<LoadRandomDungeonSceneEvent>().FromInstance(LoadRandomDungeonSceneEvent(77, TeleportEffectType::In));
    });
    EXPECT_TRUE(portal->activeSelf());
    EXPECT_FALSE(ending.sceneObject().activeSelf());
    // Called directly, both methods still run on the inactive object. The pickup logs a warning in
    // place of a completion, and the dissolve returns at once.
    ending.InvokePickupEvent();
    ending.InvokeDissolveEvent();
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(encounters.empty());
}

TEST_F(MuralTest, TheTriggerUnlocksItsAreasOnceAndHidesItself) {
    auto progression = std::make_shared<Save::SceneProgressionSaveData>();
    // The fixture binds only the level record, so the trigger's record is added here, before the
    // injection that needs it.
    container->Bind<Save::SceneProgressionSaveData>().FromInstance(progression);
    Engine::SceneObject* object = Engine::SceneObject::Create("Gate");
    auto* trigger = object->AddComponent<SceneProgressionTrigger>();
    // Two areas are joined, to show that one contact unlocks the whole set.
    trigger->SetScenesToUnlock(Save::SceneProgression::Ruins | Save::SceneProgression::Hallway);
    container->Inject(*trigger);
    Engine::SceneObject* visitor = Engine::SceneObject::Create("Visitor");
    auto* body = visitor->AddComponent<Engine::BoxCollider>();
    // The override is protected in SceneProgressionTrigger, so the call goes through the base
    // class; virtual dispatch still reaches the override.
    static_cast<Engine::SceneComponent*>(trigger)->OnTriggerEnter(*body);
    EXPECT_TRUE(progression->IsUnlocked(Save::SceneProgression::Ruins | Save::SceneProgression::Hallway));
    EXPECT_FALSE(object->activeSelf());
}

} // namespace MuralTests
