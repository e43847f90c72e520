/*
 * Exercises the cursor's lock mode and visibility, and the mouse axes read by name. All of it is
 * static state shared by the process, so the fixture resets the application, input system and
 * cursor before and after each test. Movement is fed to a Mouse device and read through InputAxes
 * after a frame step has run.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"

namespace {

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::InputSystem::Reset();
        Engine::Cursor::Reset();
    }
    void TearDown() override {
        Engine::Cursor::Reset();
        Engine::InputSystem::Reset();
        Engine::Application::Reset();
    }
};

} // namespace

TEST_F(CursorTest, StartsFreeAndShownAndKeepsWhatIsSet) {
    EXPECT_EQ(Engine::Cursor::lockState(), Engine::CursorLockMode::None);
    EXPECT_TRUE(Engine::Cursor::visible());
    Engine::Cursor::SetLockState(Engine::CursorLockMode::Locked);
    Engine::Cursor::SetVisible(false);
    EXPECT_EQ(Engine::Cursor::lockState(), Engine::CursorLockMode::Locked);
    EXPECT_FALSE(Engine::Cursor::visible());
    Engine::Cursor::Reset();
    EXPECT_EQ(Engine::Cursor::lockState(), Engine::CursorLockMode::None);
    EXPECT_TRUE(Engine::Cursor::visible());
}

TEST_F(CursorTest, MouseAxesAreThisFramesMovementScaled) {
    EXPECT_EQ(Engine::InputAxes::GetAxis("Mouse X"), 0.0f); // no mouse
    Engine::Mouse& mouse = Engine::InputSystem::AddDevice<Engine::Mouse>();
    mouse.MoveBy({30.0f, -10.0f});
    Engine::FrameLoop::Step(0.02f);
    // The axis is the frame's movement times 0.1, so 30 reads as 3.0 and -10 as -1.0.
    EXPECT_FLOAT_EQ(Engine::InputAxes::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Engine::InputAxes::GetAxis("Mouse Y"), -1.0f);
    Engine::FrameLoop::Step(0.02f); // nothing moved since
    EXPECT_EQ(Engine::InputAxes::GetAxis("Mouse X"), 0.0f);
    // Axis names are case-sensitive, and an unknown or null name throws instead of reading zero.
    EXPECT_THROW(Engine::InputAxes::GetAxis("mouse x"), Engine::ArgumentException);
    EXPECT_THROW(Engine::InputAxes::GetAxis(nullptr), Engine::ArgumentException);
}
