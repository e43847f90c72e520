// Rig behaviours: input blocking, floor height, spawn points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/user/ToggleUserInputEventHandler.h"
#include "game/user/UserFloorAdjustmentApplier.h"
#include "game/user/UserSpawnPoint.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "game/user/testing/UserRigTestSupport.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace UserRigBehaviourTests {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using namespace Verrin::WildWeave::User;
using namespace Verrin::WildWeave::Tests;
using ::WildWeave::DisableUserInputComponent;
using ::WildWeave::SetUserInputEvent;

namespace {

// A user has two independent requesters of DisableUserInputComponent here, the handler and a pause
// manager, and the component must stay until both have withdrawn. The two halves of the test
// withdraw them in opposite orders, because a version that simply removed the component on the
// first release would pass one order and fail the other.
TEST(ToggleUserInputEventHandler, InputComesBackOnlyWhenEveryBlockerHasLetGo) {
    Engine::Application::Reset();
    const Entity user = Entity::CreateEmpty();
    Engine::SceneObject* object = Engine::SceneObject::Create("Input toggle");
    // The object stays inactive while the handler is added and given its entity, so the entity is
    // already set when activation enables the handler.
    object->SetActive(false);
    object->AddComponent<ToggleUserInputEventHandler>()->SetEntity(user);
    object->SetActive(true);
    // The value is never read; the variable's address serves as the identity of the second
    // requester, so the add and the remove must pass the same pointer.
    int pauseManager = 0;

    // Raised on any entity, not only the user's.
    EntityEvents::Invoke(SetUserInputEvent{false}, Entity::CreateEmpty(), Entity::Null);
    EXPECT_TRUE(user.Has<DisableUserInputComponent>());
    user.WantToAdd<DisableUserInputComponent>(&pauseManager);
    EntityEvents::Invoke(SetUserInputEvent{true});
    EXPECT_TRUE(user.Has<DisableUserInputComponent>());
    user.WantToRemove<DisableUserInputComponent>(&pauseManager);
    EXPECT_FALSE(user.Has<DisableUserInputComponent>());

    // The other order: the handler's request is the last to go.
    EntityEvents::Invoke(SetUserInputEvent{false});
    user.WantToAdd<DisableUserInputComponent>(&pauseManager);
    user.WantToRemove<DisableUserInputComponent>(&pauseManager);
    EXPECT_TRUE(user.Has<DisableUserInputComponent>());
    EntityEvents::Invoke(SetUserInputEvent{true});
    EXPECT_FALSE(user.Has<DisableUserInputComponent>());

    // After deactivation the handler must no longer react: this event would otherwise put the
    // component back on the user.
    object->SetActive(false);
    EntityEvents::Invoke(SetUserInputEvent{false});
    EXPECT_FALSE(user.Has<DisableUserInputComponent>());
    Engine::Application::Reset();
}

// Leaves both the user's load and the applier's activation to each test, since the height has to
// arrive whichever of the two comes first.
class FloorTest : public UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        // Non-zero x and z let the tests see that the applier changes y alone.
        root->transform().SetLocalPosition({0.5f, 0, -0.25f});
        floor->height = 0.3f;
        object = Engine::SceneObject::Create("Floor applier");
        object->SetActive(false);
        applier = object->AddComponent<UserFloorAdjustmentApplier>();
    }
    Vector3 RootLocal() const { return root->transform().localPosition(); }

    std::shared_ptr<FakeFloorAdjustment> floor = std::make_shared<FakeFloorAdjustment>();
    std::shared_ptr<FakeLocomotionManager> locomotion = std::make_shared<FakeLocomotionManager>();
    Engine::SceneObject* object = nullptr;
    UserFloorAdjustmentApplier* applier = nullptr;
};

// Activation alone leaves y at 0, and the load brings in 0.3. The change to -0.2 then shows that
// the height replaces y and is not added to it, which would give 0.1.
TEST_F(FloorTest, TheRootFollowsTheHeightFromTheLoadOnAndAfterEveryPlacement) {
    applier->SetServices(floor, user, locomotion);
    object->SetActive(true);
    EXPECT_EQ(RootLocal(), Vector3(0.5f, 0, -0.25f));
    LoadUser();
    EXPECT_EQ(RootLocal(), Vector3(0.5f, 0.3f, -0.25f));
    floor->SetHeight(-0.2f);
    EXPECT_EQ(RootLocal(), Vector3(0.5f, -0.2f, -0.25f));
    // A placement that moved the root: the height is put back, x and z stay.
    root->transform().SetLocalPosition({2, 0, 3});
    // The fake does not carry these coordinates to the root: x and z are expected to remain the 2
    // and 3 set by hand. The call matters as the signal that a placement has happened.
    locomotion->SetPosition({1, 0, 1}, Quaternion::identity());
    EXPECT_EQ(RootLocal(), Vector3(2, -0.2f, 3));

    // An inactive applier must ignore height changes, so y keeps -0.2 and does not become 0.4.
    object->SetActive(false);
    floor->SetHeight(0.4f);
    EXPECT_EQ(RootLocal(), Vector3(2, -0.2f, 3));
}

