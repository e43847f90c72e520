/*
 * Tests the installer that builds the user's rig bindings, along with the small helpers that map
 * input sources to hands and the screen fade that waits for the user's camera. The installer tests
 * set up a player with hand templates, install into a container that already holds the user's
 * entity, and then resolve. Hands are made when something first asks for them, so a faulty
 * template shows up at a resolve and not at the install. The fade tests use a separate container
 * and decide themselves when the kernel is initialised and when the user is loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "RigTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Kernel.h"
#include "engine/input/XRManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/entities/HandEntity.h"
#include "game/flow/installers/rig/HandExtensions.h"
#include "game/flow/installers/rig/UserEntitiesExtensions.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/user/UserEntity.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/fade/IScreenFade.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/IUserColliders.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace UserInstallerTests {

using namespace InstallerTest;
using Verrin::Common::Hand;
using Verrin::Entities::Entity;
using Verrin::Entities::UserEntities;
using Verrin::Input::InputSource;
using Verrin::Scene::User::HandReferences;
using Verrin::Scene::User::UserInfo;
using Verrin::WildWeave::HandExtensions;
using Verrin::WildWeave::UserEntitiesExtensions;
using Verrin::WildWeave::UserInstaller;

// Each source other than the left hand maps to the right, including the head and none. A result of
// Right therefore does not prove that the source was a hand.
TEST(HandExtensionsTest, OnlyTheLeftHandsSourceIsTheLeftHand) {
    const struct {
        InputSource source;
        Hand hand;
    } cases[] = {{InputSource::LeftHand, Hand::Left},
                 {InputSource::RightHand, Hand::Right},
                 {InputSource::Head, Hand::Right},
                 {InputSource::Any, Hand::Right},
                 {InputSource::None, Hand::Right}};
    for (const auto& c : cases) EXPECT_EQ(HandExtensions::ToHand(c.source), c.hand) << static_cast<int>(c.source);
}

// Unlike the conversion above, looking up a hand's entity refuses anything that is not a hand.
TEST(UserEntitiesExtensionsTest, HandsByHandOrSourceAndNothingElse) {
    UserEntities entities;
    // Three different ids, so returning the wrong member cannot pass unnoticed.
    entities.User = Entity(1);
    entities.LeftHand = Entity(2);
    entities.RightHand = Entity(3);
    EXPECT_EQ(UserEntitiesExtensions::GetHand(entities, Hand::Left), Entity(2));
    EXPECT_EQ(UserEntitiesExtensions::GetHand(entities, Hand::Right), Entity(3));
    EXPECT_EQ(UserEntitiesExtensions::GetHand(entities, InputSource::LeftHand), Entity(2));
    EXPECT_EQ(UserEntitiesExtensions::GetHand(entities, InputSource::RightHand), Entity(3));

    // Turns a call into the name of the parameter it rejected, or a marker text if it returned
    // normally. An exception of another type is not caught and fails the test.
    const auto paramOf = [](auto&& call) {
        try {
            call();
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            return e.ParamName();
        }
        return std::string("(no error)");
    };
    // Casts a value that is neither of the two hands, to reach the branch an ordinary caller would
    // not.
    EXPECT_EQ(paramOf([&] { UserEntitiesExtensions::GetHand(entities, static_cast<Hand>(2)); }), "hand");
    for (InputSource source : {InputSource::Head, InputSource::Any, InputSource::None})
        EXPECT_EQ(paramOf([&] { UserEntitiesExtensions::GetHand(entities, source); }), "inputSource")
            << static_cast<int>(source);
}

namespace {

// Builds a player with both sets of hand templates but does not install, so that a test can first
// change the installer, the user or the display.
class UserInstallerTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        Engine::SceneManager::CreateScene("Level");
        // The headset and desktop templates differ in name, and a copy keeps its template's name
        // with "(Clone)" added, so the name of a hand tells which set it came from.
        vrHands = {MakeHandTemplate("Left", InputSource::LeftHand), MakeHandTemplate("Right", InputSource::RightHand)};
        desktopHands = {MakeHandTemplate("Desktop Left", InputSource::LeftHand),
                        MakeHandTemplate("Desktop Right", InputSource::RightHand)};
        player = Engine::SceneObject::Create("Player");
        rigRoot = Engine::SceneObject::Create("User Root", &player->transform());
        colliders = player->AddComponent<Verrin::Scene::User::UserColliders>();
        installer = player->AddComponent<UserInstaller>();
        installer->SetHandPrefabs(vrHands, desktopHands);
        installer->SetParentRigTransform(&rigRoot->transform());
        installer->SetUserColliders(colliders);
        container = Engine::DI::DiContainer::Create();
        // The surrounding container has to provide the user's entity; the installer builds on it
        // and does not create one.
        container->Bind<Entity>().FromInstance(user);
    }

    // Tests call this after their own changes, and after replacing the container when they need a
    // second install.
    void Install() { container->Install(static_cast<Engine::DI::Installer&>(*installer)); }

    // The scene object a hand binding resolved to belongs to.
    template <class T>
    Engine::SceneObject& ObjectOf(Hand hand) {
        auto component = container->Resolve<T>(hand);
        EXPECT_NE(component, nullptr);
        return component->sceneObject();
    }

    const Entity user = Entity::CreateEmpty();
    Verrin::WildWeave::HandPrefabs vrHands;
    Verrin::WildWeave::HandPrefabs desktopHands;
    Engine::SceneObject* player = nullptr;
    Engine::SceneObject* rigRoot = nullptr;
    Verrin::Scene::User::UserColliders* colliders = nullptr;
    UserInstaller* installer = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// Resolves the same hand through several types and follows each result back to its scene object. A
// hand built anew for each binding would give different objects.
TEST_F(UserInstallerTest, EachHandIsOneCopyOfItsTemplateWithAContainerOfItsOwn) {
    Install();
    for (Hand hand : {Hand::Left, Hand::Right}) {
        SCOPED_TRACE(hand == Hand::Left ? "left" : "right");
        // No headset loader has been started in this test, so the desktop templates are the ones
        // expected.
        const std::string name = hand == Hand::Left ? "Desktop Left(Clone)" : "Desktop Right(Clone)";
        // Every binding of the hand resolves from the same copy, made once, under the rig transform.
        Engine::SceneObject& copy = ObjectOf<HandReferences>(hand);
        EXPECT_EQ(copy.name(), name);
        EXPECT_EQ(&ObjectOf<Verrin::Interaction::Handlers::UserGrabHandler>(hand), &copy);
        EXPECT_EQ(&ObjectOf<Engine::SkinnedMeshRenderer>(hand), &copy);
        EXPECT_EQ(container->Resolve<HandReferences>(hand), container->Resolve<HandReferences>(hand));
        // The copies hang under the rig transform given to the installer, not directly under the
        // player.
        EXPECT_EQ(copy.transform().parent(), &rigRoot->transform());
        EXPECT_TRUE(copy.activeInHierarchy());

        // The hand's own container: its hand, its source, its entity as the HandEntity (also before it
        // woke), the grab handler and source on that entity, and the scene's rig transform.
        const Entity entity = *container->Resolve<Entity>(hand);
        EXPECT_FALSE(entity.IsNull());
        // The outer container binds the user under the same type. A hand whose own entity binding
        // was missing could end up with the user's entity, and this line would catch it.
        EXPECT_NE(entity, user);
        const InstallerTest::HandProbe* probe = copy.GetComponent<InstallerTest::HandProbe>();
        EXPECT_EQ(probe->hand, hand);
        EXPECT_EQ(probe->inputSource, hand == Hand::Left ? InputSource::LeftHand : InputSource::RightHand);
        EXPECT_EQ(probe->handEntity, ::WildWeave::HandEntity(entity));
        // The probe saved this while waking, so equality shows that injection came before Awake.
        EXPECT_EQ(probe->handEntityAtAwake, ::WildWeave::HandEntity(entity));
        EXPECT_EQ(::WildWeave::HandEntity(entity).InputSource(), probe->inputSource);
        // Both sides are brought to the same interface pointer before comparing, because a
        // component with several bases can have a different address for each.
        EXPECT_EQ(::WildWeave::HandEntity(entity).GrabHandler().Get(),
                  static_cast<Verrin::Interaction::Handlers::IGrabHandler*>(
                      container->Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(hand).get()));
        ASSERT_NE(probe->rig, nullptr);
        // The rig transform comes from the outer container, so both hands share the single
        // instance it gives out.
        EXPECT_EQ(probe->rig, container->Resolve<Verrin::Common::ITransform>());
        EXPECT_EQ(probe->rig->position(), rigRoot->transform().position());
        // The copy's references point into the copy, not at the template.
        ASSERT_NE(copy.transform().Find("Palm"), nullptr);
        // The template's references named its own palm, so copying has to redirect them to the
        // palm of the copy.
        EXPECT_EQ(container->Resolve<HandReferences>(hand)->Palm(), copy.transform().Find("Palm"));
    }
    EXPECT_NE(&ObjectOf<HandReferences>(Hand::Left), &ObjectOf<HandReferences>(Hand::Right));
    // After all the resolves above there are still just two children: no binding made an extra
    // hand.
    EXPECT_EQ(rigRoot->transform().childCount(), 2u);
}

// The display is looked at anew for each install, so the two cases can run one after the other in
// the same scene.
TEST_F(UserInstallerTest, TheHeadsetDisplayChoosesTheHeadsetsHandTemplates) {
    const struct {
        bool headset;
        const char* left;
    } cases[] = {{true, "Left(Clone)"}, {false, "Desktop Left(Clone)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headset ? "headset" : "flat screen");
        // Clears any loader left by the case before, so the flat screen case really starts without
        // a headset.
        Engine::XRManager::Reset();
        if (c.headset) {
            Engine::XRManager::AddLoader("Oculus Loader");
            ASSERT_TRUE(Engine::XRManager::InitializeLoader());
        }
        // The first container has already settled on its hands, so the second case needs a new one
        // with the same user entity.
        container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(user);
        Install();
        EXPECT_EQ(ObjectOf<HandReferences>(Hand::Left).name(), c.left);
    }
}

// The plain set of entities and the richer user entity must agree on who the user is and which
// hands belong to them.
TEST_F(UserInstallerTest, TheUsersEntitiesAndTheUserEntityWithBothHands) {
    Install();
    const auto entities = container->Resolve<UserEntities>();
    // Comparing the pointers, not the contents, shows that a second resolve does not build a new
    // set.
    EXPECT_EQ(entities, container->Resolve<UserEntities>()) << "one shared instance";
    EXPECT_EQ(entities->User, user);
    EXPECT_EQ(entities->LeftHand, *container->Resolve<Entity>(Hand::Left));
    EXPECT_EQ(entities->RightHand, *container->Resolve<Entity>(Hand::Right));

    // Resolving the set of entities has not touched the user yet. The hands component is put on
    // the user when the user entity is resolved on the next line.
    EXPECT_FALSE(user.Has<::WildWeave::HandsComponent>());
    const auto userEntity = container->Resolve<Verrin::WildWeave::Entities::UserEntity>();
    EXPECT_EQ(Entity(*userEntity), user);
    EXPECT_EQ(Entity(userEntity->LeftHand()), entities->LeftHand);
    EXPECT_EQ(Entity(userEntity->RightHand()), entities->RightHand);
}

TEST_F(UserInstallerTest, AHandsComponentTheUserAlreadyHasIsKept) {
    const Entity other = Entity::CreateEmpty();
    // Set before the install, with an entity that is neither hand, so a component overwritten with
    // the real hands would be noticed.
    user.Add(::WildWeave::HandsComponent(other, other));
    Install();
    const auto userEntity = container->Resolve<Verrin::WildWeave::Entities::UserEntity>();
    EXPECT_EQ(Entity(userEntity->LeftHand()), other);
}

// Each service is reachable through more than one type, and the resolved pointers must lead to a
// single object.
TEST_F(UserInstallerTest, TheUserTheHistoryAndTheCollidersAreOneEach) {
    Install();
    const auto info = container->Resolve<UserInfo>();
    EXPECT_EQ(container->Resolve<Verrin::Scene::User::IUserInfo>().get(), info.get());
    EXPECT_EQ(container->Resolve<Verrin::Scene::User::IUserColliders>().get(),
              static_cast<Verrin::Scene::User::IUserColliders*>(colliders));
    const auto history = container->Resolve<Verrin::Gestures::IUserHistory>();
    // The two history interfaces are compared through the one they have in common, so their
    // addresses can be matched.
    EXPECT_EQ(static_cast<Verrin::Gestures::IUserHistory*>(container->Resolve<Verrin::Gestures::IRecordableUserHistory>().get()),
              history.get());

    // The kernel ticks the history: one frame of the loaded rig per tick, stamped with the time of the tick.
    const auto rig = Verrin::Scene::User::Testing::UserRig::Make(*info);
    // The history needs a loaded rig to have a head position to record.
    rig.Load(*info);
    container->GetKernel().Initialize();
    // Moves the clock off zero first, so a frame stamped with the current time has a timestamp
    // above zero.
    clock->Advance(0.5);
    Frames(1);
    // One tick records one frame. Its index is 0, and after the second tick the newest frame has
    // index 1, so nothing was recorded during Initialize or by the scene frame.
    container->GetKernel().Tick();
    EXPECT_GT(history->GetFrame(0.0f).Timestamp, 0.0f);
    EXPECT_EQ(history->GetFrame(0.0f).Index, 0);
    // The test rig's head stands 1.6 above the rig root, which is the local position the history
    // must store.
    HeadsetTest::ExpectNear(history->GetFrame(0.0f).LocalHead.Position, {0.0f, 1.6f, 0.0f});
    container->GetKernel().Tick();
    EXPECT_EQ(history->GetFrame(0.0f).Index, 1);
    container->GetKernel().Dispose();
}

TEST_F(UserInstallerTest, AHandWithoutAProxyIsReportedAndNotResolved) {
    Engine::LogCapture log;
    // Both sets get the same faulty right hand, so the outcome does not depend on which display is
    // chosen. The left hand stays valid, which leaves the missing proxy as the cause.
    installer->SetHandPrefabs({vrHands.LeftHand, MakeHandTemplate("Bare", InputSource::RightHand, false)},
                              {vrHands.LeftHand, MakeHandTemplate("Bare", InputSource::RightHand, false)});
    Install();
    // The install has gone through by now; the entities need both hands, and making the right one
    // fails.
    EXPECT_THROW(container->Resolve<UserEntities>(), std::exception);
    // The message carries the copy's name, so the check happens on the hand that was made and not
    // on its template.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The hand rig 'Bare(Clone)' has no entity proxy"));
}

// An empty template slot is accepted at install time as well. Asking for the user's entities needs
// both hands, and that is where the exception comes out.
TEST_F(UserInstallerTest, AMissingHandTemplateFailsTheResolveAndLeavesNoHalfMadeHand) {
    installer->SetHandPrefabs({vrHands.LeftHand, {}}, {desktopHands.LeftHand, {}});
    Install();
    EXPECT_THROW(container->Resolve<UserEntities>(), Engine::NullReferenceException);
    EXPECT_EQ(rigRoot->transform().Find("Right(Clone)"), nullptr);
    EXPECT_EQ(rigRoot->transform().Find("Desktop Right(Clone)"), nullptr);
}

TEST_F(UserInstallerTest, WithoutUserCollidersTheNullOnesAreBoundAndTheGapLogged) {
    Engine::LogCapture log;
    // Must come before the install, since that is when the installer picks between the given
    // colliders and the null ones.
    installer->SetUserColliders(nullptr);
    Install();
    // Users of the colliders get an object in either case and need no null check; the error log is
    // what reveals the gap.
    EXPECT_NE(container->Resolve<Verrin::Scene::User::IUserColliders>(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no user colliders"));
}

// ---- The screen fade of the user's camera ----

namespace {

// A user whose head carries a camera, with or without a ScreenFade, loaded on demand.
class UserScreenFadeTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        Engine::SceneManager::CreateScene("Level");
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        // One instance serves the fade interface and the kernel's calls alike. The call it keeps
        // and its wait for the user must live in the same object, or a load would find nothing to
        // run.
        container->BindInterfacesTo<UserInstaller::UserScreenFade>().AsSingle();
        // The rig's objects are made but the user is not loaded, so the tests can act in the time
        // before that.
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        camera = rig.head->AddComponent<Engine::Camera>();
    }

    // Setting the references is what counts as loading the user. The head receives the camera the
    // fade is looked up on, and each hand uses its own transform for all of its points, as these
    // tests do not read them.
    void LoadUser() {
        Engine::Transform& l = rig.left->transform();
        Engine::Transform& r = rig.right->transform();
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *rig.head, camera),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *rig.left, l, l, l, l, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *rig.right, r, r, r, r, nullptr));
    }
    // Resolves on each call, so it follows the container when a test replaces it.
    Verrin::Scene::IScreenFade& Fade() { return *container->Resolve<Verrin::Scene::IScreenFade>(); }

    std::shared_ptr<UserInfo> user = std::make_shared<UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// Before the rig loads only the last call is kept; it runs once when the rig loads, also when it was
// asked for before the container initialised the fade.
TEST_F(UserScreenFadeTest, OnlyTheLastCallBeforeTheRigLoadsRunsOnceWhenItLoads) {
    // The same fade component serves all three cases, which is why each round has to end by
    // clearing it.
    auto* fade = rig.head->AddComponent<ScreenFade>();
    const struct {
        const char* name;
        bool beforeInitialize;
        bool holdLast;
    } cases[] = {{"two fades", false, false}, {"a fade then a held amount", false, true}, {"before initialise", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.beforeInitialize) container->GetKernel().Initialize();
        // This call must be forgotten. It would run from 1 to 0 in one second and stand near 0.4
        // after 0.6 s, well away from the value checked below.
        Fade().Fade(1.0f, 1.0f, 0.0f);
        if (c.holdLast)
            Fade().SetFadeAmount(0.4f);
        else
            Fade().Fade(2.0f, 0.0f, 0.8f);
        if (c.beforeInitialize) container->GetKernel().Initialize();
        // The camera's fade already exists, but until the user loads nothing may be passed on to
        // it.
        EXPECT_FALSE(fade->IsFading());
        EXPECT_EQ(fade->VisibleAlpha(), 0.0f);

        LoadUser();
        if (c.holdLast) {
            EXPECT_FALSE(fade->IsFading());
            // A held amount shows as soon as the user loads, without a frame having to pass.
            EXPECT_FLOAT_EQ(fade->VisibleAlpha(), 0.4f);
        } else {
            EXPECT_TRUE(fade->IsFading());
            Frames(30); // 0.6 s of the 2 s fade to 0.8
            // Thirty frames of 0.02 s make 0.6 s, which is 0.3 of the two seconds, and 0.3 of 0.8
            // is 0.24. The tolerance leaves room for about two and a half frames either way.
            EXPECT_NEAR(fade->CurrentAlpha(), 0.24f, 0.02f);
        }
        // Once loaded, a call goes to the camera's fade at once.
        Fade().SetFadeAmount(0.9f);
        // In the cases with a fade this interrupts one that is still running, and the new amount
        // must show at once.
        EXPECT_FLOAT_EQ(fade->VisibleAlpha(), 0.9f);

        // The old fade is shut down before its container is replaced, so the next round starts
        // with one that has neither a kept call nor a camera.
        container->GetKernel().Dispose();
        container = Engine::DI::DiContainer::Create();
        // The previous user is already loaded, and waiting for a load needs one that is not.
        user = std::make_shared<UserInfo>();
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        container->BindInterfacesTo<UserInstaller::UserScreenFade>().AsSingle();
        user->SetRootTransform(&rig.root->transform());
        // Takes the 0.9 left by this round back to zero, since the next round begins by expecting
        // a clear view.
        fade->Fade(0.0f, 0.0f, 0.0f);
        Frames(1);
    }
}

// The camera is searched for a fade once, when the user loads. If there is none, the waiting call
// is lost and later calls do nothing, without an error.
TEST_F(UserScreenFadeTest, ACameraWithoutAFadeDropsTheKeptCall) {
    container->GetKernel().Initialize();
    Fade().Fade(1.0f, 1.0f, 0.0f);
    // At this moment the head has a camera but no fade, so the lookup comes back empty.
    LoadUser();
    // A fade added to the camera later is not the one looked up once: nothing reaches it.
    auto* late = rig.head->AddComponent<ScreenFade>();
    // Comes after the load and would show immediately if the fade were looked up again for each
    // call.
    Fade().SetFadeAmount(0.5f);
    EXPECT_EQ(late->VisibleAlpha(), 0.0f);
    EXPECT_FALSE(late->IsFading());
    container->GetKernel().Dispose();
}

} // namespace UserInstallerTests
