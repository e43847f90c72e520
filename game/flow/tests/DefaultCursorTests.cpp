#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/EngineFixture.h"
#include "game/flow/DefaultCursor.h"

using Verrin::WildWeave::DefaultCursor;

namespace {

class DefaultCursorTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::InputSystem::Reset();
        Engine::RenderStep::Reset();
        Engine::Cursor::Reset();
        cursor.SubscribeStateChangedEvent(Verrin::Input::CursorStateChangedEventHandler::FromLambda(
            this, [this](bool locked, bool isVirtual) { changes.emplace_back(locked, isVirtual); }));
    }
    void TearDown() override {
        Engine::Cursor::Reset();
        Engine::InputSystem::Reset();
        Engine::RenderStep::Reset();
        EngineFixture::TearDown();
    }

    DefaultCursor cursor;
    std::vector<std::pair<bool, bool>> changes;
};

} // namespace

TEST_F(DefaultCursorTest, TheHighestPriorityDecidesAndOnlyChangesAreRaised) {
    EXPECT_TRUE(cursor.WantToSetLock("menu", 5, true, false));
    EXPECT_TRUE(cursor.WantToSetLock("look", 1, false, false)); // below the menu: nothing changes
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(cursor.IsLocked());

    cursor.RemoveLock("menu");
    EXPECT_FALSE(cursor.IsLocked());
    cursor.RemoveLock("nobody"); // no entry: no check, no event
    cursor.RemoveLock("look");   // removes the entry; the state stays free
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
}

TEST_F(DefaultCursorTest, ARequestAgainReplacesInPlaceOrMovesByItsNewPriority) {
    cursor.WantToSetLock("a", 3, true, false);
    cursor.WantToSetLock("b", 3, false, true); // after "a": "a" still decides
    EXPECT_TRUE(cursor.IsLocked());
    EXPECT_FALSE(cursor.IsVirtual());

    // Same key and priority, other flags: replaced where it stands, still on top.
    EXPECT_FALSE(cursor.WantToSetLock("a", 3, false, false));
    EXPECT_FALSE(cursor.IsVirtual());
    // Another priority: moved; at 2 it falls below "b", which now decides.
    EXPECT_FALSE(cursor.WantToSetLock("a", 2, true, false));
    EXPECT_TRUE(cursor.IsVirtual());
    // Equal priority goes after the entries already there: "c" at 3 does not beat "b".
    EXPECT_FALSE(cursor.WantToSetLock("c", 3, true, false));
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}, {false, true}}));
}

TEST_F(DefaultCursorTest, StartsAtTheScreenCentreAndFollowsAMouseOnlyWhenThereIsOne) {
    Engine::Screen::SetResolution(800, 600);
    cursor.Initialize();
    cursor.Tick();
    EXPECT_FALSE(cursor.IsPhysicalMouseAvailable());
    EXPECT_EQ(cursor.Position(), Engine::Vector2(400.0f, 300.0f));

    Engine::Mouse& mouse = Engine::InputSystem::AddDevice<Engine::Mouse>();
    mouse.MoveTo(Engine::Vector2(10.0f, 20.0f));
    Frames(1);
    cursor.Tick();
    EXPECT_TRUE(cursor.IsPhysicalMouseAvailable());
    EXPECT_EQ(cursor.Position(), Engine::Vector2(10.0f, 20.0f));
}

// The requests drive the engine's cursor: locked and hidden, free and hidden for the virtual cursor,
// free and shown with no request. A lock set on the engine's cursor behind the requests' back is what
// IsLocked reads, and the next check puts back what the top entry wants.
TEST_F(DefaultCursorTest, TheEnginesCursorFollowsTheTopRequest) {
    using Engine::Cursor;
    using Engine::CursorLockMode;
    cursor.WantToSetLock("look", 1, true, false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    cursor.WantToSetLock("menu", 5, false, true);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_FALSE(Cursor::visible());
    cursor.RemoveLock("menu");
    cursor.RemoveLock("look");
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());

    Cursor::SetLockState(CursorLockMode::Locked);
    EXPECT_TRUE(cursor.IsLocked());
    changes.clear();
    EXPECT_FALSE(cursor.WantToSetLock("menu", 5, false, false));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{false, false}}));
}
