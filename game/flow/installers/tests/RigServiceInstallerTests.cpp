// The rig's service installers: locomotion, reach assist and the UI displays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "InstallerTestSupport.h"
#include "RigTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/Kernel.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/installers/rig/LocomotionInstaller.h"
#include "game/flow/installers/rig/ReachAssistDesktopInstaller.h"
#include "game/flow/installers/rig/ReachAssistInstaller.h"
#include "game/flow/installers/services/UIInstaller.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input-monitor/Monitor_HapticsExecutor.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/RuntimeHapticAction.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/locomotion/DefaultFloorAdjustment.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/locomotion/IPlaySpaceRotation.h"
#include "packages/locomotion/InputActions.h"
#include "packages/locomotion/LocomotionManager.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/locomotion/PlaySpaceRotation.h"
#include "packages/reach-assist/IReachAssistGrabHandler.h"
#include "packages/reach-assist/IReachAssistTrigger.h"
#include "packages/reach-assist/ReachAssistGazeTrigger.h"
#include "packages/reach-assist/ReachAssistOverlapConeTrigger.h"
#include "packages/reach-assist/ReachAssistPhysicsGrabHandler.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/IDialog.h"
#include "packages/ui/ISubtitles.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"
#include "packages/ui/widgets/UIHoldButton.h"

namespace RigServiceInstallerTests {

using namespace InstallerTest;
using Verrin::Input::InputSource;

namespace {

// Supplies a scene, a user whose rig is built but not yet loaded, and a container that knows the
// user. Each test decides when to call rig.Load, because some of them depend on whether that
// happens before or after a service is made.
class RigServicesTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        // The scene comes first, so that the rig's objects have one to be created in.
        Engine::SceneManager::CreateScene("Level");
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        container = Engine::DI::DiContainer::Create();
        // Binds one object under both its class and its interface, so either request reaches the
        // same user.
        container->Bind<Verrin::Scene::User::UserInfo, Verrin::Scene::User::IUserInfo>().FromInstance(user);
    }

    // The container, the rig and the tests all work with this one user. A test that replaces it
    // must also rebuild the rig and the container, or they would go on using the old one.
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// The manager from the editor, the locomotion ids as aliases of the platform's actions, and the
// play-space rotation made when the container resolves its roots: a snap turns the rig though nobody
// asked for the rotation.
TEST_F(RigServicesTest, LocomotionIsTheEditorsManagerTheAliasesAndARotationMadeAtOnce) {
    using namespace Verrin::Locomotion;
    namespace Ids = Verrin::Input::InputActionIds;
    // Test doubles stand in for the platform's actions. They are bound under the platform's ids
    // only, so finding them under the locomotion ids later proves the aliases.
    const auto left = std::make_shared<InputTest::TestBoolean>();
    const auto right = std::make_shared<InputTest::TestBoolean>();
    const auto smooth = std::make_shared<InputTest::TestVector2>();
    container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::SnapRotationLeft).FromInstance(left);
    container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::SnapRotationRight).FromInstance(right);
    container->Bind<Verrin::Input::IInputAction_Vector2>().WithId(Ids::SmoothRotation).FromInstance(smooth);
    container->Bind<LocomotionSaveData>().AsSingle();
    rig.Load(*user);

    Engine::SceneObject* object = Engine::SceneObject::Create("Locomotion");
    // Deactivated before the components are added, so that they do not start up before the
    // installer has its manager and settings.
    object->SetActive(false);
    auto* manager = object->AddComponent<LocomotionManager>();
    auto* installer = object->AddComponent<Verrin::WildWeave::LocomotionInstaller>();
    installer->SetLocomotionManager(manager);
    PlaySpaceRotation::Settings settings;
    settings._rotateAngles = 45.0f;
    installer->SetSnapRotationSettings(settings);
    // The component is also an Installer; the cast hands Install that base, and the component
    // itself still belongs to its scene object.
    container->Install(static_cast<Engine::DI::Installer&>(*installer));

    // The manager is converted to the interface before comparing, because a base inside an object
    // with several bases can have a different address from the object itself.
    EXPECT_EQ(container->Resolve<ILocomotionManager>().get(), static_cast<ILocomotionManager*>(manager));
    EXPECT_EQ(container->Resolve<LocomotionManager>().get(), manager);
    EXPECT_EQ(container->Resolve<Verrin::Input::IInputAction_Boolean>(InputActions::SnapRotationLeft), left);
    EXPECT_EQ(container->Resolve<Verrin::Input::IInputAction_Boolean>(InputActions::SnapRotationRight), right);
    EXPECT_EQ(container->Resolve<Verrin::Input::IInputAction_Vector2>(InputActions::SmoothRotate), smooth);

    // Up to this point the test has not asked for the rotation. Initializing the kernel is enough
    // for it to exist and take part in the ticks below.
    container->GetKernel().Initialize();
    right->Set(InputSource::RightHand, true);
    // The button stays down for all three ticks, yet the rig ends at 45 degrees and not at 135:
    // one press gives one snap, however long it is held.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        container->GetKernel().Tick();
    }
    EXPECT_NEAR(rig.root->transform().rotation().eulerAngles().y, 45.0f, 0.01f);
    // The interface and the class must resolve to one object; a second rotation would react to the
    // same button and turn the rig again.
    EXPECT_EQ(container->Resolve<IPlaySpaceRotation>().get(),
              static_cast<IPlaySpaceRotation*>(container->Resolve<PlaySpaceRotation>().get()));
    container->GetKernel().Dispose();
}

