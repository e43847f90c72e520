/*
 * Checks which rig the manager makes, when it makes it and what the user then holds. Each test
 * prepares the fixture, wakes the manager through MakeManager and steps frames where later
 * behaviour matters. On a flat screen the rig exists as soon as the manager has woken. With a
 * loader running, the loader's name picks the rig, and an unknown name leaves the user unloaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "packages/scene/user/testing/RigTestSupport.h"

namespace UserRigManagerTests {

using namespace Verrin::Scene::User;
using Verrin::Scene::User::Tests::RigFixture;

namespace {

// Only objects with a CameraRig are counted, and the name must match exactly, so "Oculus Rig" does
// not count as "Oculus Rig(Clone)".
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (CameraRig* rig : Engine::SceneManager::FindObjectsOfType<CameraRig>(true))
        if (rig->sceneObject().name() == name) ++n;
    return n;
}

} // namespace

TEST_F(RigFixture, FlatScreenMakesTheMonitorRigAsTheManagerWakes) {
    Engine::LogCapture log;
    auto user = User();
    bool loadedSawRigs = false;
    // Starts at a value other than the expected None, so the check fails if the listener never
    // runs.
    DisplayMode loadedSawMode = DisplayMode::Monitor;
    UserRigManager* manager = nullptr;
    // The event is raised inside MakeManager, before the local pointer is assigned, so the
    // listener reaches the manager through Instance.
    user->SubscribeLoadedEvent(Engine::Action::FromLambda(this, [&] {
        loadedSawRigs = UserRigManager::Instance()->HasInitializedRigs();
        loadedSawMode = UserRigManager::Instance()->DisplayMode();
    }));
    manager = MakeManager();

    EXPECT_FALSE(manager->VRModeActive());
    EXPECT_TRUE(manager->HasInitializedRigs());
    EXPECT_EQ(manager->DisplayMode(), DisplayMode::Monitor);
    ASSERT_TRUE(user->IsLoaded());
    EXPECT_TRUE(loadedSawRigs);
    // Listeners run when the rigs already count as initialized but the display mode is not set
    // yet. It reads Monitor only after MakeManager returns.
    EXPECT_EQ(loadedSawMode, DisplayMode::None);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "App Version: "));

    // The rig sits at zero under the container, the hands at zero in its hand containers.
    ASSERT_EQ(rigContainer->transform().childCount(), 1u);
    Engine::Transform& rig = rigContainer->transform().GetChild(0);
    EXPECT_EQ(rig.sceneObject().name(), "Monitor Rig(Clone)");
    EXPECT_TRUE(rig.localPosition().ExactlyEquals(Engine::Vector3::zero()));
    EXPECT_EQ(hands[0]->transform().parent(), &rig.GetChild(1));
    EXPECT_EQ(hands[1]->transform().parent(), &rig.GetChild(2));
    EXPECT_TRUE(hands[0]->transform().localPosition().ExactlyEquals(Engine::Vector3::zero()));
    EXPECT_EQ(user->Head()->Camera(), rig.GetChild(0).sceneObject().GetComponent<Engine::Camera>());
    EXPECT_EQ(user->GameObject(), rigContainer);
    EXPECT_EQ(user->LeftHand()->Transform().position(), rig.GetChild(1).position());

    // A further frame must not make a second rig.
    Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(rigContainer->transform().childCount(), 1u);
    EXPECT_EQ(CountObjectsNamed("Phone Rig(Clone)"), 0);
}

TEST_F(RigFixture, EachLoaderNameGetsItsRigAndOthersWait) {
    struct Case {
        const char* loader;
        bool chosen;
        DisplayMode mode;
        const char* rig;
    };
    // Names are matched with their case, so "oculus loader" finds nothing. "Monitor Mode" is a
    // running loader too, so VR is active and no monitor rig is made for it.
    const Case cases[] = {
        {"Oculus Loader", true, DisplayMode::Oculus, "Oculus Rig(Clone)"},
        {"Open VR Loader", true, DisplayMode::OpenVR, "SteamVR Rig(Clone)"},
        {"PSVR Loader", true, DisplayMode::PSVR, "PSVR Rig(Clone)"},
        {"oculus loader", false, DisplayMode::None, nullptr},
        {"Monitor Mode", false, DisplayMode::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        // Each case needs a fresh engine and container, so the fixture is torn down and set up
        // again by hand.
        TearDown();
        SetUp();
        Engine::LogCapture log;
        StartLoader(c.loader);
        UserRigManager* manager = MakeManager();
        for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.02f);
        EXPECT_TRUE(manager->VRModeActive());
        EXPECT_EQ(manager->HasInitializedRigs(), c.chosen);
        EXPECT_EQ(manager->DisplayMode(), c.mode);
        EXPECT_EQ(User()->IsLoaded(), c.chosen);
        if (c.rig != nullptr) {
            EXPECT_EQ(CountObjectsNamed(c.rig), 1);
        } else {
            EXPECT_EQ(rigContainer->transform().childCount(), 0u);
            // Asked as it woke and in each of the three frames.
            std::size_t named = 0;
            for (const auto& entry : log.Entries())
                if (entry.message.find(c.loader) != std::string::npos) ++named;
            EXPECT_EQ(named, 4u);
        }
        EXPECT_EQ(CountObjectsNamed("Phone Rig(Clone)"), 0);
    }
}

TEST_F(RigFixture, ChoiceIsFixedWhenTheManagerWakes) {
    UserRigManager* manager = MakeManager();
    // The loader starts after the manager has woken on a flat screen, so neither the mode nor the
    // rig changes.
    StartLoader("Oculus Loader");
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FALSE(manager->VRModeActive());
    EXPECT_EQ(manager->DisplayMode(), DisplayMode::Monitor);
    EXPECT_EQ(rigContainer->transform().childCount(), 1u);
}

TEST_F(RigFixture, RigWithoutCameraRigIsAnErrorAndLoadsNothing) {
    Engine::LogCapture log;
    rigs.monitorRig = Engine::ObjectTemplate::Create("Bare Rig");
    // The failure reaches the log as an exception entry and does not leave MakeManager, so the
    // test can go on to check the user.
    MakeManager();
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "needs a CameraRig"));
    EXPECT_FALSE(User()->IsLoaded());
}

} // namespace UserRigManagerTests
