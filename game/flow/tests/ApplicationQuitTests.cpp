#include <gtest/gtest.h>

#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/ApplicationQuit.h"
#include "game/menu/QuitGameEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/testing/RigTestSupport.h"

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::ApplicationQuit;

namespace {

class ApplicationQuitTest : public Verrin::Scene::User::Tests::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        Engine::InputSystem::Reset();
        keyboard = &Engine::InputSystem::AddDevice<Engine::Keyboard>();
    }
    void TearDown() override {
        Engine::InputSystem::Reset();
        RigFixture::TearDown();
    }
    static ApplicationQuit* Shell() { return Engine::SceneObject::Create("Shell")->AddComponent<ApplicationQuit>(); }
    // Escape goes down in one frame and comes back up in the next.
    void TapEscape() {
        keyboard->SetKey(Engine::Key::Escape, true);
        Engine::FrameLoop::Step(0.02f);
        keyboard->SetKey(Engine::Key::Escape, false);
        Engine::FrameLoop::Step(0.02f);
    }

    Engine::Keyboard* keyboard = nullptr;
};

} // namespace

TEST_F(ApplicationQuitTest, TheMenusQuitEventQuitsFromAnyEntityWhileEnabled) {
    ApplicationQuit* shell = Shell();
    shell->SetEnabled(false);
    EntityEvents::Invoke(Verrin::Menu::QuitGameEvent{});
    EXPECT_FALSE(Engine::Application::isQuitting()) << "not listening while disabled";
    shell->SetEnabled(true);
    const Verrin::Entities::Entity somewhere = Verrin::Entities::Entity::CreateEmpty();
    EntityEvents::Invoke(Verrin::Menu::QuitGameEvent{}, somewhere, somewhere);
    EXPECT_TRUE(Engine::Application::isQuitting());
}

struct EscapeCase {
    const char* name;
    bool headset;
    bool rigManager;
    bool quits;
};

class EscapeTest : public ApplicationQuitTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, EscapeQuitsInHeadsetPlayOnly) {
    const EscapeCase& c = GetParam();
    if (c.headset) {
        StartLoader("Oculus Loader");
    }
    if (c.rigManager) {
        ASSERT_EQ(MakeManager()->VRModeActive(), c.headset);
    }
    Shell();
    Engine::FrameLoop::Step(0.02f);
    TapEscape();
    EXPECT_EQ(Engine::Application::isQuitting(), c.quits);
}

INSTANTIATE_TEST_SUITE_P(Play, EscapeTest,
                         ::testing::Values(EscapeCase{"Headset", true, true, true},
                                           EscapeCase{"FlatScreen", false, true, false},
                                           EscapeCase{"NoRigManager", true, false, false}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST_F(ApplicationQuitTest, EscapeHeldFromBeforeTheShellDoesNotQuitUntilItGoesDownAgain) {
    StartLoader("Oculus Loader");
    MakeManager();
    keyboard->SetKey(Engine::Key::Escape, true);
    Engine::FrameLoop::Step(0.02f);
    Shell();
    Engine::FrameLoop::Step(0.02f);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FALSE(Engine::Application::isQuitting()) << "held, not pressed in a frame the shell saw";
    keyboard->SetKey(Engine::Key::Escape, false);
    Engine::FrameLoop::Step(0.02f);
    TapEscape();
    EXPECT_TRUE(Engine::Application::isQuitting());
}