namespace {

// A hand's sub-container from a template carrying one of the reach-assist installers, the way the
// user installer makes it; the services the pull and the cone take are bound in the parent.
class ReachAssistInstallerTest : public RigServicesTest {
protected:
    void SetUp() override {
        RigServicesTest::SetUp();
        // The rig is loaded before any hand container is made, so the services in it find a user
        // who is already present.
        rig.Load(*user);
        container->BindInterfacesTo<Verrin::Locomotion::DefaultFloorAdjustment>().AsSingle();
        container->Bind<Verrin::Input::IHapticsExecutor>().To<Verrin::Input::Monitor_HapticsExecutor>().AsSingle();
        // Transient, so each service that asks gets a haptic action of its own, while the executor
        // above is shared.
        container->Bind<Verrin::Input::IHapticAction>().To<Verrin::Input::RuntimeHapticAction>().AsTransient();
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Verrin::Interaction::InputActions::Grab).FromInstance(grab);
        hand = MakeHandTemplate("Hand", InputSource::RightHand);
        // A child of the template, so it is part of what is copied when a hand is made.
        origin = Engine::SceneObject::Create("Origin", &hand->root().transform());
    }

    // Makes a copy of the hand template and runs the installers found on it. The installer
    // component must therefore be on the template before this is called; one added later would not
    // be in the copy.
    std::shared_ptr<Engine::DI::DiContainer> HandContainer() {
        auto sub = container->CreateSubContainer(Engine::ObjectContext::FromNewTemplate(hand));
        return sub;
    }

    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    // Replaced after each case in the test below, together with the origin under it.
    Engine::ObjectTemplate* hand = nullptr;
    Engine::SceneObject* origin = nullptr;
};

} // namespace

