// The despawner's count, lifetime and marking rules and its shrink, on the real frame loop (the
// rules about tiles and cameras are played in a generated crypt by the runner's boot tests).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/common/timing/LoadTimeHooks.h"

namespace DungeonObjectDespawnerTests {

using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;

namespace {

// Each test gets its own despawner on a booted, empty level. The tests call Step by hand with the
// delta time they need; only the last one calls OnEnable and lets the routine do the stepping.
class DespawnerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        // Boot asks for the scene by name, so "Level" has to be registered before it.
        Engine::Application::Boot("Level");
        WildWeave::ActiveDungeon::Reset();
        despawner = std::make_unique<DungeonObjectDespawner>();
    }
    void TearDown() override {
        // The despawner goes first, while the engine it belongs to is still up.
        despawner.reset();
        EngineFixture::TearDown();
    }
    // Marks in creation order, so index 0 is the oldest. It returns handles rather than pointers
    // because the tests ask about objects that may have been destroyed.
    std::vector<Engine::Handle<Engine::SceneObject>> Mark(int count) {
        std::vector<Engine::Handle<Engine::SceneObject>> marked;
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject* piece = Engine::SceneObject::Create("Piece " + std::to_string(i));
            despawner->MarkForDespawn(piece);
            marked.emplace_back(piece);
        }
        return marked;
    }
    static int Alive(const std::vector<Engine::Handle<Engine::SceneObject>>& objects) {
        int alive = 0;
        for (const auto& o : objects) alive += o.Get() != nullptr ? 1 : 0;
        return alive;
    }
    std::unique_ptr<DungeonObjectDespawner> despawner;
};

} // namespace

TEST_F(DespawnerTest, TheOldestGoThreeAFrameWhileMoreThanTheCountAreMarked) {
    // With a limit of 20, 23 marked objects are 3 too many, which is also the per-frame cap, so
    // one Step brings the list to exactly 20. The shortest default lifetime is 10 s, so 0.02 s
    // lets none run out.
    const auto marked = Mark(23);
    despawner->Step(0.02f);
    Frames(1);
    EXPECT_EQ(despawner->DespawnObjects().size(), 20u);
    EXPECT_EQ(marked[0].Get(), nullptr);
    EXPECT_EQ(marked[2].Get(), nullptr);
    EXPECT_NE(marked[3].Get(), nullptr) << "the three oldest, whatever their time left";
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(marked[3].Get()));
}

TEST_F(DespawnerTest, LifetimesRunOutAndWithoutThemObjectsStayOutsideADungeon) {
    // Equal ends make the drawn lifetime exactly 1 s: 0.9 s leaves 0.1 s, and the next 0.2 s uses
    // it up. Two objects are under the cap of three, so both go in the same Step.
    despawner->_maxDurationRange = Verrin::Common::OverrideProperty<Verrin::Common::Range>({1.0f, 1.0f}, true);
    const auto timed = Mark(2);
    despawner->Step(0.9f);
    EXPECT_EQ(despawner->DespawnObjects().size(), 2u);
    despawner->Step(0.2f);
    Frames(1);
    EXPECT_EQ(Alive(timed), 0) << "1 s each";

    despawner->_maxDurationRange = Verrin::Common::OverrideProperty<Verrin::Common::Range>({1.0f, 1.0f}, false);
    const auto untimed = Mark(2);
    // 50 s in all, far past the 1 s that the range would have given had it been on.
    for (int i = 0; i < 10; ++i) despawner->Step(5.0f);
    EXPECT_EQ(Alive(untimed), 2) << "no lifetime, no dungeon, under the count";
}

TEST_F(DespawnerTest, AnObjectIsMarkedOnceAndADestroyedOneIsDroppedQuietly) {
    Engine::SceneObject* piece = Engine::SceneObject::Create("Piece");
    despawner->MarkForDespawn(piece);
    despawner->MarkForDespawn(piece);
    DungeonObjectDespawner other;
    other.MarkForDespawn(piece);
    despawner->MarkForDespawn(nullptr);
    EXPECT_EQ(despawner->DespawnObjects().size(), 1u);
    EXPECT_TRUE(other.DespawnObjects().empty()) << "marked by any despawner counts";
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(piece));
    // The despawner isn't told about this, so the next Step has to notice the dead handle and drop
    // its entry.
    Engine::Object::DestroyImmediate(piece);
    despawner->Step(0.02f);
    EXPECT_TRUE(despawner->DespawnObjects().empty());
}

TEST_F(DespawnerTest, WithTheShrinkOnARemovedObjectShrinksForItsDurationFirst) {
    // A limit of 0 makes a single marked object due at the next Step, whatever its lifetime.
    despawner->_maxObjectCount = 0;
    despawner->_scaleDownAnimationDuration = Verrin::Common::OverrideProperty<float>(0.5f, true);
    const auto marked = Mark(1);
    despawner->Step(0.02f);
    ASSERT_NE(marked[0].Get(), nullptr);
    // 10 frames of 0.02 s are 0.2 s of the 0.5 s shrink; the 20 after them bring it to 0.6 s, past
    // its end.
    Frames(10, 0.02f);
    ASSERT_NE(marked[0].Get(), nullptr) << "still shrinking";
    EXPECT_LT(marked[0]->transform().localScale().x, 1.0f);
    Frames(20, 0.02f);
    EXPECT_EQ(marked[0].Get(), nullptr) << "gone after 0.5 s";

    despawner->_scaleDownAnimationDuration = Verrin::Common::OverrideProperty<float>(0.5f, false);
    const auto quick = Mark(1);
    despawner->Step(0.02f);
    Frames(1);
    EXPECT_EQ(quick[0].Get(), nullptr) << "without the shrink it goes at once";
}

TEST_F(DespawnerTest, TheRoutineRunsFromLoadingToDestruction) {
    despawner->OnEnable();
    despawner->_maxObjectCount = 0;
    const auto marked = Mark(2);
    Frames(2);
    EXPECT_EQ(Alive(marked), 0);
    despawner->OnDisable();
    // Still one more than the limit of 0, so it survives only because nothing steps the despawner
    // any more.
    const auto later = Mark(1);
    Frames(2);
    EXPECT_EQ(Alive(later), 1);
}

} // namespace DungeonObjectDespawnerTests
