// The demolisher's countdown in the runner's crypt: the shipped demolisher, made in the next room by the
// scene's injecting instantiator as the spawners make creatures, attacks as its behaviour graph does
// (StartAttack); its countdown shakes its head and hands once the attack cry plays, and speeds its
// mover up near the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/adapters/Demolisher.h"
#include "game/agents/golem/demolisher/DemolisherTickingBehavior.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/explosive/ExplosiveTicker.h"

namespace DemolisherBootTests {

namespace {

using Engine::Vector3;
using Verrin::WildWeave::Agents::Golem::DemolisherBehavior;
using Verrin::WildWeave::Agents::Golem::GolemMover;
using Verrin::WildWeave::Variations::Demolisher::Code::DemolisherTickingBehavior;

class DemolisherBootTest : public GameTest::DungeonGame {
protected:
    // The fastest of the shaken bodies.
    static float FastestShaken(const DemolisherTickingBehavior& ticking) {
        // The search starts at zero, so null handles are skipped and an empty list gives 0 rather
        // than failing.
        float fastest = 0.0f;
        for (const auto& body : ticking._madness)
            if (const Engine::ArticulationBody* b = body.Get()) fastest = std::max(fastest, b->velocity().magnitude());
        return fastest;
    }
};

} // namespace

// Peak speeds are taken over two stretches of one countdown, down to 3.6 on the timer and from
// there to 1.5, and then compared. The cry must fall in the second stretch, so a change to the
// countdown's timing means moving both bounds.
TEST_F(DemolisherBootTest, ItsCountdownShakesItsBodiesAfterTheCryAndSpeedsItsMoverUp) {
    Boot(false);
    ASSERT_GT(LoadMuralLevelWith<Verrin::WildWeave::Agents::Golem::GolemBehavior>(0), 0);
    const Engine::Tile& next = *WildWeave::ActiveDungeon::Dungeon()->mainPathTiles()[1].Get();
    const Engine::ObjectTemplate* shipped = Engine::TemplateLibrary::Find("demolisher");
    ASSERT_NE(shipped, nullptr);
    Vector3 at = next.worldBounds().center();
    // The bounds' centre would leave it in mid-air, so the height is taken from the lowest point
    // of the room plus 0.36.
    at.y = next.worldBounds().min().y + 0.36f;
    Engine::SceneObject* demolisher = Scene().InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
        *shipped, Engine::TemplatePlacement::At(at, Engine::Quaternion::identity()));
    ASSERT_NE(demolisher, nullptr);
    auto* behaviour = demolisher->GetComponent<DemolisherBehavior>();
    auto* ticking = demolisher->GetComponent<DemolisherTickingBehavior>();
    auto* mover = demolisher->GetComponent<GolemMover>();
    auto* ticker = demolisher->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
    ASSERT_TRUE(behaviour != nullptr && ticking != nullptr && mover != nullptr && ticker != nullptr);
    ASSERT_EQ(ticking->_madness.size(), 3u);
    For(1.0f);
    ASSERT_EQ(ticking->ResetShaderTimes().size(), 1u) << "the chest's liquid";
    // Read before the attack starts, since the countdown itself changes this value and both later
    // speed checks depend on it.
    const float baseSpeed = mover->MaxSpeedBase();

    behaviour->StartAttack();
    float calm = 0.0f;
    // The second condition keeps frames running until ticking has begun, because the timer's value
    // alone does not show that the countdown is under way.
    while (ticker->TickingTimer() > 3.6f || !ticker->IsTicking()) {
        Frame();
        calm = std::max(calm, FastestShaken(*ticking));
        // Ends the test if the countdown runs out here, instead of letting the loop wait on a
        // ticker that has stopped.
        ASSERT_FALSE(ticker->HasFinishedTicking());
    }
    EXPECT_FALSE(ticking->HasPlayedAttackAudio());
    EXPECT_EQ(mover->MaxSpeedBase(), baseSpeed);
    float shaken = 0.0f;
    while (ticker->TickingTimer() > 1.5f) {
        Frame();
        shaken = std::max(shaken, FastestShaken(*ticking));
    }
    EXPECT_TRUE(ticking->HasPlayedAttackAudio());
    // The margin sets the shaking apart from ordinary movement: if the calm peak was 0.2, the
    // shaken peak has to exceed 0.7.
    EXPECT_GT(shaken, calm + 0.5f) << "the cry set its head and hands shaking";
    EXPECT_TRUE(ticking->HasSpedUp());
    EXPECT_FLOAT_EQ(mover->MaxSpeedBase(), 10000.0f);
    // Calling front() is sound because the list was asserted to hold exactly one entry before the
    // attack.
    EXPECT_LT(ticking->ResetShaderTimes().front()->TimeMultiplier(), 1.5f) << "the liquid slows as the time runs out";
}

} // namespace DemolisherBootTests