TEST_F(ReachAssistInstallerTest, EachHandGetsItsTriggerAndPullTickedEveryPhysicsStep) {
    using namespace Verrin::ReachAssist;
    // The type is held by reference because type_info cannot be copied; the objects that typeid
    // refers to live until the program ends.
    const struct {
        const char* name;
        bool headset;
        const std::type_info& trigger;
    } cases[] = {{"headset", true, typeid(ReachAssistOverlapConeTrigger)},
                 {"flat screen", false, typeid(ReachAssistGazeTrigger)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the headset's installer is given an origin; the flat screen's takes none here.
        if (c.headset) {
            auto* installer = hand->root().AddComponent<Verrin::WildWeave::ReachAssistInstaller>();
            installer->SetOrigin(&origin->transform());
        } else {
            hand->root().AddComponent<Verrin::WildWeave::ReachAssistDesktopInstaller>();
        }
        const auto sub = HandContainer();
        const auto trigger = sub->Resolve<IReachAssistTrigger>();
        // Stops the test on null, since the next line dereferences the pointer.
        ASSERT_NE(trigger, nullptr);
        // Compares the exact dynamic type, so a class derived from the expected trigger would fail
        // here, where a dynamic_cast would let it pass.
        EXPECT_EQ(typeid(*trigger), c.trigger);
        EXPECT_EQ(sub->Resolve<IReachAssistTrigger>(), trigger) << "cached";
        const auto pull = sub->Resolve<IReachAssistGrabHandler>();
        ASSERT_NE(pull, nullptr);
        EXPECT_NE(dynamic_cast<ReachAssistPhysicsGrabHandler*>(pull.get()), nullptr);
        // Both are the hand container's fixed-step services.
        const auto ticked = sub->ResolveAll<Engine::DI::IFixedTickable>(Engine::DI::BindingId{}, Engine::DI::InjectSource::Local);
        // The look-up is limited to the hand's own bindings, so fixed-step services of the parent
        // cannot affect the count. The two are the trigger and the pull.
        EXPECT_EQ(ticked.size(), 2u);

        // Start afresh from a template with the other installer.
        Engine::Object::DestroyImmediate(hand);
        // Both pointers are set again because the origin was a child of the destroyed template. On
        // the old template, the first case's installer would still be present beside the second
        // one.
        hand = MakeHandTemplate("Hand", InputSource::RightHand);
        origin = Engine::SceneObject::Create("Origin", &hand->root().transform());
    }
}

// ---- UI ----

namespace {

// Holds one installer with two display templates. Each test builds a container with SceneContainer
// and installs into that, in place of the one the base fixture made.
class UIInstallerTest : public RigServicesTest {
protected:
    void SetUp() override {
        RigServicesTest::SetUp();
        subtitles = Engine::ObjectTemplate::Create("Subtitles");
        subtitles->root().AddComponent<Verrin::UI::SubtitlesDisplay>();
        dialog = Engine::ObjectTemplate::Create("Dialog");
        dialog->root().AddComponent<Verrin::UI::DialogDisplay>();
        installer = std::make_shared<Verrin::WildWeave::UIInstaller>();
        // Given once here; the tests then install the same installer into several containers in
        // turn.
        installer->SetDisplayPrefabs(subtitles, dialog);
    }

    // Goes across from a service interface to the component behind it. The cast is to a reference,
    // so a service that is not a component throws and fails the test.
    static Engine::SceneObject& ObjectOf(auto& service) { return dynamic_cast<Engine::Component&>(service).sceneObject(); }
    // A container as a scene's: the user and the runtime's template instantiator.
    std::shared_ptr<Engine::DI::DiContainer> SceneContainer() {
        auto made = Engine::DI::DiContainer::Create();
        // Reads the member at the time of the call, so a test that changes the user has to do so
        // before asking for a container.
        made->Bind<Verrin::Scene::User::UserInfo, Verrin::Scene::User::IUserInfo>().FromInstance(user);
        // The displays are copies of templates, so the container needs something that can
        // instantiate them; the base fixture's container has no such binding.
        made->Bind<Engine::ObjectTemplateInstantiator>().To<Engine::InjectingTemplateInstantiator>().AsSingle();
        return made;
    }

    Engine::ObjectTemplate* subtitles = nullptr;
    Engine::ObjectTemplate* dialog = nullptr;
    std::shared_ptr<Verrin::WildWeave::UIInstaller> installer;
};

} // namespace

TEST_F(UIInstallerTest, EachDisplayIsOneCopyPutUnderTheRigOnceItHasLoaded) {
    const struct {
        const char* name;
        bool loadedFirst;
    } cases[] = {{"the rig loaded before", true}, {"the rig loading after", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a user whose rig has not loaded yet, and the previous case has loaded
        // its own. The rig and the container are then built around the new user, in that order.
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        container = SceneContainer();
        container->Install(installer);
        // In the first case the rig is already there when the displays are made, so they have to
        // be attached without waiting for a load.
        if (c.loadedFirst) rig.Load(*user);
        const auto shown = container->Resolve<Verrin::UI::ISubtitles>();
        const auto modal = container->Resolve<Verrin::UI::IDialog>();
        EXPECT_EQ(container->Resolve<Verrin::UI::ISubtitles>(), shown) << "single";
        ASSERT_NE(modal, nullptr);
        // The suffix marks an instantiated copy, so the template itself has not been put into the
        // scene.
        EXPECT_EQ(ObjectOf(*shown).name(), "Subtitles(Clone)");
        EXPECT_EQ(ObjectOf(*modal).name(), "Dialog(Clone)");
        if (!c.loadedFirst) {
            // Not under the rig yet. The load below must move the displays that already exist,
            // since they are not resolved again before the parent is checked.
            EXPECT_NE(ObjectOf(*shown).transform().parent(), &rig.root->transform());
            rig.Load(*user);
        }
        EXPECT_EQ(ObjectOf(*shown).transform().parent(), &rig.root->transform());
        EXPECT_EQ(ObjectOf(*modal).transform().parent(), &rig.root->transform());
        modal->Open("Title", "Message", {});
        EXPECT_TRUE(modal->IsOpen());
        modal->Close();
        EXPECT_FALSE(modal->IsOpen());
        // Opened without buttons and closed from code, so no button was pressed and the index is
        // -1.
        EXPECT_EQ(modal->LastButtonIndexPressed(), -1);
    }
}

TEST_F(UIInstallerTest, AValidatingContainerLeavesTheDisplaysWhereTheyAre) {
    container = SceneContainer();
    // Validation has to be on before the install, so that everything made from here on is made
    // under it.
    container->BeginValidation();
    container->Install(installer);
    // With the rig loaded before the resolve, an ordinary container would attach the display at
    // once, as the test above shows. The missing parent below is therefore due to validation and
    // not to a rig that is still to come.
    rig.Load(*user);
    const auto shown = container->Resolve<Verrin::UI::ISubtitles>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ObjectOf(*shown).transform().parent(), nullptr);
}

// The hold buttons take the flat screen's select action, and none on the headset, which binds none.
TEST_F(UIInstallerTest, HoldButtonsTakeTheFlatScreensSelectActionOnly) {
    const auto select = std::make_shared<InputTest::TestBoolean>();
    // Bound under the grab id in both passes, so a button that simply took whichever Boolean
    // action it found would be caught.
    const auto other = std::make_shared<InputTest::TestBoolean>();
    for (bool flatScreen : {true, false}) {
        SCOPED_TRACE(flatScreen ? "flat screen" : "headset");
        // A new container for each pass, or the select action bound in the first would still be
        // there in the second.
        container = SceneContainer();
        if (flatScreen)
            container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Verrin::WildWeave::UIInstaller::SelectActionId).FromInstance(select);
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Verrin::Input::InputActionIds::Grab).FromInstance(other);
        container->Install(installer);
        auto* button = Engine::SceneObject::Create("Button")->AddComponent<Verrin::UI::UIHoldButton>();
        // Injection has to succeed without a select action as well: the dependency is optional,
        // and the button is left with null.
        container->Inject(*button);
        EXPECT_EQ(button->SelectAction(), flatScreen ? select.get() : nullptr);
    }
}

} // namespace RigServiceInstallerTests
