/*
 * Exercises a LevelSelector over a mural of numbered levels, with time advanced in fixed frames.
 * Input arrives as button steps, lever pulls, mode presses and events; the outcome is read from
 * the selector's own number, the loader's level, the text on the displays and a set of counters
 * fed by delegates. A progression record and the mural's optional cap decide the highest open
 * level. A held button keeps stepping until ExitTrigger, so a test must release it before it can
 * press again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/events/LoadDungeonLevelSelector.h"
#include "game/flow/places/LevelSelector.h"
#include "game/mural/TextLabel.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace LevelSelectorTests {

using namespace Verrin::WildWeave;
using Verrin::Entities::Events::EntityEvents;

namespace {

// Seconds per frame. A step or delay can be seen at most this much after it falls due, which is
// the slack the timing checks allow.
constexpr float Frame = 0.05f;

// A columns x rows mural with pieces in reading order, optionally capped.
MuralSO* MakeMural(int32_t id, int columns, int rows, Verrin::Common::OverrideProperty<int32_t> cap = {}) {
    // Allocated with new; the fixture keeps the pointer and destroys the mural in TearDown.
    auto* mural = new MuralSO("Mural " + std::to_string(id));
    const int count = columns * rows;
    std::vector<Engine::Vector2> offsets(static_cast<std::size_t>(count), Engine::Vector2(0.0f, 0.0f));
    std::vector<MuralSO::PieceToLevel> pieceToLevel;
    std::vector<int32_t> levelToPiece;
    for (int i = 0; i < count; ++i) {
        // Piece i holds level i + 1, so in a 10 x 10 mural piece 0 is level 1 and piece 99 is
        // level 100. The second table leads back from the level's place in the order to the piece.
        pieceToLevel.push_back({i + 1});
        levelToPiece.push_back(i);
    }
    mural->SetData(id, {columns, rows}, cap, offsets, pieceToLevel, levelToPiece);
    return mural;
}

class LevelSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        // Boot asks for the scene by name, so it is registered first; its builder adds nothing,
        // and the tests create the objects they need.
        Engine::SceneManager::RegisterScene("Courtyard", [](Engine::Scene&) {});
        Engine::Application::Boot("Courtyard");
        EntityEvents::SubscribeTo<LevelChangedEvent>(levelChanged);
        EntityEvents::SubscribeTo<RandomLevelSelectedEvent>(randomSelected);
    }
    void TearDown() override {
        // Both delegates capture the fixture, so they must be unsubscribed before it is destroyed;
        // otherwise a later event would call into a dead object.
        EntityEvents::UnsubscribeFrom<LevelChangedEvent>(levelChanged);
        EntityEvents::UnsubscribeFrom<RandomLevelSelectedEvent>(randomSelected);
        // Null when a test made no mural.
        if (mural != nullptr) Engine::Object::DestroyImmediate(mural);
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Frame);
    }
    // Adding 0.5 before the cast rounds to the nearest count, so a quotient that comes out as
    // 19.99999 still gives 20 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

    // A selector for a 10 x 10 mural (capped when asked) with `completed` levels done, two displays.
    LevelSelector* Make(int completed, Verrin::Common::OverrideProperty<int32_t> cap = {}) {
        mural = MakeMural(3, 10, 10, cap);
        // The id must match the mural's for the progress to count. Completing level 3 opens levels
        // 1 to 4; with 0 nothing is recorded and level 1 alone is open.
        if (completed > 0) progression->SetLevelComplete(3, completed);
        Engine::SceneObject* object = Engine::SceneObject::Create("Level selector");
        // Stays inactive until the references, the progression and the listeners are in place,
        // because the selector already shows its starting level once it is active.
        object->SetActive(false);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        loader = Engine::SceneObject::Create("Loader")->AddComponent<LoadDungeonLevelSelector>();
        displays = {Engine::SceneObject::Create("Left digits")->AddComponent<TextLabel>(),
                    Engine::SceneObject::Create("Right digits")->AddComponent<TextLabel>()};
        auto* selector = object->AddComponent<LevelSelector>();
        selector->SetReferences({displays[0], displays[1]}, loader, mural);
        selector->SetServices(progression);
        selector->LeverPullUpEvent().Add(Engine::Action::FromLambda(this, [this] { ++pullsUp; }));
        selector->LeverPullDownEvent().Add(Engine::Action::FromLambda(this, [this] { ++pullsDown; }));
        selector->LevelChangeEvent().Add(Engine::Action::FromLambda(this, [this] { ++levelChangeList; }));
        object->SetActive(true);
        return selector;
    }

    // The selector, the loader and both displays must agree, so a step that reaches just some of
    // them fails here.
    void ExpectShows(LevelSelector* selector, int level, const char* when) const {
        EXPECT_EQ(selector->LevelNumber(), level) << when;
        EXPECT_EQ(loader->Level(), level) << when;
        for (const TextLabel* display : displays) EXPECT_EQ(display->text(), std::to_string(level)) << when;
    }

    // One press: a step at once, released before the next.
    static void Press(LevelSelector* selector, int num) {
        // The step happens inside this call. The single frame of 0.05 s that follows is far below
        // the shortest repeat interval of 0.2 s, so a press never counts twice.
        selector->NumberUpOrDown(num);
        Frames(1);
        selector->ExitTrigger();
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::shared_ptr<LevelProgressionSaveData> progression = std::make_shared<LevelProgressionSaveData>();
    MuralSO* mural = nullptr;
    LoadDungeonLevelSelector* loader = nullptr;
    std::vector<TextLabel*> displays;
    // The counters run for the whole test unless it clears them. levelChangeList counts the
    // selector's own event, levelChangedEvents the one sent through EntityEvents.
    int pullsUp = 0, pullsDown = 0, levelChangeList = 0, levelChangedEvents = 0, randomEvents = 0;
    // Kept as members so that TearDown can pass the same delegates to UnsubscribeFrom that SetUp
    // subscribed.
    Engine::Delegate<void(LevelChangedEvent&)> levelChanged =
        Engine::Delegate<void(LevelChangedEvent&)>::FromLambda(this, [this](LevelChangedEvent&) { ++levelChangedEvents; });
    Engine::Delegate<void(RandomLevelSelectedEvent&)> randomSelected =
        Engine::Delegate<void(RandomLevelSelectedEvent&)>::FromLambda(this, [this](RandomLevelSelectedEvent&) { ++randomEvents; });
};

} // namespace

// The selector starts at the highest level open and wraps at both ends of 1 .. that level.
TEST_F(LevelSelectorTest, StepsWrapWithinTheOpenLevels) {
    // The highest open level is one past the completed ones, limited by the cap and by the mural's
    // size: 3 completed gives 4, 7 completed would give 8 but the cap makes it 2, and 100
    // completed stays at 100 because there is no level 101.
    const struct {
        const char* name;
        int completed;
        Verrin::Common::OverrideProperty<int32_t> cap;
        int maxLevel;
    } cases[] = {
        {"nothing completed", 0, {}, 1},
        {"levels 1 to 4 open", 3, {}, 4},
        {"capped below the progress", 7, Verrin::Common::OverrideProperty<int32_t>(2, true), 2},
        {"every level completed", 100, {}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The progression and the mural are shared by the rows, so both are renewed; otherwise the
        // 7 levels of one row would count in the next.
        progression->Reset();
        if (mural != nullptr) Engine::Object::DestroyImmediate(mural);
        LevelSelector* selector = Make(c.completed, c.cap);
        EXPECT_EQ(selector->GetMaxLevel(), c.maxLevel);
        ExpectShows(selector, c.maxLevel, "when created");
        // With one level open both presses wrap onto level 1 itself, so the first row expects 1
        // throughout.
        Press(selector, +1);
        ExpectShows(selector, 1, "up from the top");
        Press(selector, -1);
        ExpectShows(selector, c.maxLevel, "down from 1");
        Engine::Object::DestroyImmediate(&selector->sceneObject());
    }
}

// The interval in force shrinks linearly with the time held, from 0.75 s to 0.2 s after 2 s; each step
// comes on the first frame at which the time since the last one reaches it.
TEST_F(LevelSelectorTest, HoldingStepsFasterTheLongerTheButtonIsHeld) {
    // Gives 0.75 s at the start, 0.475 s after 1 s held and 0.2 s from 2 s on.
    auto interval = [](float held) { return 0.75f - 0.55f * std::min(held / 2.0f, 1.0f); };
    LevelSelector* selector = Make(100);
    // Make(100) starts at level 100, and one step up wraps to 1. That leaves room to count upwards
    // without meeting the wrap again.
    Press(selector, +1); // to level 1, so that holding up counts 2, 3, ...
    std::vector<float> stepTimes;
    selector->NumberUpOrDown(+1);
    int last = selector->LevelNumber();
    EXPECT_EQ(last, 2) << "the first step comes at once";
    float held = 0.0f;
    stepTimes.push_back(held);
    // Samples the number after each frame and notes the time held whenever it changed, so the
    // recorded times are multiples of the frame length.
    while (held < 4.0f) {
        Frames(1);
        held += Frame;
        if (selector->LevelNumber() != last) {
            EXPECT_EQ(selector->LevelNumber(), last + 1) << "one step at a time";
            last = selector->LevelNumber();
            stepTimes.push_back(held);
        }
    }
    ASSERT_GE(stepTimes.size(), 12u);
    EXPECT_GT(stepTimes[1], 0.5f) << "slow at first";
    for (std::size_t i = 1; i < stepTimes.size(); ++i) {
        const float gap = stepTimes[i] - stepTimes[i - 1];
        // Two bounds pin each step to one frame: the gap has reached the interval in force now,
        // and one frame earlier it had not. For the first repeat, 0.6 s held gives an interval of
        // 0.585 s, which is reached; at 0.55 s the interval was 0.599 s, which was not. The 0.001
        // s takes up rounding in the summed times.
        EXPECT_GE(gap, interval(stepTimes[i]) - 1e-3f) << "step " << i;
        EXPECT_LT(gap - Frame, interval(stepTimes[i] - Frame) + 1e-3f) << "step " << i << " came late";
        // Beyond 2 s the interval stays at 0.2 s, so the gap may exceed it by no more than one
        // frame.
        if (stepTimes[i - 1] >= 2.0f) {
            EXPECT_NEAR(gap, 0.2f, Frame + 1e-3f) << "step " << i << " at the fastest";
        }
    }
    selector->ExitTrigger();
    const int released = selector->LevelNumber();
    // Long enough for about five more steps at the fastest rate, had the hold gone on.
    Seconds(1.0f);
    EXPECT_EQ(selector->LevelNumber(), released) << "no steps once released";
}

TEST_F(LevelSelectorTest, AHeldSequenceIgnoresNewPressesUntilExitTriggerAlsoAcrossADisable) {
    LevelSelector* selector = Make(5); // levels 1 to 6, starting at 6
    selector->NumberUpOrDown(+1);
    ExpectShows(selector, 1, "first step");
    EXPECT_EQ(levelChangedEvents, 1);
    EXPECT_EQ(levelChangeList, 1);
    // Disabling does not end the hold. It stops the stepping, and the selector still waits for
    // ExitTrigger afterwards.
    selector->SetEnabled(false);
    Seconds(2.0f);
    ExpectShows(selector, 1, "a disabled selector does not step");
    selector->SetEnabled(true);
    // Longer than the slowest interval of 0.75 s, so a hold that resumed its stepping after the
    // enable would show up here.
    Seconds(1.0f);
    selector->NumberUpOrDown(-1);
    Frames(1);
    ExpectShows(selector, 1, "still held after enabling again");
    EXPECT_EQ(levelChangedEvents, 1);
    selector->ExitTrigger();
    selector->NumberUpOrDown(-1);
    // The same press that was ignored before now counts, and steps down from 1 to the top level,
    // 6.
    ExpectShows(selector, 6, "after ExitTrigger");
    EXPECT_EQ(levelChangedEvents, 2);
}

TEST_F(LevelSelectorTest, TheEndlessModeShowsInfinityRefusesStepsAndTheFortressModeGoesBackToTheHighestLevel) {
    LevelSelector* selector = Make(2);
    // Leaves level 3, the highest open one, for level 2, so that the return at the end can be told
    // apart from a return to the last number shown.
    Press(selector, -1);
    ExpectShows(selector, 2, "stepped down");
    // Cleared so that the counts below cover the mode changes alone, without the step just made.
    levelChangedEvents = 0;

    selector->InfinityModeButtonPress();
    EXPECT_TRUE(selector->IsRandomLevelMode());
    EXPECT_TRUE(loader->RandomLevelMode());
    EXPECT_EQ(randomEvents, 1);
    for (const TextLabel* display : displays) EXPECT_EQ(display->text(), "\u221E");
    Press(selector, +1);
    EXPECT_EQ(levelChangedEvents, 0) << "no stepping in endless mode";
    EXPECT_TRUE(loader->RandomLevelMode());

    selector->FortressModeButtonPress();
    EXPECT_FALSE(selector->IsRandomLevelMode());
    EXPECT_FALSE(loader->RandomLevelMode());
    EXPECT_EQ(levelChangedEvents, 1);
    ExpectShows(selector, 3, "back in the mural's dungeon");
}

TEST_F(LevelSelectorTest, LeverEventsWithinTheDelayAreDropped) {
    LevelSelector* selector = Make(0);
    // Longer than the 2 s delay, so the first pull is accepted even if the delay also counts from
    // the selector's creation.
    Seconds(2.5f);
    selector->LeverPullUp();
    EXPECT_EQ(pullsUp, 1);
    Seconds(1.0f);
    selector->LeverPullDown();
    // The mode press comes 1 s after the accepted pull. Its lever event is dropped with the other
    // one, but the change of mode is not tied to the delay.
    selector->InfinityModeButtonPress();
    EXPECT_EQ(pullsDown, 0) << "within 2 s of the last";
    EXPECT_EQ(pullsUp, 1);
    EXPECT_TRUE(selector->IsRandomLevelMode()) << "the mode changes all the same";
    // Now 2.5 s after the accepted pull but just 1.5 s after the dropped ones. The next pull gets
    // through, so a dropped event does not start the delay again.
    Seconds(1.5f);
    EntityEvents::Invoke(LevelSelectorUnlockedEvent{});
    EXPECT_EQ(pullsDown, 1) << "unlocking pulls the lever down";
    selector->SetEnabled(false);
    // Waits out the delay once more, so that the silence that follows can come from being disabled
    // and nothing else.
    Seconds(2.5f);
    EntityEvents::Invoke(LevelSelectorUnlockedEvent{});
    EXPECT_EQ(pullsDown, 1) << "a disabled selector does not listen";
}

TEST_F(LevelSelectorTest, EveryMainColliderIgnoresEveryListedCollider) {
    auto box = [](const char* name) { return Engine::SceneObject::Create(name)->AddComponent<Engine::BoxCollider>(); };
    Engine::Collider* lever = box("Lever");
    Engine::Collider* base = box("Base");
    Engine::Collider* frame = box("Frame");
    Engine::Collider* post = box("Post");
    Engine::Collider* other = box("Other");
    // Assigned to the fixture's member so that TearDown destroys it, although Make is not used
    // here.
    mural = MakeMural(3, 2, 2);
    Engine::SceneObject* object = Engine::SceneObject::Create("Level selector");
    object->SetActive(false);
    auto* selector = object->AddComponent<LevelSelector>();
    // No displays and no loader: the selector must still start up and settle on level 1.
    selector->SetReferences({}, nullptr, mural);
    selector->SetServices(progression);
    // Set before activation, which is when the pairs take effect. Two main and two listed
    // colliders give four ignored pairs.
    selector->SetColliders({lever, base}, {frame, post});
    object->SetActive(true);
    for (Engine::Collider* main : {lever, base})
        for (Engine::Collider* ignored : {frame, post}) EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(main, ignored));
    // The main colliders still collide with one another, and a collider that is not listed is
    // unaffected.
    EXPECT_FALSE(Engine::Physics::GetIgnoreCollision(lever, base));
    EXPECT_FALSE(Engine::Physics::GetIgnoreCollision(lever, other));
    EXPECT_EQ(selector->LevelNumber(), 1);
}

} // namespace LevelSelectorTests