TEST_F(FloorTest, WithoutALocomotionManagerItStillFollowsTheHeight) {
    LoadUser();
    // The user is loaded already, so activation itself has to apply the starting height; no load
    // follows to do it.
    applier->SetServices(floor, user);
    object->SetActive(true);
    EXPECT_EQ(RootLocal(), Vector3(0.5f, 0.3f, -0.25f));
    floor->SetHeight(0.1f);
    EXPECT_EQ(RootLocal(), Vector3(0.5f, 0.1f, -0.25f));
}

// Reports the platform given at construction, so the placing does not depend on the machine that
// runs the test.
class FixedProvider final : public Verrin::Scene::IPlatformProvider {
public:
    explicit FixedProvider(Platform platform) : platform(platform) {}
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Platform platform;
};

// OnPlaced is a free function without access to the fixture, so its counter lives in a
// function-level static. It survives from one test to the next, which is why SetUp sets it to 0
// through the returned reference.
int& PlacedEvents() {
    static int count = 0;
    return count;
}
void OnPlaced() { ++PlacedEvents(); }

class SpawnTest : public UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        // The pause is static state that outlives a test, so it is cleared before and after each
        // one.
        Verrin::Common::VerrinTime::SetPause(false);
        PlacedEvents() = 0;
        EntityEvents::SubscribeTo<UserSpawnPointSetEvent>(Engine::Action::From(&OnPlaced));
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(pose);
        // The pose has to be bound before this call, which resolves the user's dependencies from
        // the container. The fixture keeps the same pose object, so a test can change headTracked
        // later.
        container->Inject(*user);
        object = Engine::SceneObject::Create("Spawn");
        // This transform is also the fallback when no platform entry applies, so its position
        // differs from those of all the points in the tests.
        object->transform().SetPositionAndRotation({4, 0, 2}, Quaternion::Euler(0, 90, 0));
        object->SetActive(false);
        spawn = object->AddComponent<UserSpawnPoint>();
        spawn->SetServices(locomotion, user);
    }
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        // Drops the OnPlaced subscription, so that the next SetUp does not add a second one to it.
        EntityEvents::ClearListeners<UserSpawnPointSetEvent>();
        UserScene::TearDown();
    }
    Engine::Transform* Point(Vector3 position) {
        Engine::SceneObject* point = Engine::SceneObject::Create("Point");
        point->transform().SetPosition(position);
        return &point->transform();
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<ScriptedHeadPose> pose = std::make_shared<ScriptedHeadPose>();
    std::shared_ptr<FakeLocomotionManager> locomotion = std::make_shared<FakeLocomotionManager>();
    Engine::SceneObject* object = nullptr;
    UserSpawnPoint* spawn = nullptr;
};

