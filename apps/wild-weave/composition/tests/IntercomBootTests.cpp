// The prison intercoms as the runner places them: arriving in a mural level's start room plays the
// level's start line through the start room's intercom, whose meter moves with it and is flat again
// after; the end room's intercom answers the mural piece's pick-up; the endless dungeon's are silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DungeonLevels.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/intercom/Intercom.h"
#include "game/dungeon/intercom/PlayIntercomStartEndDialog.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/MuralPickupEndingSetup.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace IntercomBootTests {

namespace {

using namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code;
using Verrin::Entities::Events::EntityEvents;

class IntercomBootTest : public GameTest::DungeonGame {
protected:
    static PlayIntercomStartEndDialog* Dialog(bool startTile) {
        for (PlayIntercomStartEndDialog* dialog : Engine::SceneManager::FindObjectsOfType<PlayIntercomStartEndDialog>(true))
            if (dialog->_isStartTile == startTile) return dialog;
        return nullptr;
    }
    // Frames until the dungeon is generated (at most two seconds).
    static bool Loaded() {
        for (int frame = 0; frame < 120 && !WildWeave::ActiveDungeon::IsLoaded(); ++frame) Frame();
        return WildWeave::ActiveDungeon::IsLoaded();
    }
    static float MeterY(const Intercom& intercom) { return intercom._audioLevelTransform.Get()->localScale().y; }
};

TEST_F(IntercomBootTest, ArrivingInTheStartRoomPlaysTheStartLineOnItsIntercomAndItsMeterMoves) {
    Boot(false);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);
    EntityEvents::Invoke(Verrin::WildWeave::LoadDungeonSceneEvent(mural, 1, Verrin::WildWeave::TeleportEffectType::None));
    ASSERT_TRUE(Loaded());
    PlayIntercomStartEndDialog* start = Dialog(true);
    ASSERT_NE(start, nullptr) << "the start room carries the start intercom";
    Intercom* intercom = start->sceneObject().GetComponent<Intercom>();
    ASSERT_NE(intercom, nullptr);
    ASSERT_FALSE(intercom->audioEntity().IsValid()) << "the line waits for its delay";
    EXPECT_FLOAT_EQ(MeterY(*intercom), 0.0f) << "flat before the line";

    float highest = 0.0f;
    for (int frame = 0; frame < 150 && !intercom->audioEntity().IsValid(); ++frame) Frame();
    ASSERT_TRUE(intercom->audioEntity().IsValid()) << "the start line plays after its delay";
    EXPECT_FALSE(start->enabled());
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        highest = std::max(highest, MeterY(*intercom));
    }
    EXPECT_GT(highest, 0.1f) << "the meter follows the line";
    For(3.0f);
    EXPECT_FLOAT_EQ(MeterY(*intercom), 0.0f) << "flat after the line";

    // The end room's intercom answers the piece's pick-up (which the piece raises through the ending).
    PlayIntercomStartEndDialog* end = Dialog(false);
    ASSERT_NE(end, nullptr) << "the end room carries an intercom too";
    Intercom* endIntercom = end->sceneObject().GetComponent<Intercom>();
    auto endings = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::MuralPickupEndingSetup>(true);
    ASSERT_EQ(endings.size(), 1u);
    endings.front()->InvokePickupEvent();
    For(1.0f);
    EXPECT_FALSE(endIntercom->audioEntity().IsValid()) << "still waiting";
    For(1.0f);
    EXPECT_TRUE(endIntercom->audioEntity().IsValid()) << "the end line plays";
}

TEST_F(IntercomBootTest, TheEndlessDungeonsIntercomsStaySilent) {
    Boot(false);
    EntityEvents::Invoke(Verrin::WildWeave::LoadRandomDungeonSceneEvent(1234, Verrin::WildWeave::TeleportEffectType::None));
    ASSERT_TRUE(Loaded());
    PlayIntercomStartEndDialog* start = Dialog(true);
    ASSERT_NE(start, nullptr);
    For(4.0f);
    EXPECT_FALSE(start->sceneObject().GetComponent<Intercom>()->audioEntity().IsValid());
    EXPECT_TRUE(start->enabled()) << "nothing played";
}

} // namespace
} // namespace IntercomBootTests
