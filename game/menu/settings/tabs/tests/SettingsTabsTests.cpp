/*
 * Builds the real settings tabs for a chosen platform and checks them from outside. The fixture
 * registers the tabs, binds the save records in a container and lets the generator fill a tab
 * view; the tests then compare labels, click buttons or write through a tab's data source and look
 * at the record behind it. Device names, debug mode and quality level are static state shared
 * between tests, so they are set before the view is built or compared. The microphone provider,
 * its installer and the height formatter are tested without a view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/ConverterGroups.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/VisualTreeAsset.h"
#include "game/menu/settings/CustomElementFactory.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/coop/CoopEvents.h"
#include "game/desktop/save/DesktopSaveData.h"
#include "game/flow/events/SceneEvents.h"
#include "game/menu/classes/MenuDebugHandler.h"
#include "game/menu/settings/SettingsDataSource.h"
#include "game/menu/settings/SettingsUIGenerator.h"
#include "game/menu/settings/tabs/AccessibilitySettings.h"
#include "game/menu/settings/tabs/GameplaySettings.h"
#include "game/menu/settings/tabs/MicrophoneOptionsProvider.h"
#include "game/menu/settings/tabs/MicrophoneSettings.h"
#include "game/menu/settings/tabs/SettingsTabs.h"
#include "game/save/AccessibilitySaveData.h"
#include "game/save/DebugSaveData.h"
#include "game/save/IOSSaveData.h"
#include "game/save/MicSaveData.h"
#include "game/save/TouchScreenSaveData.h"
#include "game/save/iOSTutorialSaveData.h"
#include "game/snippets/accessibility/FingerAccessibilityMenu.h"
#include "game/speech/MicInput.h"
#include "game/tower-services/debug/DebugEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/locomotion/DefaultFloorAdjustment.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/rendering/QualityManager.h"

namespace SettingsTabsTests {

namespace UI = Engine::UIElements;
using namespace Verrin::Menu::Settings;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Locomotion::LocomotionName;
using Verrin::Rendering::QualityLevel;
using Verrin::WildWeave::Platform;

namespace {

// A capture layer whose device list and default the test sets.
class FakeMicrophone final : public Verrin::Speech::IMicrophone {
public:
    // MicInput takes over the fake through a unique_ptr, so a test keeps no pointer to it. With
    // the list in a static, a test can change the devices later, and a newly installed fake sees
    // the same list. It also outlives a test, so whoever relies on it sets it first.
    static std::vector<std::string>& Names() {
        static std::vector<std::string> names;
        return names;
    }
    static std::string& Default() {
        static std::string name;
        return name;
    }
    // Returns no clip: these tests list devices and do not record.
    Engine::AudioClip* Start(int32_t, int32_t) override { return nullptr; }
    void Stop() override {}
    void Update() override {}
    int32_t GetCurrentPosition() override { return 0; }
    // Fills the whole span and ignores the offset, so a reader gets silence instead of whatever
    // the buffer held before.
    void GetData(std::span<float> samples, int32_t) override { std::fill(samples.begin(), samples.end(), 0.0f); }
    Verrin::Speech::MicMuteStatus GetMuteStatus() override { return Verrin::Speech::MicMuteStatus::Unmuted; }
    bool TryGetUserSpecifiedGain(float&) override { return false; }
    std::vector<std::string> GetMicrophoneNames() override { return Names(); }
    void SetMicrophone(const std::string&) override {}
    std::string GetCurrentDefaultMicrophone() override { return Default(); }
};

// Listens to a global event while it lives.
template <class E>
class Heard {
public:
    // Subscribes in the constructor body, when both members are ready. The lambda holds the
    // address of this object and forwards to the stored callback, so the object must stay where it
    // was built.
    explicit Heard(std::function<void(E&)> on)
        : _on(std::move(on)), _delegate(Engine::Delegate<void(E&)>::FromLambda(this, [this](E& e) { _on(e); })) {
        EntityEvents::SubscribeToBefore<E>(_delegate);
    }
    // Takes back the same delegate that was subscribed. Without this, an event raised in a later
    // test would call into a destroyed listener.
    ~Heard() { EntityEvents::UnsubscribeFromBefore<E>(_delegate); }
    // A copy's delegate would still point to the original object, and the original's would then be
    // unsubscribed twice. Declaring the copy operations deleted also keeps the compiler from
    // adding moves.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

private:
    // Declared before the delegate so that it is initialised first and destroyed last; the
    // delegate's lambda calls it.
    std::function<void(E&)> _on;
    Engine::Delegate<void(E&)> _delegate;
};

// Keeps the records that tests look at as shared pointers and binds the same objects in the
// container, so a write made by a row can be read straight from the member. GoogleTest makes a new
// fixture object per test, which gives these records their defaults again.
class SettingsTabsTest : public EngineTesting::EngineFixture {
protected:
    // The engine fixture comes first, as the rest runs on top of it. The tabs may be registered
    // for each test because a repeated call changes nothing.
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        RegisterSettingsTabs();
        // An earlier test may have left debug mode on, which would add the Debug tab to the
        // expected lists.
        Verrin::Menu::MenuDebugHandler::SetMenuDebugModeEnabled(false);
        FakeMicrophone::Names() = {"Built-in"};
        FakeMicrophone::Default() = "";
        Verrin::WildWeave::Speech::MicInput::SetMicrophone(std::make_unique<FakeMicrophone>());
        // Binds what the tabs ask for when they are built. Records without a fixture member are
        // made in place, and a test that needs one resolves it from this container.
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Locomotion::LocomotionSaveData>().FromInstance(locomotion);
        container->Bind<Verrin::WildWeave::DesktopSaveData>().FromInstance(desktop);
        container->Bind<Verrin::WildWeave::Save::TouchScreenSaveData>().FromInstance(touch);
        container->Bind<Verrin::WildWeave::Save::AccessibilitySaveData>().FromInstance(std::make_shared<Verrin::WildWeave::Save::AccessibilitySaveData>());
        container->Bind<Verrin::WildWeave::Save::MicSaveData>().FromInstance(mic);
        // Converted to a pointer to the interface before it is bound, so that the instance has the
        // type under which it is asked for.
        container->Bind<Verrin::Locomotion::IFloorAdjustment>().FromInstance(
            std::shared_ptr<Verrin::Locomotion::IFloorAdjustment>(std::make_shared<Verrin::Locomotion::DefaultFloorAdjustment>()));
        container->Bind<Verrin::WildWeave::Save::DebugSaveData>().FromInstance(std::make_shared<Verrin::WildWeave::Save::DebugSaveData>());
        container->Bind<Verrin::WildWeave::Save::iOSTutorialSaveData>().FromInstance(tutorial);
        container->Bind<Verrin::Analytics::Core::AnalyticsSaveData>().FromInstance(std::make_shared<Verrin::Analytics::Core::AnalyticsSaveData>());
        container->Bind<Verrin::WildWeave::Save::IOSSaveData>().FromInstance(std::make_shared<Verrin::WildWeave::Save::IOSSaveData>());
    }
    // Lets go of the view first, then the container, and tears the engine down last, so the
    // fixture's own pointers do not keep UI objects beyond the engine state they were built on.
    void TearDown() override {
        tabView.reset();
        panel.reset();
        container.reset();
        EngineTesting::EngineFixture::TearDown();
    }

    // Replaces the panel and the tab view by new ones, so a test may build for several platforms
    // in a row without rows left over from the last. Tab pointers and data source references taken
    // before the call must not be used after it.
    void Build(Platform platform) {
        auto settings = std::make_shared<UI::PanelSettings>();
        settings->SetReferenceResolution({800, 2000});
        settings->SetScreenSize({800, 2000});
        panel = UI::Panel::Create(settings);
        tabView = std::make_shared<UI::TabView>();
        panel->visualTree().Add(tabView);
        auto* generator = Engine::SceneObject::Create("Menu")->AddComponent<SettingsUIGenerator>();
        // Container, templates and platform have to be set before the discovery call below, which
        // builds from them.
        generator->SetContainer(container);
        // Gives the three custom rows a template with one bare element. That is enough for the
        // rows and their labels to exist; what the real templates hold plays no part here.
        auto templates = std::make_shared<CustomElementTable>();
        for (const char* name : {"UserHeight", "FingerAccessibility", "MicrophoneCalibration"})
            (*templates)[name] = UI::VisualTreeAsset::FromJson(name, R"({"elements": [{"type": "VisualElement"}]})");
        generator->SetCustomElementFactory(std::make_shared<CustomElementFactory>(templates));
        generator->SetPlatform(platform);
        generator->DiscoverAndInstantiateSettings(*tabView);
        // Gives the panel one update after the build, before a test reads or clicks what was
        // built.
        panel->Update();
    }
    std::vector<std::string> TabLabels() const {
        std::vector<std::string> labels;
        for (int i = 0; i < tabView->tabCount(); ++i) labels.push_back(tabView->GetTab(i)->label());
        return labels;
    }
    // Gives the first tab with this label, or null when the tab is not shown, which is how tests
    // check that a tab is absent. The tab belongs to the current tab view.
    UI::Tab* TabNamed(const std::string& label) const {
        for (int i = 0; i < tabView->tabCount(); ++i)
            if (tabView->GetTab(i)->label() == label) return tabView->GetTab(i);
        return nullptr;
    }
    // The row labels of a tab, in display order; empty when the tab is not shown.
    std::vector<std::string> Rows(const std::string& tab) const {
        std::vector<std::string> rows;
        // The cast in the loop is unchecked and relies on this style class being put on Label
        // elements.
        if (UI::Tab* shown = TabNamed(tab))
            for (UI::VisualElement* label : shown->Query({}, "settings-element-label"))
                rows.push_back(static_cast<UI::Label*>(label)->text());
        return rows;
    }
    // Throws when the tab is missing, because GoogleTest's ASSERT macros need a function returning
    // void and this one returns a reference. The framework reports the exception as a failure of
    // the test.
    SettingsDataSource& Source(const std::string& tab) const {
        UI::Tab* shown = TabNamed(tab);
        if (shown == nullptr) throw std::logic_error("no tab " + tab);
        // The temporary shared pointer ends with this statement; the reference stays good because
        // the tab itself still holds the source, that is, until the next Build.
        return *std::dynamic_pointer_cast<SettingsDataSource>(shown->dataSource());
    }

    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Locomotion::LocomotionSaveData> locomotion = std::make_shared<Verrin::Locomotion::LocomotionSaveData>();
    std::shared_ptr<Verrin::WildWeave::DesktopSaveData> desktop = std::make_shared<Verrin::WildWeave::DesktopSaveData>();
    std::shared_ptr<Verrin::WildWeave::Save::TouchScreenSaveData> touch = std::make_shared<Verrin::WildWeave::Save::TouchScreenSaveData>();
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> mic = std::make_shared<Verrin::WildWeave::Save::MicSaveData>();
    std::shared_ptr<Verrin::WildWeave::Save::iOSTutorialSaveData> tutorial = std::make_shared<Verrin::WildWeave::Save::iOSTutorialSaveData>();
    std::shared_ptr<UI::Panel> panel;
    std::shared_ptr<UI::TabView> tabView;
};

} // namespace

// Which tabs and rows each platform shows: the phone's Gameplay rows, the headset's locomotion rows
// without a Graphics section, tabs whose every row is filtered out left away.
TEST_F(SettingsTabsTest, EachPlatformShowsItsTabsAndRows) {
    // The lists are compared whole and in order, so a surplus row or two swapped rows fail just as
    // a missing one does.
    struct Case {
        Platform platform;
        std::vector<std::string> tabs;
        std::vector<std::string> gameplay;
        std::vector<std::string> audio;
    };
    // Rows differ by platform within one tab: Quest2 has Hand Tracking Locomotion, where SteamVR
    // has Video Recording Mode and Quality. Of these four platforms, SteamVR alone lists Active
    // Microphone, and Voice Reverb shows on the two headset ones.
    const std::vector<Case> cases = {
        {Platform::iOSScreenMode,
         {"Gameplay", "Audio", "Misc", "Experimental"},
         {"Virtual Joystick", "Haptics Intensity", "Camera Sensitivity", "Invert Camera", "Graphics Mode"},
         {"Push to Talk", "Microphone Calibration", "Voice Subtitles", "Type to Talk"}},
        {Platform::AndroidScreenMode,
         {"Gameplay", "Audio", "Misc"},
         {"Camera Sensitivity", "Graphics Mode"},
         {"Push to Talk", "Microphone Calibration", "Voice Subtitles", "Type to Talk"}},
        {Platform::Quest2,
         {"Gameplay", "Audio", "Accessibility", "Misc"},
         {"Locomotion", "Hand Tracking Locomotion", "Smooth Rotation"},
         {"Push to Talk", "Microphone Calibration", "Voice Subtitles", "Type to Talk", "Voice Reverb"}},
        {Platform::SteamVR,
         {"Gameplay", "Audio", "Accessibility", "Misc", "Experimental"},
         {"Locomotion", "Smooth Rotation", "Video Recording Mode", "Quality"},
         {"Active Microphone", "Push to Talk", "Microphone Calibration", "Voice Subtitles", "Type to Talk", "Voice Reverb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        Build(c.platform);
        EXPECT_EQ(TabLabels(), c.tabs);
        EXPECT_EQ(Rows("Gameplay"), c.gameplay);
        EXPECT_EQ(Rows("Audio"), c.audio);
        // With no Graphics row left on this headset, the section element itself must be absent.
        // The row list above would not reveal an empty section with a heading.
        if (c.platform == Platform::Quest2) {
            EXPECT_EQ(TabNamed("Gameplay")->Q("Graphics-Settings"), nullptr);
        }
    }
}

// The Debug tab exists only when the view is built in debug mode; its phone section only on the phone.
TEST_F(SettingsTabsTest, TheDebugTabShowsOnlyInDebugMode) {
    Build(Platform::SteamScreenMode);
    EXPECT_EQ(TabNamed("Debug"), nullptr);
    // The mode counts while the view is being built, so the view has to be built again for the tab
    // to appear.
    Verrin::Menu::MenuDebugHandler::SetMenuDebugModeEnabled(true);
    Build(Platform::SteamScreenMode);
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"Gameplay", "Audio", "Debug", "Misc"}));
    EXPECT_EQ(Rows("Debug"), (std::vector<std::string>{"Unlock Tower", "Unlock WW", "Unlock Stickers", "Send Logs"}));
    // The phone adds five rows after the four that the PC build shows as well.
    Build(Platform::iOSScreenMode);
    EXPECT_EQ(Rows("Debug"), (std::vector<std::string>{"Unlock Tower", "Unlock WW", "Unlock Stickers", "Send Logs", "Override FOV",
                                                       "Override Max Aspect Ratio", "FOV", "Max Aspect Ratio", "UI Transparency"}))
        << "by section order, ties in declaration order";
}

// The one-shot rows raise their requests globally; the tutorial's also resets its record first.
TEST_F(SettingsTabsTest, ButtonsRaiseTheirRequests) {
    Verrin::Menu::MenuDebugHandler::SetMenuDebugModeEnabled(true);
    // The unknown platform lies in every mask: every row is built.
    Build(static_cast<Platform>(0));
    std::vector<std::string> raised;
    // Makes one listener per name. The inner lambda takes auto&, so the same helper fits each
    // event type. It keeps a reference to the list, which is declared before the listeners and
    // therefore outlives them.
    auto record = [&raised](const char* name) { return [&raised, name](auto&) { raised.push_back(name); }; };
    bool tutorialWasReset = false;
    // Marked as completed first; otherwise a record that was never completed could not be told
    // from one that was reset.
    tutorial->SetHasCompletedTutorial(true);
    const Heard<::WildWeave::TowerServices::UnlockTowerEvent> tower(record("tower"));
    const Heard<::WildWeave::TowerServices::UnlockWWEvent> ww(record("ww"));
    const Heard<::WildWeave::TowerServices::UnlockStickersEvent> stickers(record("stickers"));
    const Heard<::WildWeave::TowerServices::SendLogsEvent> logs(record("logs"));
    const Heard<::WildWeave::TowerServices::ResetProgressEvent> reset(record("reset"));
    const Heard<Verrin::WildWeave::LoadPassthroughSceneEvent> passthrough(record("passthrough"));
    const Heard<Verrin::WildWeave::LoadTowerSceneEvent> towerScene([&](Verrin::WildWeave::LoadTowerSceneEvent& e) {
        // Looks at the record while the event is being raised. If the row raised the event first
        // and reset afterwards, this would still see a completed tutorial and stay false.
        tutorialWasReset = !tutorial->HasCompletedTutorial();
        // The effect goes into the recorded name, so a tower load with a teleport effect does not
        // match the expected "tower scene".
        raised.push_back(e.TeleportEffect() == Verrin::WildWeave::TeleportEffectType::None ? "tower scene" : "tower scene with effect");
    });

    struct Case {
        const char* tab;
        const char* row;
        const char* raised;
    };
    // Button rows are found by a lower-case name with dashes, made of section and label: "Unlock
    // Tower" in the Unlock section is unlock-settings-unlock-tower. Changing a label or section
    // changes the name looked up here.
    for (const Case& c : {Case{"Debug", "unlock-settings-unlock-tower", "tower"}, Case{"Debug", "unlock-settings-unlock-ww", "ww"},
                          Case{"Debug", "unlock-settings-unlock-stickers", "stickers"}, Case{"Debug", "debug-settings-send-logs", "logs"},
                          Case{"Misc", "save-data-settings-delete-save-data", "reset"},
                          Case{"Misc", "tutorial-settings-reset-tutorial", "tower scene"},
                          Case{"Experimental", "modes-settings-mixed-reality-sandbox", "passthrough"}}) {
        SCOPED_TRACE(c.row);
        // Emptied per button, so the comparison below covers this one click and also fails if a
        // request is raised twice or another button's request comes along.
        raised.clear();
        auto* button = TabNamed(c.tab)->Q(c.row)->Q<UI::Button>();
        ASSERT_NE(button, nullptr);
        // Raises the click directly, without pointer position or layout. The listeners run within
        // this call, so the list can be compared right after it.
        button->clicked.Invoke();
        EXPECT_EQ(raised, std::vector<std::string>{c.raised});
    }
    EXPECT_TRUE(tutorialWasReset) << "the record is reset before the tower loads";
}

// Writes the value through the data source instead of clicking a toggle. The list holds one entry
// per event, so the comparison proves both that the event came once and that it carried the new
// state.
TEST_F(SettingsTabsTest, TheCoopRowAsksForTheSwitch) {
    Build(Platform::SteamVR);
    std::vector<bool> asked;
    const Heard<Verrin::WildWeave::Coop::CoopTriggeredOnOffEvent> onAsked(
        [&asked](Verrin::WildWeave::Coop::CoopTriggeredOnOffEvent& e) { asked.push_back(e.ToggleOn); });
    ASSERT_TRUE(Source("Experimental").TrySetValue("ActivateCoop", true));
    EXPECT_EQ(asked, std::vector<bool>{true});
}

// Each plain row writes its own value where it lives, and reads it back.
TEST_F(SettingsTabsTest, RowsWriteTheirRecords) {
    // Needed for the Debug cases below; platform 0 in the next line brings the rows of the various
    // platforms together in one view.
    Verrin::Menu::MenuDebugHandler::SetMenuDebugModeEnabled(true);
    Build(static_cast<Platform>(0));
    // These four records have no fixture member. The container hands back the instances bound in
    // SetUp, the same ones the rows write to.
    auto debug = container->Resolve<Verrin::WildWeave::Save::DebugSaveData>();
    auto analytics = container->Resolve<Verrin::Analytics::Core::AnalyticsSaveData>();
    auto ios = container->Resolve<Verrin::WildWeave::Save::IOSSaveData>();
    auto accessibility = container->Resolve<Verrin::WildWeave::Save::AccessibilitySaveData>();
    // The check looks at the record itself and not through the tab, so a getter and setter that
    // agree with each other but use the wrong record still fail.
    struct Case {
        const char* tab;
        const char* property;
        Engine::UIElements::UIValue value;
        std::function<bool()> written;
    };
    // Some rows are stored the other way round or under another name: DataSharing false is kept as
    // opted out true, and TypeToTalkSteamVR sets VoiceTextboxEnabled. The two push-to-talk rows
    // write separate flags for screen and VR. Floats are compared exactly because the row is
    // expected to store the number unchanged.
    const std::vector<Case> cases = {
        {"Gameplay", "VirtualJoystick", true, [&] { return touch->VirtualJoystickEnabled(); }},
        {"Gameplay", "Haptics", 1.5f, [&] { return accessibility->HapticsIntensity() == 1.5f; }},
        {"Gameplay", "SmoothRotation", true, [&] { return locomotion->SmoothRotation(); }},
        {"Gameplay", "CameraSensitivity", 0.4f, [&] { return desktop->MouseSensitivity() == 0.4f; }},
        {"Gameplay", "InvertTouchScreenCamera", true, [&] { return touch->InvertCameraLook(); }},
        {"Audio", "PushToTalkScreen", false, [&] { return !mic->UsePushToTalkInScreen(); }},
        {"Audio", "PushToTalkQuest", true, [&] { return mic->UsePushToTalkInVR(); }},
        {"Audio", "VoiceSubtitles", false, [&] { return !mic->RingOfVoiceTextActive(); }},
        {"Audio", "TypeToTalkSteamVR", true, [&] { return mic->VoiceTextboxEnabled(); }},
        {"Audio", "VoiceReverb", true, [&] { return mic->ReverbCanBeUsed(); }},
        {"Debug", "OverrideFOV", true, [&] { return debug->ShouldOverrideFOV; }},
        {"Debug", "OverrideAspectRatio", true, [&] { return debug->ShouldOverrideMaxAspectRatio; }},
        {"Debug", "FOV", 70.0f, [&] { return debug->FieldOfView == 70.0f; }},
        {"Debug", "MaxAspectRatio", 1.5f, [&] { return debug->MaxAspectRatio == 1.5f; }},
        {"Debug", "UITransparency", 0.3f, [&] { return debug->UITransparency() == 0.3f; }},
        {"Misc", "DataSharing", false, [&] { return analytics->HasOptedOutOfAnalytics(); }},
        {"Experimental", "RealityMode", true, [&] { return ios->RealityModeEnabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        SettingsDataSource& source = Source(c.tab);
        ASSERT_TRUE(source.TrySetValue(c.property, c.value));
        // Checks the record first and the read-back afterwards, so a failure shows whether the
        // writing or the reading side is at fault.
        EXPECT_TRUE(c.written());
        Engine::UIElements::UIValue read;
        ASSERT_TRUE(source.TryGetValue(c.property, read));
        EXPECT_EQ(read, c.value);
    }
}

// The finger rows of the template: each name its hand's finger; a fourth missing finger is refused.
TEST_F(SettingsTabsTest, FingerFlagsNameTheirHandAndFinger) {
    // Quest2 is one of the platforms that show the Accessibility tab.
    Build(Platform::Quest2);
    SettingsDataSource& accessibility = Source("Accessibility");
    // Picks a different finger on each hand, so that the two false checks below catch swapped
    // hands as well as swapped fingers.
    ASSERT_TRUE(accessibility.TrySetValue("LeftHandMissingRingFinger", true));
    ASSERT_TRUE(accessibility.TrySetValue("RightHandMissingIndexFinger", true));
    EXPECT_TRUE(Snippets::FingerAccessibilityMenu::LeftHand().RingMissing);
    EXPECT_FALSE(Snippets::FingerAccessibilityMenu::LeftHand().IndexMissing);
    EXPECT_TRUE(Snippets::FingerAccessibilityMenu::RightHand().IndexMissing);
    EXPECT_FALSE(Snippets::FingerAccessibilityMenu::RightHand().RingMissing);
    // The left ring finger is already missing, so index makes two, middle makes three and pinky
    // would be the fourth. The refused write still returns true, as the assertion in the loop
    // shows; a caller learns of the refusal by reading the value back.
    for (const char* finger : {"LeftHandMissingIndexFinger", "LeftHandMissingMiddleFinger", "LeftHandMissingPinkyFinger"})
        ASSERT_TRUE(accessibility.TrySetValue(finger, true));
    Engine::UIElements::UIValue pinky;
    ASSERT_TRUE(accessibility.TryGetValue("LeftHandMissingPinkyFinger", pinky));
    EXPECT_EQ(pinky, Engine::UIElements::UIValue(false)) << "a fourth missing finger is refused";
}

// Drop-down indexes to modes and back, the nearest row for stored modes the list does not show, and
// the refusal of indexes outside the list (nothing written).
TEST_F(SettingsTabsTest, LocomotionRowsMapIndexesAndModes) {
    // One stored mode has two positions, because the controller list and the hand list hold
    // different modes in a different order.
    struct Case {
        LocomotionName stored;
        int32_t controllerIndex;
        int32_t handIndex;
    };
    // SmoothMovementController is in neither list: the controller list answers 2, the row of
    // SmoothMovementHead, and the hand list answers 2, the row of TelepathSmooth. None is the
    // first hand row but has no controller row, so it falls back to 0 there, as does the undefined
    // value 17 in both lists.
    for (const Case& c : {Case{LocomotionName::Telepath, 0, 1}, Case{LocomotionName::TelepathSmooth, 1, 2},
                          Case{LocomotionName::SmoothMovementHead, 2, 2}, Case{LocomotionName::Teleport, 3, 3},
                          Case{LocomotionName::SmoothMovementController, 2, 2}, Case{LocomotionName::None, 0, 0},
                          Case{static_cast<LocomotionName>(17), 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        EXPECT_EQ(GameplaySettings::LocomotionIndex(c.stored), c.controllerIndex);
        EXPECT_EQ(GameplaySettings::HandLocomotionIndex(c.stored), c.handIndex);
    }
    // The modes expected for written indexes, by position. Index 2 means SmoothMovementHead for
    // controllers and TelepathSmooth for hands, so the two rows must not share one table.
    const std::vector<LocomotionName> controller = {LocomotionName::Telepath, LocomotionName::TelepathSmooth,
                                                    LocomotionName::SmoothMovementHead, LocomotionName::Teleport};
    const std::vector<LocomotionName> hand = {LocomotionName::None, LocomotionName::Telepath, LocomotionName::TelepathSmooth,
                                              LocomotionName::Teleport};
    Build(Platform::Quest2);
    SettingsDataSource& gameplay = Source("Gameplay");
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(gameplay.TrySetValue("Locomotion", i));
        EXPECT_EQ(locomotion->CurrentLocomotion(), controller[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(gameplay.TrySetValue("HandLocomotion", i));
        EXPECT_EQ(locomotion->CurrentHandLocomotion(), hand[static_cast<std::size_t>(i)]);
        Engine::UIElements::UIValue read;
        ASSERT_TRUE(gameplay.TryGetValue("Locomotion", read));
        EXPECT_EQ(std::get<int32_t>(read), i);
    }
    // A mode set elsewhere that the list does not show still reads, inside every refresh.
    locomotion->SetCurrentLocomotion(LocomotionName::SmoothMovementController);
    // The hand list has no smooth movement row, so reading gives 2, the place of TelepathSmooth.
    // Reading must not throw here, since a refresh of the menu reads the row whatever mode is
    // stored.
    locomotion->SetCurrentHandLocomotion(LocomotionName::SmoothMovementHead);
    Engine::UIElements::UIValue read;
    ASSERT_TRUE(gameplay.TryGetValue("Locomotion", read));
    EXPECT_EQ(std::get<int32_t>(read), 2);
    ASSERT_TRUE(gameplay.TryGetValue("HandLocomotion", read));
    EXPECT_EQ(std::get<int32_t>(read), 2);

    // Stores a known mode to compare with after the refused writes. The indexes tried are the
    // nearest ones outside a list of four: -1 and 4.
    locomotion->SetCurrentLocomotion(LocomotionName::Teleport);
    for (const char* row : {"Locomotion", "HandLocomotion"})
        for (int32_t bad : {-1, 4}) {
            SCOPED_TRACE(std::string(row) + " " + std::to_string(bad));
            // Caught by hand instead of with EXPECT_THROW, because the name of the refused
            // parameter is checked too.
            try {
                gameplay.TrySetValue(row, bad);
                // Reached when the write did not throw. ADD_FAILURE does not end the test, so the
                // remaining indexes are still tried.
                ADD_FAILURE() << "accepted";
            } catch (const Engine::ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.ParamName(), "value");
            }
            EXPECT_EQ(locomotion->CurrentLocomotion(), LocomotionName::Teleport);
        }
}

// The list runs from the best quality down, so index 0 is High and 2 is Low. Both rows, PC and
// mobile, act on the one level held by QualityManager.
TEST_F(SettingsTabsTest, QualityRowsCountFromHighDown) {
    // Platform 0 lets the PC row and the mobile row exist in the same tab.
    Build(static_cast<Platform>(0));
    SettingsDataSource& gameplay = Source("Gameplay");
    struct Case {
        int32_t index;
        QualityLevel level;
    };
    for (const char* row : {"Quality", "MobileQuality"})
        for (const Case& c : {Case{0, QualityLevel::High}, Case{1, QualityLevel::Medium}, Case{2, QualityLevel::Low}}) {
            SCOPED_TRACE(std::string(row) + " " + std::to_string(c.index));
            ASSERT_TRUE(gameplay.TrySetValue(row, c.index));
            EXPECT_EQ(Verrin::Rendering::QualityManager::Level(), c.level);
            Engine::UIElements::UIValue read;
            ASSERT_TRUE(gameplay.TryGetValue(row, read));
            EXPECT_EQ(std::get<int32_t>(read), c.index);
        }
    for (int32_t bad : {-1, 3}) {
        try {
            gameplay.TrySetValue("Quality", bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
        // Low is what the last accepted write left behind, MobileQuality with index 2. Finding it
        // unchanged shows that the refused index wrote nothing.
        EXPECT_EQ(Verrin::Rendering::QualityManager::Level(), QualityLevel::Low);
    }
}

// shown = s^0.8 x 10 and back.
TEST_F(SettingsTabsTest, CalibrationMapsTheSensitivityToItsScale) {
    // The way back is (c / 10)^1.25, as 1.25 is 1 / 0.8. A calibration of 10 gives 1, and 1 gives
    // 0.1^1.25, about 0.056. In the other direction a sensitivity of 0.005 shows as about 0.14.
    EXPECT_FLOAT_EQ(MicrophoneSettings::FromCalibration(10.0f), 1.0f);
    EXPECT_FLOAT_EQ(MicrophoneSettings::FromCalibration(1.0f), std::pow(0.1f, 1.25f));
    EXPECT_FLOAT_EQ(MicrophoneSettings::ToCalibration(0.005f), std::pow(0.005f, 0.8f) * 10.0f);
    Build(static_cast<Platform>(0));
    SettingsDataSource& audio = Source("Audio");
    Engine::UIElements::UIValue read;
    ASSERT_TRUE(audio.TryGetValue("MicrophoneCalibration", read));
    EXPECT_FLOAT_EQ(std::get<float>(read), std::pow(0.005f, 0.8f) * 10.0f) << "the record's default";
    // The record holds the sensitivity and not the shown number: writing 1 must store about 0.056.
    ASSERT_TRUE(audio.TrySetValue("MicrophoneCalibration", 1.0f));
    EXPECT_FLOAT_EQ(mic->MicrophoneSensitivity(), std::pow(0.1f, 1.25f));
}

// The microphone row's index is the record's selection plus one; the default device is 0.
TEST_F(SettingsTabsTest, TheMicrophoneRowSelectsByTheProvidersList) {
    // Fills the engine's own device list. The fake still names just "Built-in", so the name
    // "Headset" found below can come from nowhere but this list. It is set before the view is
    // built.
    Engine::Microphone::SetDevices(std::vector<std::string>{"Built-in", "Headset"});
    Build(Platform::SteamScreenMode);
    SettingsDataSource& audio = Source("Audio");
    // Index 2 less one is 1, the second device, "Headset"; index 1 would be "Built-in".
    ASSERT_TRUE(audio.TrySetValue("Mic", 2));
    EXPECT_EQ(mic->SelectedMicName(), "Headset");
    Engine::UIElements::UIValue read;
    ASSERT_TRUE(audio.TryGetValue("Mic", read));
    EXPECT_EQ(std::get<int32_t>(read), 2);
    // Going back to the default entry must drop the headset's name, or the old choice would stick.
    ASSERT_TRUE(audio.TrySetValue("Mic", 0));
    EXPECT_EQ(mic->SelectedMicName(), "");
}

// Runs without the fixture, so it resets the application at both ends and installs its own fake.
// Time passes through Advance alone, which makes the polling exact without waiting.
TEST(MicrophoneOptionsProviderTest, PollsTheDevicesEveryHalfSecond) {
    Engine::Application::Reset();
    FakeMicrophone::Names() = {"Built-in"};
    FakeMicrophone::Default() = "";
    Verrin::WildWeave::Speech::MicInput::SetMicrophone(std::make_unique<FakeMicrophone>());
    MicrophoneOptionsProvider provider;
    int changes = 0;
    provider.OptionsChanged.Add(Engine::Delegate<void()>::FromLambda(&provider, [&changes] { ++changes; }));
    // The options are already there before time has advanced.
    EXPECT_EQ(provider.GetOptions(), (std::vector<std::string>{"Default Device", "Built-in"}));

    FakeMicrophone::Names() = {"Built-in", "USB Mic"};
    // The steps add up: 0.4 s is too early, and the next 0.1 s completes the half second. Reaching
    // the interval is enough to poll.
    provider.Advance(0.4f);
    EXPECT_EQ(changes, 0) << "not yet polled";
    provider.Advance(0.1f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(provider.GetOptions(), (std::vector<std::string>{"Default Device", "Built-in", "USB Mic"}));

    // A poll is due here, but it finds the same devices and the same default.
    provider.Advance(0.5f);
    EXPECT_EQ(changes, 1) << "nothing changed, nothing raised";

    // The device names stay as they are and just the default changes. That still counts as a
    // change, because the first option shows the default's name in brackets.
    FakeMicrophone::Default() = "USB Mic";
    provider.Advance(0.5f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(provider.GetOptions(), (std::vector<std::string>{"Default Device (USB Mic)", "Built-in", "USB Mic"}));

    // Devices and default change together and are found by one poll, so the count goes up by one.
    // The default entry remains even without devices.
    FakeMicrophone::Names().clear();
    FakeMicrophone::Default().clear();
    provider.Advance(0.5f);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(provider.GetOptions(), std::vector<std::string>{"Default Device"});
    Engine::Application::Reset();
}

TEST(MicrophoneOptionsProviderInstallerTest, BindsOnlyWhereThePlatformIsInTheMask) {
    Engine::Application::Reset();
    Verrin::WildWeave::Speech::MicInput::SetMicrophone(std::make_unique<FakeMicrophone>());
    // SteamScreenMode falls under Platform::PC and Quest2 does not, so one pass is expected to
    // bind and the other to leave the container without a provider.
    for (const auto& [platform, bound] : {std::pair{Platform::SteamScreenMode, true}, std::pair{Platform::Quest2, false}}) {
        SCOPED_TRACE(static_cast<int>(platform));
        // A new container per pass, so that a binding made in the first pass cannot answer in the
        // second.
        auto container = Engine::DI::DiContainer::Create();
        auto* installer = Engine::SceneObject::Create("Installer")->AddComponent<MicrophoneOptionsProviderInstaller>();
        // Mask and platform have to be set before Install, which decides by them whether to bind.
        installer->SetPlatformMask({Verrin::WildWeave::PlatformMask::IncludeExclude::Include, Platform::PC});
        installer->SetPlatform(platform);
        container->Install(*installer);
        // TryResolve gives null for a missing binding, so both outcomes fit one comparison. The
        // provider must be found by its own type and by the interface that drop-down rows use.
        EXPECT_EQ(container->TryResolve<MicrophoneOptionsProvider>() != nullptr, bound);
        EXPECT_EQ(container->TryResolve<IOptionsProvider>() != nullptr, bound);
    }
    Engine::Application::Reset();
}

// A sign and two decimals always; what rounds to zero reads "+0.00".
TEST(UserHeightConverterTest, ShowsASignAndTwoDecimals) {
    struct Case {
        float height;
        const char* text;
    };
    // -0.001 would round to a zero with a minus sign and has to show a plus instead, while -0.1
    // keeps its minus. 1.234 loses its third decimal.
    for (const Case& c : {Case{0.0f, "+0.00"}, Case{0.05f, "+0.05"}, Case{-0.1f, "-0.10"}, Case{0.5f, "+0.50"},
                          Case{-0.001f, "+0.00"}, Case{1.234f, "+1.23"}}) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(AccessibilitySettings::FormatUserHeight(c.height), c.text);
    }
    Engine::Application::Reset();
    AccessibilitySettings::RegisterConverters();
    // The group is looked up by this exact text, so the name used at registration cannot change
    // alone.
    const auto group = Engine::UIElements::ConverterGroups::TryGetConverterGroup("User height to formatted string");
    ASSERT_NE(group, nullptr);
    Engine::UIElements::UIValue text;
    // Goes through the converter as a binding would, from float to string, and must give the same
    // text as the direct call above.
    ASSERT_TRUE(group->TryConvert(0.0f, Engine::UIElements::UIValueKind::String, text));
    EXPECT_EQ(std::get<std::string>(text), "+0.00");
    Engine::Application::Reset();
}

} // namespace SettingsTabsTests