TEST_F(SpawnTest, AnUntrackedHeadIsWaitedForAtMostAFifthOfASecondThenOneFrame) {
    object->SetActive(true);
    LoadUser();
    int frames = 0;
    // The limit of 100 frames ends the loop when no placement comes, and the assertion below then
    // reports it. It is an ASSERT because the later lines index placements[0].
    while (locomotion->placements.empty() && frames < 100) {
        Engine::FrameLoop::Step(0.05f);
        ++frames;
    }
    ASSERT_EQ(locomotion->placements.size(), 1u);
    // 0.2 s of game time in 0.05 s frames, then one more frame.
    EXPECT_GE(frames, 5);
    // The wait takes 0.2 / 0.05 = 4 frames and the extra frame makes 5; the upper bound leaves one
    // frame of slack.
    EXPECT_LE(frames, 6);
    EXPECT_EQ(locomotion->placements[0].position, Vector3(4, 0, 2));
    EXPECT_LT(Quaternion::Angle(locomotion->placements[0].rotation, Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(PlacedEvents(), 1);
    // Another half second of frames must not place the user again.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.05f);
    EXPECT_EQ(locomotion->placements.size(), 1u);
}

TEST_F(SpawnTest, ATrackedHeadIsPlacedNextFrameButNeverWhilePaused) {
    pose->headTracked = true;
    LoadUser();
    Verrin::Common::VerrinTime::SetPause(true);
    object->SetActive(true);
    // Twenty frames of 0.05 s make one second, well past the 0.2 s limit for an untracked head, so
    // neither tracking nor elapsed time may get round the pause.
    for (int i = 0; i < 20; ++i) Engine::FrameLoop::Step(0.05f);
    EXPECT_TRUE(locomotion->placements.empty());
    Verrin::Common::VerrinTime::SetPause(false);
    Engine::FrameLoop::Step(0.05f);
    EXPECT_EQ(locomotion->placements.size(), 1u);
    EXPECT_EQ(PlacedEvents(), 1);
}

TEST_F(SpawnTest, TheLastMatchingPlatformEntryWinsAndThePhoneTutorialPointGoesOnceDone) {
    Engine::Transform* quest = Point({1, 0, 0});
    Engine::Transform* phone = Point({2, 0, 0});
    Engine::Transform* phoneTutorial = Point({3, 0, 0});
    Engine::Transform* screens = Point({5, 0, 0});
    // Builds a mask that matches the one given platform.
    const auto include = [](Platform p) { return PlatformMask{PlatformMask::IncludeExclude::Include, p}; };
    // The flag in each entry marks a tutorial point, and the final true switches the override on.
    // Both phone entries match iOSScreenMode, so their order matters: the later one wins until the
    // tutorial is done, then the earlier one is left.
    spawn->_platformSpecificSpawnPoint = Verrin::Common::OverrideProperty<std::vector<PlatformSpecificSpawnPoint>>(
        {{include(Platform::Quest2), quest, false},
         {include(Platform::iOSScreenMode), phone, false},
         {include(Platform::iOSScreenMode), phoneTutorial, true},
         {include(Platform::SteamScreenMode), screens, true}},
        true);
    auto tutorial = std::make_shared<Verrin::WildWeave::Save::iOSTutorialSaveData>();
    // The save data is shared with the spawn point, so the cases below can change it without
    // setting the services again.
    spawn->SetServices(locomotion, user, tutorial);

    struct Case {
        Platform platform;
        bool tutorialDone;
        Engine::Transform* expected;
    };
    const Case cases[] = {
        {Platform::Quest2, false, quest},
        {Platform::iOSScreenMode, false, phoneTutorial},
        {Platform::iOSScreenMode, true, phone},
        // The tutorial rule is the phone's only.
        {Platform::SteamScreenMode, true, screens},
        {Platform::PSVR2, false, &object->transform()},
    };
    for (const Case& c : cases) {
        tutorial->SetHasCompletedTutorial(c.tutorialDone);
        // Addresses are compared, not positions, so the result must be the very transform that was
        // configured.
        EXPECT_EQ(&spawn->GetSpawnTransform(c.platform), c.expected) << static_cast<int>(c.platform);
    }
    // With the override off the entries are not looked at.
    spawn->_platformSpecificSpawnPoint = Verrin::Common::OverrideProperty<std::vector<PlatformSpecificSpawnPoint>>(
        {{include(Platform::Quest2), quest, false}}, false);
    EXPECT_EQ(&spawn->GetSpawnTransform(Platform::Quest2), &object->transform());
}

TEST_F(SpawnTest, ThePlacingUsesTheProjectsPlatform) {
    // The spawn point is handed no platform provider directly; the binding in this project
    // container is what supplies Quest2.
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(
        std::make_shared<FixedProvider>(Platform::Quest2));
    spawn->_platformSpecificSpawnPoint = Verrin::Common::OverrideProperty<std::vector<PlatformSpecificSpawnPoint>>(
        {{PlatformMask{PlatformMask::IncludeExclude::Include, Platform::Quest2}, Point({7, 0, 7}), false}}, true);
    pose->headTracked = true;
    LoadUser();
    object->SetActive(true);
    Engine::FrameLoop::Step(0.05f);
    Engine::FrameLoop::Step(0.05f);
    ASSERT_EQ(locomotion->placements.size(), 1u);
    // The entry's point is expected, not the spawn object's own (4, 0, 2), which would mean that
    // the platform had not matched.
    EXPECT_EQ(locomotion->placements[0].position, Vector3(7, 0, 7));
}

} // namespace

} // namespace UserRigBehaviourTests
