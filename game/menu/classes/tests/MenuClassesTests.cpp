/*
 * Tests the menu's components through a real document tree, with fakes for the user rig, the
 * platform and the input device. A shared base fixture creates the document and an inactive
 * object; each derived fixture adds and wires its component and then calls Wake, which builds the
 * tree and activates the object. The tests then change an input, such as the clock, the command
 * line, a device or the screen size, and read back the classes, the focus or the developer flag.
 * Event-driven results are checked at once, while work done in a routine or in Update needs Frames
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "game/desktop/types/testing/TestLastUsedInputDevice.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/classes/DisableFocusWithPointerDevices.h"
#include "game/menu/classes/MenuDebugHandler.h"
#include "game/menu/classes/MenuSetPlatformClasses.h"
#include "game/menu/classes/MenuSetPortraitLandscapeClass.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/RateUsSaveData.h"
#include "game/tower-services/restart/RestartLevelEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/user/UserInfo.h"

namespace MenuClassesTests {

using Engine::UIElements::Button;
using Engine::UIElements::UIDocument;
using Engine::UIElements::VisualElement;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using namespace Verrin::Menu;

namespace {

using FakeDevice = Verrin::WildWeave::Testing::TestLastUsedInputDevice;

// Overrides just the two answers the class rules ask for. It is loaded by default, so the start-up
// routine does not wait unless a test clears the flag before waking the menu.
class FakeUser final : public Verrin::Scene::User::UserInfo {
public:
    bool IsVR() const override { return vr; }
    bool IsLoaded() const override { return loaded; }
    bool vr = false;
    bool loaded = true;
};

// Gives constant answers. The Steam Deck flag is separate from the platform because the same
// platform value can occur with and without a Deck.
class FixedProvider final : public Verrin::Scene::IPlatformProvider {
public:
    FixedProvider(Platform platform, bool steamDeck) : platform(platform), steamDeck(steamDeck) {}
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return steamDeck; }
    Platform platform;
    bool steamDeck;
};

// A menu document as the shipped one has it: the element "Main-Menu" with two buttons and the version
// label under it.
class MenuClassesTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flag is process-wide, so each test begins by switching it off.
        MenuDebugHandler::SetMenuDebugModeEnabled(false);
        document = Engine::SceneObject::Create("Document")->AddComponent<UIDocument>();
        menuObject = Engine::SceneObject::Create("Menu");
        // Keeps OnEnable from running as soon as a component is added, before its document and
        // services are set.
        menuObject->SetActive(false);
    }
    // Builds the tree and wakes the components' object, as a scene file's objects are woken once wired.
    void Wake() {
        VisualElement* root = document->rootVisualElement();
        auto menu = std::make_shared<VisualElement>(MenuSetPlatformClasses::MenuElementName);
        // Two buttons, so that a focus test can move the focus from one to the other.
        for (const char* name : {"first", "second"}) {
            auto button = std::make_shared<Button>();
            button->SetName(name);
            menu->Add(button);
        }
        auto version = std::make_shared<Engine::UIElements::Label>();
        version->SetName(MenuDebugHandler::VersionLabelName);
        menu->Add(version);
        root->Add(menu);
        // Must come last: the components look up their elements by name when enabled, and the
        // debug handler does so only then.
        menuObject->SetActive(true);
    }
    // Dereferences without a check, so it may be used only after Wake, once the element is in the
    // tree.
    VisualElement& MainMenu() const { return *document->rootVisualElement()->Q(MenuSetPlatformClasses::MenuElementName); }
    bool Has(const char* className) const { return MainMenu().ClassListContains(className); }
    Engine::Handle<UIDocument> Document() const { return Engine::Handle<UIDocument>(document); }

    Engine::SceneObject* menuObject = nullptr;
    UIDocument* document = nullptr;
};

} // namespace

// ---- Developer mode ----

namespace {

class DebugModeTest : public MenuClassesTest {
protected:
    void SetUp() override {
        MenuClassesTest::SetUp();
        // The handler asks for the switch on each press, so a test can still replace the arguments
        // after waking.
        Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-development"});
        EntityEvents::SubscribeTo<::WildWeave::TowerServices::RestartLevelEvent>(restart);
        menuObject->AddComponent<MenuDebugHandler>()->SetUIDocument(Document());
        Wake();
    }
    void TearDown() override {
        // The delegate captures this fixture, so it has to be unsubscribed before the fixture is
        // destroyed.
        EntityEvents::UnsubscribeFrom<::WildWeave::TowerServices::RestartLevelEvent>(restart);
        Engine::CommandLine::Reset();
        MenuClassesTest::TearDown();
    }
    // Presses the version label after that many seconds of real time.
    void PressAfter(double seconds) {
        // Time moves before the press, so the value is the gap in front of it. No frame runs; the
        // callback is called inside SendEvent.
        clock->Advance(seconds);
        Engine::UIElements::PointerDownEvent press;
        document->rootVisualElement()->Q(MenuDebugHandler::VersionLabelName)->SendEvent(press);
    }

    int restarts = 0;
    // Kept as a member so that SetUp and TearDown pass the same delegate, which lets the
    // unsubscription match.
    Engine::Delegate<void(::WildWeave::TowerServices::RestartLevelEvent&)> restart =
        Engine::Delegate<void(::WildWeave::TowerServices::RestartLevelEvent&)>::FromLambda(
            this, [this](::WildWeave::TowerServices::RestartLevelEvent&) { ++restarts; });
};

// The restarts are counted as well as the flag, since the flag stays on after the first seven
// presses and could not tell 7 presses from 14.
struct PressCase {
    const char* name;
    std::vector<double> gaps; // real seconds before each press
    bool enabled;
    int restarts;
};

class DebugPressTest : public DebugModeTest, public ::testing::WithParamInterface<PressCase> {};

} // namespace

// The expectations follow from the running count. Six presses, a gap of 2.5 s and six more give 6,
// then 1 to 6, and never reach seven; three presses, the gap and six more give 3, then 1 to 7, and
// raise the event once.
TEST_P(DebugPressTest, SevenQuickPressesEnableTheModeAndRestartOnce) {
    const PressCase& c = GetParam();
    for (double gap : c.gaps) PressAfter(gap);
    EXPECT_EQ(MenuDebugHandler::MenuDebugModeEnabled(), c.enabled);
    EXPECT_EQ(restarts, c.restarts);
}

// The slow case uses 1.95 s and not 2 s because the handler subtracts float times, where rounding
// could push a gap of exactly the limit to either side. The last two cases have 13 and 14 presses,
// just below and at the second multiple of seven.
INSTANTIATE_TEST_SUITE_P(
    Menu, DebugPressTest,
    ::testing::Values(PressCase{"SevenQuickOnes", {0.1, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, true, 1},
                      PressCase{"SixAreNotEnough", {0.1, 0.3, 0.3, 0.3, 0.3, 0.3}, false, 0},
                      PressCase{"JustUnderTwoSecondsApartStillCount", {0.1, 1.95, 1.95, 1.95, 1.95, 1.95, 1.95}, true, 1},
                      // The press after the gap counts as the first.
                      PressCase{"AGapStartsTheCountAgain", {0.1, 0.3, 0.3, 0.3, 0.3, 0.3, 2.5, 0.3, 0.3, 0.3, 0.3, 0.3}, false, 0},
                      PressCase{"SevenAfterTheGap", {0.1, 0.3, 0.3, 2.5, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, true, 1},
                      // Once raised the count starts again: further quick presses raise nothing until seven more.
                      PressCase{"FurtherPressesDoNotRestartAgain", {0.1, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, true, 1},
                      PressCase{"SevenMoreRestartAgain",
                                {0.1, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugModeTest, OutsideADevelopmentRunPressesCountForNothing) {
    Engine::CommandLine::SetCommandLineArgs({"wild-weave"});
    // Fourteen presses would be enough for two restarts if they counted.
    for (int i = 0; i < 14; ++i) PressAfter(0.2);
    EXPECT_FALSE(MenuDebugHandler::MenuDebugModeEnabled());
    EXPECT_EQ(restarts, 0);
    // Presses made outside one do not count towards a later one either.
    Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-development"});
    // Had the earlier presses been added up silently, the count would be far past seven and this
    // single press would raise the event.
    PressAfter(0.2);
    EXPECT_EQ(restarts, 0);
}

TEST_F(DebugModeTest, TheLabelShowsTheVersionAndADisabledHandlerHearsNoPresses) {
    auto* label = document->rootVisualElement()->Q<Engine::UIElements::Label>(MenuDebugHandler::VersionLabelName);
    EXPECT_EQ(label->text(), "Version " + Engine::DeviceInfo::appVersion());
    // Disabling removes the callback from the label, so the seven quick presses that follow,
    // enough for a restart otherwise, reach no handler.
    menuObject->GetComponent<MenuDebugHandler>()->SetEnabled(false);
    for (int i = 0; i < 7; ++i) PressAfter(0.2);
    EXPECT_EQ(restarts, 0);
}

// ---- Pointer focus ----

namespace {

class PointerFocusTest : public MenuClassesTest {
protected:
    // A null device stands for a game without that service, in which case the component has to
    // judge by the input actions.
    void Make(std::shared_ptr<FakeDevice> device) {
        auto* focus = menuObject->AddComponent<DisableFocusWithPointerDevices>();
        focus->SetUIDocument(Document());
        focus->SetLastUsedInputDevice(std::move(device));
        Wake();
    }
    Button& Get(const char* name) const { return *document->rootVisualElement()->Q<Button>(name); }
};

} // namespace

TEST_F(PointerFocusTest, SwitchingFromGamepadToMouseBlursTheNextFocusUnlessForced) {
    auto device = std::make_shared<FakeDevice>();
    device->gamepad = true;
    Make(device);
    Get("first").Focus();
    EXPECT_TRUE(Get("first").HasFocus()) << "a gamepad keeps its focus";
    // The switch takes effect on the next focus change, so the test focuses another button
    // afterwards.
    device->Use(false);
    Get("second").Focus();
    EXPECT_FALSE(Get("second").HasFocus()) << "under the mouse a new focus is taken away";
    // The class is added long after the component was enabled, which shows that it is consulted
    // when focus arrives and not collected beforehand.
    Get("second").AddToClassList(DisableFocusWithPointerDevices::ForceAllowFocusClass);
    Get("second").Focus();
    EXPECT_TRUE(Get("second").HasFocus()) << "unless the element asks to keep it";
}

TEST_F(PointerFocusTest, WithoutTheDeviceServiceTheLastUIActionDecides) {
    auto actions = std::make_shared<Engine::InputActionAsset>();
    Engine::InputActionMap& ui = actions->AddActionMap(DisableFocusWithPointerDevices::UIMap);
    // Click and Navigate are the only actions in the map. Tab is bound to neither, yet the last
    // step expects it to count as non-pointer input.
    ui.AddAction("Click").AddBinding("<Mouse>/leftButton");
    ui.AddAction("Navigate", Engine::InputActionType::Value).AddBinding("<Keyboard>/downArrow");
    ui.Enable();
    Engine::InputSystem::SetActions(actions);
    Engine::Mouse& mouse = Engine::InputSystem::AddDevice<Engine::Mouse>();
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    // Actions and devices are in place before the component wakes.
    Make(nullptr);
    auto* focus = menuObject->GetComponent<DisableFocusWithPointerDevices>();
    Get("first").Focus();
    EXPECT_TRUE(Get("first").HasFocus()) << "no pointer input yet";

    struct Step {
        const char* what;
        std::function<void(bool)> press;
        bool pointer;
    };
    // The expected answers alternate, and the first differs from the initial state, so an answer
    // left over from the step before fails the check.
    const Step steps[] = {
        {"a click", [&](bool down) { mouse.SetButton(Engine::MouseButton::Left, down); }, true},
        {"navigation", [&](bool down) { keyboard.SetKey(Engine::Key::DownArrow, down); }, false},
        {"a click again", [&](bool down) { mouse.SetButton(Engine::MouseButton::Left, down); }, true},
        {"the Tab key", [&](bool down) { keyboard.SetKey(Engine::Key::Tab, down); }, false},
    };
    for (const Step& step : steps) {
        // Press and release each get a frame of their own, so that the input system processes both
        // changes and the next step starts with the control up.
        step.press(true);
        Frames(1);
        step.press(false);
        Frames(1);
        EXPECT_EQ(focus->LastInteractionWasPointer(), step.pointer) << step.what;
        // Both buttons are blurred first so that the following Focus is a real change; focusing a
        // button that already has the focus would show nothing.
        Get("first").Blur();
        Get("second").Blur();
        Get("second").Focus();
        EXPECT_EQ(Get("second").HasFocus(), !step.pointer) << "after " << step.what;
    }
}

// ---- Platform and state classes ----

namespace {

class PlatformClassesTest : public MenuClassesTest {
protected:
    void Make(Platform platform, bool steamDeck, std::shared_ptr<FakeDevice> device) {
        // Bound before Wake, because the start-up routine asks for the platform once and never
        // again.
        project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>(platform, steamDeck));
        auto* classes = menuObject->AddComponent<MenuSetPlatformClasses>();
        classes->SetUIDocument(Document());
        // Filled by position, so the order has to match the fields of Services: user, microphone,
        // rating, device.
        classes->SetServices({user, microphone, rateUs, std::move(device)});
        Wake();
    }
    std::vector<std::string> Classes() const { return MainMenu().GetClasses(); }

    Engine::DI::ProjectContext project;
    // The fixture keeps its own shared pointers to the sources, so a test can change them after
    // the component has received them.
    std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
    std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> microphone =
        std::make_shared<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>();
    std::shared_ptr<Verrin::WildWeave::Save::RateUsSaveData> rateUs = std::make_shared<Verrin::WildWeave::Save::RateUsSaveData>();
};

// One platform with the complete list of classes it should end up with, not just the ones of
// interest.
struct PlatformCase {
    const char* name;
    Platform platform;
    bool steamDeck;
    bool vr;
    std::vector<std::string> classes; // in the order added
};

class PlatformGroupTest : public PlatformClassesTest, public ::testing::WithParamInterface<PlatformCase> {};

} // namespace

TEST_P(PlatformGroupTest, TheGroupsThePlatformLiesInAndItsNameThenTheRigsKind) {
    const PlatformCase& c = GetParam();
    user->vr = c.vr;
    // No device service, so "gamepad" can't appear in any of the lists.
    Make(c.platform, c.steamDeck, nullptr);
    // One frame is enough: the rig is already loaded, so the routine runs through without
    // yielding.
    Frames(1);
    // Comparing whole vectors also catches an extra class or a changed order.
    EXPECT_EQ(Classes(), c.classes);
}

// SteamScreen and SteamDeck differ only in the Deck flag, which adds "steam-deck" in second place,
// where the group table has it. The phone lies in both "desktop" and "mobile", so those two don't
// exclude each other. Each list ends with "mic-permission-not-granted" because new session data
// reports the microphone as not usable.
INSTANTIATE_TEST_SUITE_P(
    Menu, PlatformGroupTest,
    ::testing::Values(
        PlatformCase{"Quest2", Platform::Quest2, false, true,
                     {"mobile", "meta-store", "Quest2", "vr", "mic-permission-not-granted"}},
        PlatformCase{"SteamScreen", Platform::SteamScreenMode, false, false,
                     {"desktop", "pc", "steam-store", "SteamScreenMode", "non-vr", "mic-permission-not-granted"}},
        PlatformCase{"SteamDeck", Platform::SteamScreenMode, true, false,
                     {"desktop", "steam-deck", "pc", "steam-store", "SteamScreenMode", "non-vr", "mic-permission-not-granted"}},
        PlatformCase{"PSVR2", Platform::PSVR2, false, true,
                     {"console", "playstation-store", "PSVR2", "vr", "mic-permission-not-granted"}},
        PlatformCase{"Phone", Platform::iOSScreenMode, false, false,
                     {"desktop", "mobile", "ios-store", "iOSScreenMode", "non-vr", "mic-permission-not-granted"}},
        // Unknown (no headset the runtime names): in no group, though every group's mask takes 0 in.
        PlatformCase{"Unknown", static_cast<Platform>(0), false, false, {"non-vr", "mic-permission-not-granted"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformClassesTest, TheStateClassesWaitForTheRigAndThenFollowTheirSources) {
    auto device = std::make_shared<FakeDevice>();
    // Cleared before Make, so the routine meets an unloaded rig on its first check and stays in
    // its waiting loop over the next three frames.
    user->loaded = false;
    Make(Platform::Quest2, false, device);
    Frames(3);
    EXPECT_TRUE(Has("Quest2")) << "the platform at once";
    EXPECT_FALSE(Has("vr") || Has("non-vr") || Has("mic-permission-not-granted")) << "the rest once the rig is loaded";
    user->loaded = true;
    Frames(1);
    EXPECT_TRUE(Has("non-vr"));
    EXPECT_TRUE(Has("mic-permission-not-granted") && !Has("mic-permission-granted"));
    EXPECT_FALSE(Has("gamepad") || Has("has-rated-in-menu"));

    // No frames run from here on, so each class must change inside the source's own event.
    microphone->SetMicrophoneCanBeUsed(true);
    EXPECT_TRUE(Has("mic-permission-granted") && !Has("mic-permission-not-granted"));
    device->Use(true);
    EXPECT_TRUE(Has("gamepad"));
    device->Use(false);
    EXPECT_FALSE(Has("gamepad"));
    rateUs->SetHasRatedUs(true);
    EXPECT_TRUE(Has("has-rated-in-menu"));

    // Disabling removes the subscriptions but takes no class off. All three sources are then
    // reversed, and the menu is expected to keep its last state: rated, microphone granted, no
    // gamepad.
    menuObject->GetComponent<MenuSetPlatformClasses>()->SetEnabled(false);
    rateUs->SetHasRatedUs(false);
    microphone->SetMicrophoneCanBeUsed(false);
    device->Use(true);
    EXPECT_TRUE(Has("has-rated-in-menu") && Has("mic-permission-granted") && !Has("gamepad")) << "not while disabled";
}

TEST_F(PlatformClassesTest, WithoutTheDeviceServiceThereIsNoGamepadClass) {
    // Both values are set before the component exists, so no change event reaches it; the classes
    // can only come from the rules run at start-up.
    rateUs->SetHasRatedUs(true);
    microphone->SetMicrophoneCanBeUsed(true);
    Make(Platform::Quest2, false, nullptr);
    Frames(1);
    EXPECT_TRUE(Has("mic-permission-granted") && Has("has-rated-in-menu"));
    EXPECT_FALSE(Has("gamepad"));
}

// ---- Orientation ----

namespace {

class OrientationTest : public MenuClassesTest {
protected:
    void SetUp() override {
        MenuClassesTest::SetUp();
        // Set before waking, so every orientation test starts from a portrait screen.
        Engine::Screen::SetResolution(600, 800);
        auto* orientation = menuObject->AddComponent<MenuSetPortraitLandscapeClass>();
        orientation->SetUIDocument(Document());
        orientation->SetEntity(context);
        Wake();
    }
    // Reports "both" and "none" as well, so a broken either-or shows up in the failure text and
    // isn't hidden by checking one class.
    std::string Orientation() const {
        const bool landscape = Has("landscape"), portrait = Has("portrait");
        return landscape && portrait ? "both" : landscape ? "landscape" : portrait ? "portrait" : "none";
    }
    Entity context = Entity::CreateEmpty();
};

} // namespace

TEST_F(OrientationTest, ATurnWhileClosedShowsOnTheNextFrameAndOpeningAppliesAtOnce) {
    Frames(1);
    EXPECT_EQ(Orientation(), "none") << "portrait is what is taken to be applied at first";
    Engine::Screen::SetResolution(800, 600);
    // No frame has passed since the screen turned, so Update has not compared the sizes yet.
    EXPECT_EQ(Orientation(), "none");
    Frames(1);
    EXPECT_EQ(Orientation(), "landscape") << "the next frame";
    Engine::Screen::SetResolution(600, 800);
    Frames(1);
    EXPECT_EQ(Orientation(), "portrait");

    // Taken off behind the component's back. Its cache still says portrait, so Update would see no
    // change; only the opening event can bring the class back.
    MainMenu().RemoveFromClassList("portrait");
    context.Add<MenuOpenComponent>();
    EXPECT_EQ(Orientation(), "portrait") << "opening applies it at once, changed or not";
    // The component is removed so that adding it again below counts as a new opening.
    context.Remove<MenuOpenComponent>();
    Engine::Screen::SetResolution(800, 600);
    context.Add<MenuOpenComponent>();
    EXPECT_EQ(Orientation(), "landscape") << "before any frame";
}

TEST_F(OrientationTest, OnlyTheMenusOwnContextEntityCounts) {
    Frames(1);
    // Added to an unrelated entity. The portrait screen gives Update nothing to write, so any
    // class seen here would have come from a listener on the wrong entity.
    Entity::CreateEmpty().Add<MenuOpenComponent>();
    EXPECT_EQ(Orientation(), "none");
}

} // namespace MenuClassesTests
